// The window-wide settings at the start of the definition, and the
// messages.

#include "engine/startup/Sections.h"

#include "platform/Units.h"
#include "platform/WinInput.h"

#include <QAction>
#include <QMenu>
#include <QSizeGrip>

namespace engine::sections {

namespace {

// The window font: a family the system cannot give leaves the window's
// font, whose name then becomes the application's font.
void ApplyWindowFont(BuildContext &c, const QString &name)
{
    QFont font = c.form.Client->font();
    if (c.fonts.Available(name))
        font.setFamily(name);
    c.form.Client->setFont(font);
    c.F.UiFontName = font.family();
}

} // namespace

void ReadHeader(BuildContext &c)
{
    const definition::DefinitionHeader &h = c.def.Header;
    Form2 &form = c.form;
    form.HScroll1->setLook(h.ScrollPattern, platform::ColorNumber(h.ScrollColor));
    form.HScroll2->setLook(form.HScroll1->Pattern(), form.HScroll1->BackColor());
    c.F.HelpBarOn = h.HelpBarOn;
    c.F.TextExtension = h.TextExtension;
    c.T.FlowPageEnabled = h.FlowPageEnabled;
    form.Picture1->resize(qMax(0, platform::TwipsToPixelsRounded(h.PageWidth)),
                          qMax(0, platform::TwipsToPixelsRounded(h.PageHeight)));
    c.F.PageScaleMode = 5;
    c.F.WindowState = h.WindowState;
    c.F.CalendarOn = h.CalendarOn;
    form.IndexFLD->setText(h.IndexCaption);
    if (h.IndexCaption.isEmpty()) {
        form.IndexFLD->setVisible(false);
        form.Dmy3->setVisible(false);
    }
    form.Statstical->setText(h.StatisticsCaption);
    for (size_t i = 0; i < h.StatisticsTexts.size(); ++i)
        c.F.StatisticsTexts[i] = h.StatisticsTexts[i];
    c.T.ScrambleOn = h.ScrambleOn;
    c.T.AppTitle = h.AppTitle;
    form.setWindowTitle(h.AppTitle);
    c.errors.setTitle(h.AppTitle);
    c.F.LanguageCode = h.LanguageCode;
    ApplyWindowFont(c, h.UiFontName);
    c.F.UiCharset = h.UiCharset;
    c.F.BorderStyle = h.BorderStyle;
    if (c.F.BorderStyle == 1)
        form.ReSizePic->hide(); // the maximise button goes at the end of start-up
    c.T.AppMessages = c.def.AppMessages;
}

} // namespace engine::sections
