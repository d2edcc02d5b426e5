// Check Boxes and buttons.

#include "engine/startup/Sections.h"

#include "controls/WindowPictures.h"

namespace engine::sections {

namespace {

// The error number raised for an icon code above the last one.
constexpr int ErrSubscriptOutOfRange = 9;

// Tables are sized by n, the last index, and Checks follows the same size.
void SizeCheckTables(BuildContext &c, int n)
{
    c.T.CheckCount = n;
    SizeTable(c.T.CheckPage, n);
    SizeTable(c.T.CheckLock, n);
    SizeTable(c.T.CheckTabOrder, n);
    SizeTable(c.T.CheckDefault, n);
    c.F.Checks.sizeTo(n);
}

// The picture of a button icon code; a code past the last is an error.
QImage IconPicture(int code)
{
    // Only codes above LastButtonIcon throw; every other code goes straight to ButtonIconImage.
    if (code > controls::pictures::LastButtonIcon)
        throw platform::RuntimeError(ErrSubscriptOutOfRange, QStringLiteral("button icon %1").arg(code));
    return controls::pictures::ButtonIconImage(code);
}

} // namespace

void ReadCheckBoxes(BuildContext &c)
{
    // The template's size follows the screen, so the copies do too.
    controls::OptionBox *templ = c.form.CheckBox[0];
    const QRectF t = TwipsRect(templ);
    SetTwipsRect(templ, QRectF(t.topLeft(), t.size() * c.F.DpiScale));

    const auto &checks = c.def.CheckBoxes;
    const int n = int(checks.size()) - 1;
    // With no check boxes the count becomes -1, and the template has already been rescaled.
    if (n < 0) {
        c.T.CheckCount = -1;
        return;
    }
    SizeCheckTables(c, n);
    for (int i = 0; i <= n; ++i) {
        const definition::CheckBox &d = checks[size_t(i)];
        const size_t k = size_t(i);
        // The guard is held at 1 while the box is built and its default value set, then cleared at
        // the end of each pass.
        c.P.ValueLoadGuard = 1;
        c.F.Checks.ChartTable[k] = d.Chart ? -1 : 0;
        c.T.CheckPage[k] = d.Page;
        // Index 0 reuses the template, and every other index loads a copy of it.
        controls::OptionBox *check = i == 0 ? templ : c.form.CheckBox.Load(i);
        RaiseLastPage(c.F, d.Page);
        c.F.Checks.PrintTable[k] = d.Print;
        c.F.Checks.NoSearchTable[k] = d.NoSearch;
        c.T.CheckLock[k] = d.Lock;
        c.T.CheckDefault[k] = d.CheckDefault;
        SetTwipsPos(check, d.Left, d.Top);
        // With the help bar on, the help text goes into the table; otherwise it becomes the box's
        // tip.
        if (c.F.HelpBarOn)
            c.F.Checks.HelpTextTable[k] = d.HelpText;
        else
            check->setTip(d.HelpText);
        check->setTag(d.Tag);
        c.T.CheckTabOrder[k] = d.TabOrder;
        check->setAppearance(d.Appearance);
        check->setValue(d.CheckDefault);
        BringToTop({check});
        c.form.ConnectCheckBox(i);
        c.P.ValueLoadGuard = 0;
    }
}

void ReadButtons(BuildContext &c)
{
    const auto &buttons = c.def.Buttons;
    const int n = int(buttons.size()) - 1;
    // The count and tables are set even when n is -1, before the early return.
    c.T.ButtonCount = n;
    SizeTable(c.F.ButtonPage, n);
    SizeTable(c.T.ButtonScript, n);
    if (n < 0) {
        c.form.Command1[0]->hide(); // a design without buttons shows none
        return;
    }
    for (int i = 0; i <= n; ++i) {
        const definition::Button &d = buttons[size_t(i)];
        ButtonControl *button = i == 0 ? c.form.Command1[0] : c.form.Command1.Load(i);
        c.F.ButtonPage[size_t(i)] = d.Page;
        button->setText(d.Caption);
        button->Tag = d.Tag;
        SetFont(c, button, d.FontName, d.FontSize, d.FontBold, d.FontItalic, d.FontUnderline);
        button->setToolTip(d.ToolTip);
        SetTwipsRect(button, QRectF(d.Left, d.Top, d.Width, d.Height));
        button->setBackColor(platform::ColorNumber(d.BackColor));
        button->setForeColor(platform::ColorNumber(d.ForeColor));
        // The same icon picture serves both the up state and the down state.
        c.errors.Step([&] {
            const QImage picture = IconPicture(d.ButtonIcon);
            button->setPicture(picture);
            button->setDownPicture(picture);
        });
        c.T.ButtonScript[size_t(i)] = d.ButtonScript;
        c.form.ConnectButton(i);
        BringToTop({button});
        // Only page-0 buttons are shown here.
        if (d.Page == 0)
            button->show();
    }
}

} // namespace engine::sections
