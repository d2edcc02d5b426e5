/*
 * Provides helpers shared by the start-up sections: font naming and styling, page tracking,
 * help-text placement and stacking of controls. SetFont starts from the widget's current font and
 * passes the family through SetFontName, which checks it inside the error handler's step. It then
 * applies size and style and sets the font on the widget once. BringToTop compares the parent's
 * child list with the given widgets before raising any of them.
 */
#include "engine/startup/Sections.h"

#include "platform/Units.h"
#include "platform/WinInput.h"

namespace engine::sections {

void SetFontName(BuildContext &c, const QString &name, const std::function<void(const QString &)> &apply)
{
    c.errors.FontNameRead(name);
    c.errors.Step([&] {
        // A family not in the lookup throws inside the step, so apply is skipped and the font
        // keeps its previous family.
        if (!c.fonts.Available(name))
            throw platform::RuntimeError(platform::ErrInvalidPropertyValue, name);
        apply(name);
    });
}

void SetFontStyle(QFont &font, float points, bool bold, bool italic, bool underline)
{
    // A size of zero or less keeps the font's current size; the styles are always set.
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
}

void SetFont(BuildContext &c, QWidget *w, const QString &name, float points, bool bold, bool italic, bool underline)
{
    QFont font = w->font();
    SetFontName(c, name, [&font](const QString &family) { font.setFamily(family); });
    SetFontStyle(font, points, bold, italic, underline);
    w->setFont(font);
}

void RaiseLastPage(FormState &F, int page)
{
    // Pages outside 1 to 4 are ignored. For example, LastPage 2 with page 3 becomes 3, while page
    // 5 leaves it at 2.
    if (page >= 1 && page <= 4 && page > F.LastPage)
        F.LastPage = page;
}

void PutHelpText(BuildContext &c, std::vector<QString> &table, int i, QWidget *w, const QString &help)
{
    if (c.F.HelpBarOn)
        table[size_t(i)] = help;
    else if (w)
        w->setToolTip(help);
}

void BringToTop(std::initializer_list<QWidget *> widgets)
{
    // An empty list, or a first widget without a parent, returns without raising anything.
    QWidget *parent = widgets.size() > 0 ? (*widgets.begin())->parentWidget() : nullptr;
    if (!parent)
        return;
    // Raising makes a widget whose window exists; such a widget is raised.
    const bool windowMade = parent->testAttribute(Qt::WA_WState_Created);
    const QObjectList &siblings = parent->children();
    // Example: children [a, b, c] and widgets {b, c} give at = 1; b and c match in order, so
    // nothing is raised. With {c, b}, the first check fails and both are raised, b last.
    qsizetype at = siblings.size() - qsizetype(widgets.size());
    bool onTop = at >= 0;
    for (QWidget *w : widgets) {
        if (!onTop)
            break;
        onTop = siblings.at(at++) == w && (!windowMade || w->testAttribute(Qt::WA_WState_Created));
    }
    if (onTop)
        return;
    for (QWidget *w : widgets)
        w->raise();
}

double PixelTwips()
{
    return platform::TwipsPerPixel();
}

} // namespace engine::sections
