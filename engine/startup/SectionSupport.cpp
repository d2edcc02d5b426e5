#include "engine/startup/Sections.h"

#include "platform/Units.h"
#include "platform/WinInput.h"

namespace engine::sections {

namespace {

constexpr int ErrInvalidPropertyValue = 380;

} // namespace

void SetFontName(BuildContext &c, const QString &name, const std::function<void(const QString &)> &apply)
{
    c.errors.FontNameRead(name);
    c.errors.Step([&] {
        if (!c.fonts.Available(name))
            throw platform::RuntimeError(ErrInvalidPropertyValue, name);
        apply(name);
    });
}

void SetFontName(BuildContext &c, QWidget *w, const QString &name)
{
    SetFontName(c, name, [w](const QString &family) {
        QFont font = w->font();
        font.setFamily(family);
        w->setFont(font);
    });
}

void SetFontStyle(QWidget *w, float points, bool bold, bool italic, bool underline)
{
    QFont font = w->font();
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    w->setFont(font);
}

void RaiseLastPage(FormState &F, int page)
{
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

double PixelTwips()
{
    return platform::TwipsPerPixel();
}

} // namespace engine::sections
