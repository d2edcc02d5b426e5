#pragma once

#include "designer/model/Geometry.h"
#include "designer/model/ReportModel.h"

#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

namespace designer::reportdesigner {

// What the report windows' position boxes, format toolbar, copy and remove
// act on (`ReportEditMode`); one value for every report window at once.
enum ReportMode : int {
    ModeNothing = 0,
    ModeLabel = 1,
    ModeShape = 2,
    ModePicture = 3,
    ModeLine = 4,
    ModeAreaArmed = 5,
    ModePagePressed = 6,
    ModeArea = 99,
    ModeAssembling = -11,
};

// The texts the report windows take from the designer's language and
// dialogs.
struct ReportTexts {
    // `LangText` entry n.
    std::function<QString(int)> LangText;
    // The caption of the label dialog: the free-text entry of the lists.
    std::function<QString()> FreeTextCaption;

    QString Lang(int n) const { return LangText ? LangText(n) : QString(); }
    QString FreeText() const { return FreeTextCaption ? FreeTextCaption() : QStringLiteral("Label..."); }
};

// The language text numbers the report windows use.
enum ReportText : int {
    TextLabelWord = 27,
    TextAssemble = 54,
    TextEditMenu = 55,
    TextCopy = 56,
    TextPaste = 57,
    TextPaperSize = 58,
    TextFieldBox = 121,
    TextCheckBox = 122,
    TextMemoBox = 123,
    TextComboBox = 124,
    TextReportCaption = 126,
    TextLockControls = 214,
    TextRemoveReport = 240,
    TextRecordId = 242,
};

// The caption of "Assemble List..." from the language's word for Assemble:
// that word and " 2", except in English, where "Assemble 2" would not tell
// the two commands apart.
inline QString AssembleListCaption(const QString &assemble)
{
    if (assemble == QLatin1String("Assemble"))
        return QStringLiteral("Assemble List...");
    return assemble + QStringLiteral(" 2");
}

// The size a caption takes in a font, in page pixels.
using TextMeasure = std::function<QSizeF(const FontSetting &font, const QString &text)>;
// The measure of the screen's fonts.
QSizeF ScreenTextSize(const FontSetting &font, const QString &text);

// What Copy keeps: one label, shape or placeholder, with the kind it is.
// The label's font is kept by value, so a later paste does not depend on
// the copied label still being there.
struct ReportCopyBuffer {
    enum class Kind { None, Label, Shape, Picture };
    Kind Held = Kind::None;
    ReportLabel Label;
    ReportShape Shape;
    ReportPicture Picture;
    int Source = 0;
    int Slot = 0;
};

// The report windows' shared state: one copy for the whole designer.
struct ReportDesk {
    int ReportEditMode = ModeNothing;
    // The pointer inside the report object pressed last with the left
    // button.
    int ReportGrabX = 0;
    int ReportGrabY = 0;
    // The column codes the list chooser gave last ("R0", "F12", "C3",
    // "K0"); an empty first entry means none.
    std::vector<QString> ListColumns{QString()};
    ReportCopyBuffer CopyBuffer;
    // Set while the report windows of the old design close for good.
    bool UnloadingReports = false;
};

} // namespace designer::reportdesigner
