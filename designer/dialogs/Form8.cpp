/*
 * Builds and runs the configuration window, which edits the window settings (m_design.Form8), the
 * mock-up form's caption, menus and bars, and a few design settings. The constructor makes the
 * controls, wires them, fills them and then matches the charset list to the shown font;
 * Form_Activate fills again and applies the language captions and the default font. Fill sets
 * m_filling so that text handlers it sets off return without writing; the check box handlers
 * listen to clicked, which setChecked does not raise. Each write marks the design modified, and
 * Changed also refreshes the canvas mock-up unless false is passed.
 */
#include "designer/dialogs/Form8.h"

#include "controls/MyFrame.h"
#include "controls/RealhScroll.h"
#include "controls/RealvScroll.h"
#include "controls/TabButton.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/PageSurface.h"
#include "designer/dialogs/ConfigRules.h"
#include "designer/dialogs/DialogControls.h"
#include "platform/Beep.h"
#include "platform/WinColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace designer::dialogs {

namespace {

constexpr int TitleLimit = 40;
constexpr int PasswordLimit = 20;
constexpr int MenuTitleLimit = 20;
constexpr int ProgramLimit = 100;
constexpr int AboutTextLimit = 400;
constexpr int PlateExtLimit = 5;

// Makes a named line edit with a length limit at a given place.
QLineEdit *Box(QWidget *parent, const QString &name, int limit, const QRect &place)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(limit);
    box->setGeometry(place);
    return box;
}

QCheckBox *Toggle(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(place);
    return box;
}

// Any nonzero stored value, -1 included, shows as checked.
void SetChecked(QCheckBox *box, int value) { box->setChecked(value != 0); }

} // namespace

Form8::Form8(DialogContext context) : SettingsWindow(QStringLiteral("Form8"), std::move(context))
{
    setWindowTitle(QStringLiteral("Configuration...."));
    setFont(Arial(8.25, true));
    // The window cannot be resized; every control keeps the place MakeControls gives it.
    setFixedSize(Twips(0, 0, 10200, 7380).size());
    MakeControls();
    Wire();
    Fill();
    // A new window takes the font it shows, as if it had been picked.
    ShowFontChoice();
}

void Form8::MakeControls()
{
    F1 = GroupFrame(this, QStringLiteral("Window Title "), Twips(45, 45, 4950, 1005));
    Text1 = Box(this, QStringLiteral("Text1"), TitleLimit, Twips(135, 285, 4770, 315));
    wMax = Toggle(this, QStringLiteral("wMax"), QStringLiteral("Max"), Twips(135, 660, 900, 300));
    wMax->setToolTip(QStringLiteral("Window will enlarge to screen on load..."));
    Check13 = Toggle(this, QStringLiteral("Check13"), QStringLiteral("No Min"), Twips(1080, 660, 1100, 300));
    Check14 = Toggle(this, QStringLiteral("Check14"), QStringLiteral("No Max"), Twips(2220, 660, 1100, 300));

    F2 = GroupFrame(this, QStringLiteral("Password "), Twips(5040, 45, 2520, 660));
    Text5 = Box(this, QStringLiteral("Text5"), PasswordLimit, Twips(5130, 285, 2340, 315));
    Text5->setEchoMode(QLineEdit::Password);
    F3 = GroupFrame(this, QStringLiteral("Ext. "), Twips(7605, 45, 1080, 660));
    // Takes at most three characters, and eventFilter judges each key before it reaches the box.
    Text4 = Box(this, QStringLiteral("Text4"), 3, Twips(7695, 285, 900, 315));

    F4 = GroupFrame(this, QStringLiteral("Menu Title Bars "), Twips(45, 1095, 4950, 1230));
    // Five menu boxes in rows of three: i = 4 lands in column 1 of row 1, at left 135 + 1620 =
    // 1755 and top 1335 + 405 = 1740.
    for (int i = 0; i < 5; ++i) {
        mtitle[std::size_t(i)] = Box(this, QStringLiteral("mtitle_%1").arg(i), MenuTitleLimit,
                                     Twips(135 + (i % 3) * 1620, 1335 + (i / 3) * 405, 1560, 315));
        mtitle[std::size_t(i)]->setToolTip(QStringLiteral("Change title of menu bar, Leave blank to remove this menu"));
    }
    // The fifth box is not a menu bar; its own tooltip replaces the one the loop gave it.
    mtitle[4]->setToolTip(QStringLiteral("PDF Creation..."));

    F5 = GroupFrame(this, QString(), Twips(45, 2370, 4950, 2325));
    // Ten program boxes in two columns: i = 7 lands in column 1 of row 3, at left 2535 and top
    // 3825.
    for (int i = 0; i < 10; ++i)
        Text7[std::size_t(i)] = Box(this, QStringLiteral("Text7_%1").arg(i), ProgramLimit,
                                    Twips(135 + (i % 2) * 2400, 2610 + (i / 2) * 405, 2340, 315));

    F6 = GroupFrame(this, QStringLiteral("Options "), Twips(5040, 750, 3645, 1575));
    // Check2[1] is placed above Check2[0]; the indexes follow the stored pair, not the layout.
    Check2[1] = Toggle(this, QStringLiteral("Check2_1"), QStringLiteral("About Box"), Twips(5130, 990, 1700, 285));
    Check2[0] = Toggle(this, QStringLiteral("Check2_0"), QStringLiteral("Calculator"), Twips(5130, 1290, 1700, 285));
    Check1 = Toggle(this, QStringLiteral("Check1"), QStringLiteral("Help File"), Twips(5130, 1590, 1700, 285));
    Check4 = Toggle(this, QStringLiteral("Check4"), QStringLiteral("Export"), Twips(5130, 1890, 1700, 285));
    Check7 = Toggle(this, QStringLiteral("Check7"), QStringLiteral("Encryption"), Twips(6900, 990, 1700, 285));
    Check15 = Toggle(this, QStringLiteral("Check15"), QStringLiteral("Calendar"), Twips(6900, 1290, 1700, 285));
    Check8 = Toggle(this, QStringLiteral("Check8"), QStringLiteral("Sizable"), Twips(6900, 1590, 1700, 285));
    Check11 = Toggle(this, QStringLiteral("Check11"), QStringLiteral("Charting"), Twips(6900, 1890, 1700, 285));
    Check11->hide();

    F7 = GroupFrame(this, QStringLiteral("Tile Background "), Twips(5040, 2370, 2520, 1005));
    Command1 = new QPushButton(QStringLiteral("Load"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips(5130, 2610, 900, 330));
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(i == 0 ? QStringLiteral("Solid") : QStringLiteral("Border"), this);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The pair does not exclude each other by itself; Option1_Click sets both states.
        option->setAutoExclusive(false);
        // One above the other, so that either caption has the frame's width.
        option->setGeometry(Twips(6120, 2550 + i * 360, 1400, 300));
        Option1[std::size_t(i)] = option;
    }
    MyFrame1 = GroupFrame(this, QStringLiteral("Color  "), Twips(7605, 2370, 1080, 1005));
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setGeometry(Twips(7740, 2610, 810, 660));

    F8 = GroupFrame(this, QStringLiteral("Default Font "), Twips(5040, 3420, 3645, 660));
    Fonttext = new QComboBox(this);
    Fonttext->setObjectName(QStringLiteral("Fonttext"));
    Fonttext->addItems(QFontDatabase::families());
    Fonttext->setGeometry(Twips(5130, 3660, 3465, 330));
    F9 = GroupFrame(this, QStringLiteral("Font Charater Set "), Twips(5040, 4125, 3645, 660));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(Twips(5130, 4365, 3465, 330));

    F10 = GroupFrame(this, QStringLiteral("File Plates "), Twips(8730, 45, 1425, 5550));
    Text9 = Box(this, QStringLiteral("Text9"), 5, Twips(8820, 285, 600, 315));
    Text9->setAlignment(Qt::AlignCenter);
    Text2 = new QComboBox(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setEditable(true);
    Text2->addItems({QStringLiteral(";"), QStringLiteral(","), QStringLiteral("Tab"), QStringLiteral("~"),
                     QStringLiteral("_"), QStringLiteral("|")});
    Text2->setGeometry(Twips(9450, 285, 660, 315));
    for (int i = 0; i < FilePlateCount; ++i) {
        PlateExt[std::size_t(i)] = Box(this, QStringLiteral("PlateExt_%1").arg(i), PlateExtLimit,
                                       Twips(8820, 690 + i * 480, 600, 315));
        PlateExt[std::size_t(i)]->setAlignment(Qt::AlignCenter);
        PlateEdit[std::size_t(i)] = new QPushButton(QStringLiteral("Edit"), this);
        PlateEdit[std::size_t(i)]->setObjectName(QStringLiteral("PlateEdit_%1").arg(i));
        PlateEdit[std::size_t(i)]->setGeometry(Twips(9450, 690 + i * 480, 660, 315));
    }

    Text3 = new QPlainTextEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setGeometry(Twips(45, 4740, 4950, 1050));
    Text6 = Box(this, QStringLiteral("Text6"), 100, Twips(45, 5835, 4950, 315));
    Text6->setAlignment(Qt::AlignCenter);
    Text6->setToolTip(QStringLiteral("Enter a web or email address to the about box"));
    Text6->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));

    Check12 = Toggle(this, QStringLiteral("Check12"), QStringLiteral("Last"), Twips(5040, 4830, 900, 285));
    Check5 = Toggle(this, QStringLiteral("Check5"), QStringLiteral("Strip"), Twips(5940, 4830, 900, 285));
    Check9 = Toggle(this, QStringLiteral("Check9"), QStringLiteral("Toolbar"), Twips(6840, 4830, 1000, 285));
    Check3 = Toggle(this, QStringLiteral("Check3"), QStringLiteral("0.00"), Twips(7840, 4830, 800, 285));
    RealhScroll1 = new QScrollBar(Qt::Horizontal, this);
    RealhScroll1->setObjectName(QStringLiteral("RealhScroll1"));
    // Values 0 to 5 are the scroll pattern stored in ScrollPattern, one step per click.
    RealhScroll1->setRange(0, 5);
    RealhScroll1->setPageStep(1);
    RealhScroll1->setGeometry(Twips(5040, 5250, 2000, 255));
    Command3 = new QPushButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setToolTip(QStringLiteral("Scroll bar Colors..."));
    Command3->setGeometry(Twips(7140, 5190, 600, 330));
    FieldToolBox = Toggle(this, QStringLiteral("FieldToolBox"), QStringLiteral("Tool Box Field"),
                          Twips(5040, 5640, 2000, 285));
    FieldToolBox->setToolTip(QStringLiteral("Adds Tool box Field..."));
    Command2 = new QPushButton(QStringLiteral("OK"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(Twips(9120, 6840, 1035, 375));
}

// Connects every control to the code that writes its setting; Text4's keys and Picture1's mouse
// presses go through eventFilter.
void Form8::Wire()
{
    connect(Text1, &QLineEdit::textChanged, this, &Form8::Text1_Change);
    // textEdited fires only when the user types, not on setText, so Fill and Text5_Change's own
    // setText do not reach the handler and it needs no m_filling check.
    connect(Text5, &QLineEdit::textEdited, this, &Form8::Text5_Change);
    Text4->installEventFilter(this);
    connect(Text4, &QLineEdit::textChanged, this, [this] {
        if (!m_filling && m_design.Form8.Text4 != Text4->text()) {
            m_design.Form8.Text4 = Text4->text();
            Changed(false);
        }
    });
    connect(Text9, &QLineEdit::textChanged, this, [this] {
        if (!m_filling && m_design.Form8.Text9 != Text9->text()) {
            m_design.Form8.Text9 = Text9->text();
            Changed(false);
        }
    });
    connect(Text2, &QComboBox::editTextChanged, this, &Form8::Text2_Change);
    for (int i = 0; i < 5; ++i)
        connect(mtitle[std::size_t(i)], &QLineEdit::textChanged, this, [this, i] {
            if (m_filling)
                return;
            SetMenuTitle(m_design, i, mtitle[std::size_t(i)]->text());
            // The first four titles are the mock-up's menu captions and refresh it; the fifth is
            // stored in the settings alone and does not.
            Changed(i < 4);
        });
    for (int i = 0; i < 10; ++i)
        connect(Text7[std::size_t(i)], &QLineEdit::textChanged, this, [this, i] {
            if (m_filling)
                return;
            SetOptionalProgram(m_design, i, Text7[std::size_t(i)]->text());
            Changed();
        });
    connect(Text3, &QPlainTextEdit::textChanged, this, [this] {
        QString text = Text3->toPlainText();
        // Text past the limit is cut and put back; setPlainText sets off this handler again, which
        // stores the cut text, so this pass returns without storing.
        if (text.size() > AboutTextLimit) {
            text.truncate(AboutTextLimit);
            Text3->setPlainText(text);
            return;
        }
        if (!m_filling && m_design.Form8.text3 != text) {
            m_design.Form8.text3 = text;
            Changed(false);
        }
    });
    connect(Text6, &QLineEdit::textChanged, this, [this] {
        if (!m_filling && m_design.Form8.Text6 != Text6->text()) {
            m_design.Form8.Text6 = Text6->text();
            Changed(false);
        }
    });
    for (int i = 0; i < 2; ++i)
        connect(Check2[std::size_t(i)], &QCheckBox::clicked, this, [this] {
            // Both boxes are stored as a pair whichever one was clicked, then the help menu's
            // items are rebuilt from them.
            m_design.Form8.Check2 = {Check2[0]->isChecked() ? 1 : 0, Check2[1]->isChecked() ? 1 : 0};
            SetHelpItems(m_design, LangText(136));
            Changed();
        });
    connect(Check1, &QCheckBox::clicked, this, [this] {
        SetHelpFile(m_design, Check1->isChecked());
        Changed();
    });
    // The options the mock-up does not show.
    const std::pair<QCheckBox *, int ConfigWindow::*> plain[] = {
        {Check4, &ConfigWindow::Check4},   {Check7, &ConfigWindow::Check7},   {Check15, &ConfigWindow::Check15},
        {Check3, &ConfigWindow::Check3},   {Check12, &ConfigWindow::Check12}, {Check13, &ConfigWindow::Check13},
        {wMax, &ConfigWindow::wMax},       {FieldToolBox, &ConfigWindow::FieldToolBox},
    };
    for (const auto &[box, member] : plain)
        connect(box, &QCheckBox::clicked, this, [this, box = box, member = member] {
            // Each listed box writes 1 or 0 to its own member of the settings and leaves the
            // mock-up as it is.
            m_design.Form8.*member = box->isChecked() ? 1 : 0;
            Changed(false);
        });
    connect(Check11, &QCheckBox::clicked, this, [this] {
        m_design.Form8.Check11 = Check11->isChecked() ? 1 : 0;
        m_design.Form.ChartImageVisible = Check11->isChecked();
        Changed();
    });
    connect(Check8, &QCheckBox::clicked, this, [this] {
        SetSizable(m_design.Form8, Check8->isChecked());
        // Shows Check14 as stored once the sizable setting has been applied to the settings.
        SetChecked(Check14, m_design.Form8.Check14);
        Changed(false);
    });
    connect(Check14, &QCheckBox::clicked, this, [this] {
        SetNoMaximise(m_design.Form8, Check14->isChecked());
        // The box is set back to the stored value, which SetNoMaximise decides and which need not
        // match the click.
        SetChecked(Check14, m_design.Form8.Check14);
        Changed(false);
    });
    connect(Check5, &QCheckBox::clicked, this, [this] {
        m_design.Form8.Check5 = Check5->isChecked() ? 1 : 0;
        m_design.Form.Strip.Visible = Check5->isChecked();
        Changed();
    });
    connect(Check9, &QCheckBox::clicked, this, &Form8::Check9_Click);
    // valueChanged also fires on Fill's setValue; the value then equals ScrollPattern, so nothing
    // is written.
    connect(RealhScroll1, &QScrollBar::valueChanged, this, [this] {
        if (m_design.Form.ScrollPattern == RealhScroll1->value())
            return;
        m_design.Form.ScrollPattern = qint16(RealhScroll1->value());
        Changed();
    });
    connect(Command3, &QPushButton::clicked, this, &Form8::Command3_Click);
    Picture1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &Form8::Command1_Click);
    for (int i = 0; i < 2; ++i)
        connect(Option1[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    // activated fires only when the user picks an entry, not when Fill or ShowFamily sets the
    // text.
    connect(Fonttext, &QComboBox::activated, this, &Form8::Fonttext_Click);
    connect(Combo1, &QComboBox::activated, this, &Form8::Combo1_Click);
    for (int i = 0; i < FilePlateCount; ++i) {
        connect(PlateExt[std::size_t(i)], &QLineEdit::textEdited, this, [this, i] { PlateExt_Change(i); });
        // editingFinished fires on Enter or when the box loses the focus, and runs the leaving
        // rule.
        connect(PlateExt[std::size_t(i)], &QLineEdit::editingFinished, this, [this, i] { PlateExt_LostFocus(i); });
        connect(PlateEdit[std::size_t(i)], &QPushButton::clicked, this, [this, i] { PlateEdit_Click(i); });
    }
    connect(Command2, &QPushButton::clicked, this, &QWidget::hide);
}

// Marks the design modified, and refreshes the canvas mock-up when mockup is true and a canvas
// exists.
void Form8::Changed(bool mockup)
{
    m_state.DesignModified = true;
    if (mockup && m_context.Canvas)
        m_context.Canvas->RefreshMockup();
}

// Sets both the Window and the Button roles, so the colour shows on a label and on a push button
// alike.
void Form8::ShowColourBox(QWidget *box, Colour colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Window, platform::ColorFromNumber(colour));
    p.setColor(QPalette::Button, platform::ColorFromNumber(colour));
    box->setPalette(p);
    box->setAutoFillBackground(true);
}

void Form8::Fill()
{
    const ConfigWindow &c = m_design.Form8;
    const MockMenus &m = m_design.Form.Menus;
    m_filling = true;
    Text1->setText(m_design.Form.Caption);
    // With a password stored, the box shows PasswordBoxText of it and counts as masked until the
    // first keystroke in Text5_Change.
    m_passwordMasked = !c.Text5.isEmpty();
    Text5->setText(PasswordBoxText(c.Text5));
    Text4->setText(c.Text4);
    Text9->setText(c.Text9);
    // A stored tab character is shown as the word "Tab", the entry the list offers for it.
    Text2->setEditText(c.Text2 == QLatin1String("\t") ? QStringLiteral("Tab") : c.Text2);
    // The four menu boxes come from the mock-up's menu captions; the fifth comes from the
    // settings.
    const MenuItem *menus[] = {&m.Fmenu, &m.ops, &m.Finding, &m.helpit};
    for (int i = 0; i < 4; ++i)
        mtitle[std::size_t(i)]->setText(menus[i]->Caption);
    mtitle[4]->setText(c.mtitle[4]);
    for (int i = 0; i < 10; ++i)
        Text7[std::size_t(i)]->setText(m_design.Settings.OptionalPrograms[std::size_t(i)]);
    // The about text is only set when it differs, since setPlainText moves the caret to the start
    // and raises textChanged.
    if (Text3->toPlainText() != c.text3)
        Text3->setPlainText(c.text3);
    Text6->setText(c.Text6);
    SetChecked(Check2[0], c.Check2[0]);
    SetChecked(Check2[1], c.Check2[1]);
    SetChecked(Check1, c.Check1);
    SetChecked(Check4, c.Check4);
    SetChecked(Check7, c.Check7);
    SetChecked(Check15, c.Check15);
    SetChecked(Check11, c.Check11);
    SetChecked(Check8, c.Check8);
    SetChecked(Check13, c.Check13);
    SetChecked(Check14, c.Check14);
    SetChecked(Check3, c.Check3);
    SetChecked(Check12, c.Check12);
    SetChecked(wMax, c.wMax);
    SetChecked(FieldToolBox, c.FieldToolBox);
    Check5->setChecked(m_design.Form.Strip.Visible);
    Check9->setChecked(m_design.Form.ToolbarVisible);
    RealhScroll1->setValue(m_design.Form.ScrollPattern);
    ShowColourBox(Command3, m_design.Form.ScrollBackColor);
    const int page = m_state.CurrentPage;
    // A current page outside 0 to PageCount - 1 leaves the colour box as it was.
    if (page >= 0 && page < PageCount)
        ShowColourBox(Picture1, m_design.PageBackColor[std::size_t(page)]);
    for (int i = 0; i < 2; ++i)
        Option1[std::size_t(i)]->setChecked(m_design.BackgroundMode == i);
    ShowFamily(Fonttext, c.Fonttext);
    const QString charset = CharsetNameOf(m_design.Settings.UiCharset);
    // A charset number with no name leaves the charset box's text as it was.
    if (!charset.isEmpty())
        Combo1->setCurrentText(charset);
    for (int i = 0; i < FilePlateCount; ++i)
        PlateExt[std::size_t(i)]->setText(c.PlateExt[std::size_t(i)]);
    m_filling = false;
}

// Captions come from language texts by number; an empty text keeps the built-in caption of a
// button, while frames get the text whatever it is.
void Form8::Letter()
{
    const std::pair<controls::MyFrame *, int> frames[] = {
        {F1, 30}, {F5, 31}, {F2, 32}, {F7, 33}, {F4, 34}, {F6, 35}, {F9, 36}, {F8, 12}, {MyFrame1, 294}, {F10, 297},
    };
    for (const auto &[frame, n] : frames)
        LetterFrame(frame, LangText(n), m_design.Form8.Fonttext);
    // F3 always gets an empty caption.
    LetterFrame(F3, QString(), m_design.Form8.Fonttext);
    const std::pair<QAbstractButton *, int> captions[] = {
        {Option1[0], 33}, {Option1[1], 26}, {Check4, 18},   {Check1, 42},        {Check2[0], 43},
        {Check2[1], 44},  {Command1, 46},   {Check7, 47},   {Check8, 48},        {Check11, 151},
        {Check15, 270},   {FieldToolBox, 295}, {wMax, 296},
    };
    for (const auto &[button, n] : captions)
        if (!LangText(n).isEmpty())
            button->setText(LangText(n));
    for (QPushButton *edit : PlateEdit)
        if (!LangText(38).isEmpty())
            edit->setText(LangText(38));
    if (!LangText(29).isEmpty())
        setWindowTitle(LangText(29));
    QList<QWidget *> lettered{Text3, Text6, Text1, Text5, Text4, Command1, FieldToolBox, Check1, Check2[0],
                              Check2[1], Check4, Check7, Check8, Check11, Check15, Option1[0], Option1[1], wMax};
    for (QLineEdit *box : mtitle)
        lettered << box;
    for (QLineEdit *box : Text7)
        lettered << box;
    for (QPushButton *edit : PlateEdit)
        lettered << edit;
    for (QWidget *w : lettered)
        ApplyDefaultFont(w);
}

void Form8::Form_Activate()
{
    Fill();
    Letter();
}

// A title that WindowTitleFor changes is put back into the box, and that second pass through here
// stores it; unchanged text is stored only when it differs from the caption.
void Form8::Text1_Change()
{
    if (m_filling)
        return;
    const QString title = WindowTitleFor(Text1->text());
    if (title != Text1->text()) {
        Text1->setText(title); // runs this again
        return;
    }
    if (m_design.Form.Caption == title)
        return;
    m_design.Form.Caption = title;
    Changed();
}

void Form8::Text5_Change()
{
    QString typed = Text5->text();
    if (m_passwordMasked) {
        // Typing replaces the mask.
        m_passwordMasked = false;
        typed = typed.startsWith(PasswordMask) ? typed.mid(PasswordMask.size()) : QString();
        Text5->setText(typed);
    }
    m_design.Form8.Text5 = KeptPasswordFor(typed, m_design.Form8.Text5);
    Changed(false);
}

// Only one character is kept, so typing ";," leaves ";"; the word "Tab" is kept whole, and
// SeparatorFor turns the text into the stored separator.
void Form8::Text2_Change()
{
    if (m_filling)
        return;
    const QString typed = Text2->currentText();
    if (typed != QLatin1String("Tab") && typed.size() > 1) {
        Text2->setEditText(typed.left(1)); // runs this again
        return;
    }
    const QString separator = SeparatorFor(typed);
    if (m_design.Form8.Text2 == separator)
        return;
    m_design.Form8.Text2 = separator;
    Changed(false);
}

void Form8::Check9_Click()
{
    const bool on = Check9->isChecked();
    // A click that leaves the toolbar as it is changes nothing.
    if (m_design.Form.ToolbarVisible == on)
        return;
    m_design.Form8.Check9 = on ? 1 : 0;
    m_design.Form.ToolbarVisible = on;
    if (Form2 *canvas = m_context.Canvas) {
        // The page and its tabs go up under a hidden toolbar, and the
        // vertical scroll bar grows by the toolbar's height.
        const int h = canvas->Shape1(0)->height();
        QWidget *bar = canvas->HScroll1();
        if (on) {
            // Showing the toolbar again puts back the scroll bar's saved top and height; with none
            // saved, it starts at the toolbar's height and loses that much height. With h = 30 and
            // a 430 high bar at 0, that gives 400 at 30.
            const QRect before = m_barBeforeHide.value_or(QRect(bar->x(), h, bar->width(), bar->height() - h));
            bar->setGeometry(bar->x(), before.y(), bar->width(), before.height());
            m_barBeforeHide.reset();
        } else {
            m_barBeforeHide = bar->geometry();
            bar->setGeometry(bar->x(), 0, bar->width(), bar->height() + h);
        }
        canvas->Picture1()->move(canvas->Picture1()->x(), on ? h : 0);
        for (int page = 0; page < PageCount; ++page)
            canvas->PGE(page)->move(canvas->PGE(page)->x(), on ? h : 0);
    }
    Changed();
}

// Opens the picker for the page colour, then shows the current page's stored colour in the box and
// on the canvas page.
void Form8::Picture1_Click()
{
    if (RunPicker)
        RunPicker(-1);
    const int page = m_state.CurrentPage;
    if (page < 0 || page >= PageCount)
        return;
    const Colour colour = m_design.PageBackColor[std::size_t(page)];
    ShowColourBox(Picture1, colour);
    if (Form2 *canvas = m_context.Canvas)
        canvas->Picture1()->setBackColor(colour);
}

// Opens the picker for the scroll bar colour, then shows the stored colour on the button and
// refreshes the mock-up.
void Form8::Command3_Click()
{
    if (RunPicker)
        RunPicker(-2);
    ShowColourBox(Command3, m_design.Form.ScrollBackColor);
    if (m_context.Canvas)
        m_context.Canvas->RefreshMockup();
}

void Form8::Command1_Click()
{
    // The picture art mode is set to 0 before the chooser opens.
    m_state.PictureArtMode = 0;
    if (OpenChooser)
        OpenChooser();
}

// index must be 0 or 1; the other option is 1 - index. The pair works as radio buttons only
// through this method.
void Form8::Option1_Click(int index)
{
    Option1[std::size_t(index)]->setChecked(true);
    Option1[std::size_t(1 - index)]->setChecked(false);
    m_design.BackgroundMode = index;
    m_state.DesignModified = true;
    if (m_context.Canvas)
        m_context.Canvas->PicturePaint();
}

// Keeps the charset shown when the new font offers it; otherwise findText gives -1 and no charset
// is selected.
void Form8::ShowFontChoice()
{
    const QString kept = Combo1->currentText();
    Combo1->clear();
    Combo1->addItems(CharsetsOfFont(Fonttext->currentText()));
    Combo1->setCurrentIndex(Combo1->findText(kept));
}

void Form8::Fonttext_Click()
{
    const QString family = Fonttext->currentText();
    ShowFontChoice();
    m_design.Form8.Fonttext = family;
    // Choosing a font resets the charset to that font's default before CountrSel spreads both.
    m_design.Settings.UiCharset = DefaultCharsetOf(family);
    CountrSel();
}

void Form8::Combo1_Click()
{
    // A name that gives no number leaves the stored charset as it was, but CountrSel still runs.
    if (const std::optional<int> number = CharsetNumberOf(Combo1->currentText()))
        m_design.Settings.UiCharset = *number;
    CountrSel();
}

// Spreads the default font: the canvas tabs may hand back another family, which then replaces the
// chosen one in the settings and the font box, before every object, the canvas editor and labels 0
// to 5 take it. Ends with Form_Activate, which fills and letters the whole window again.
void Form8::CountrSel()
{
    m_state.DesignModified = true;
    Form2 *canvas = m_context.Canvas;
    if (canvas) {
        // The page tabs come first: one that cannot take the font says so
        // and hands its own font back as the default font, which the font
        // box and every other object then take as well.
        const QString asked = m_design.Form8.Fonttext;
        m_design.Form8.Fonttext = canvas->GiveTabsFont(asked);
        if (m_design.Form8.Fonttext != asked) {
            ShowFamily(Fonttext, m_design.Form8.Fonttext);
            ShowFontChoice();
        }
    }
    const QString family = m_design.Form8.Fonttext;
    SetDefaultFont(m_design, family);
    if (canvas) {
        QFont editor = canvas->Text1()->font();
        editor.setFamily(family);
        canvas->Text1()->setFont(editor);
        for (int i = 0; i <= 5; ++i)
            canvas->RefreshObject(KindLabel, i);
    }
    Form_Activate();
}

// The normalised extension is put back into the box; setText does not raise textEdited, so this
// does not run again. A new extension is stored, the plate's menu item is shown, and the design
// changes.
void Form8::PlateExt_Change(int i)
{
    QLineEdit *box = PlateExt[std::size_t(i)];
    const QString ext = PlateExtensionFor(box->text());
    if (ext != box->text())
        box->setText(ext);
    if (m_design.Form8.PlateExt[std::size_t(i)] == ext)
        return;
    m_design.Form8.PlateExt[std::size_t(i)] = ext;
    ShowPlateItem(m_design, i, LangText(37));
    Changed();
}

// On leaving, the box is only rewritten, and the change only run, when the leaving rule alters the
// text.
void Form8::PlateExt_LostFocus(int i)
{
    QLineEdit *box = PlateExt[std::size_t(i)];
    const QString ext = PlateExtensionOnLeaving(box->text());
    if (ext == box->text())
        return;
    box->setText(ext);
    PlateExt_Change(i);
}

// Clears the selected script index, then hands plate i to the template editor.
void Form8::PlateEdit_Click(int i)
{
    m_state.SelectedIndex(KindScript) = -1;
    QString &text = m_design.Settings.FilePlateText[std::size_t(i)];
    // An empty "xml" template is made from the design's objects first, and
    // stays even when the editing is cancelled.
    if (m_design.Form8.PlateExt[std::size_t(i)] == QLatin1String("xml") && text.isEmpty()
        && m_context.XmlTemplate) {
        text = m_context.XmlTemplate(m_design);
        m_state.DesignModified = true;
    }
    if (EditTemplate)
        EditTemplate(i);
}

// Backspace counts as code 8 and other keys as their first character's code. Keys without text
// pass through; ExtensionKey's verdict either lets the key through or swallows it after one or two
// beeps.
bool Form8::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text4 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int code = key->key() == Qt::Key_Backspace ? 8 : key->text().isEmpty() ? -1 : key->text()[0].unicode();
        if (code < 0)
            return false; // arrows and the like move the caret
        switch (ExtensionKey(code)) {
        case KeyVerdict::Take: return false;
        case KeyVerdict::BeepTwice: platform::Beep(); [[fallthrough]];
        case KeyVerdict::Beep: platform::Beep(); return true;
        }
    }
    // A press on the colour box opens the page colour picker and goes no further.
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) {
        Picture1_Click();
        return true;
    }
    return SettingsWindow::eventFilter(watched, event);
}

} // namespace designer::dialogs
