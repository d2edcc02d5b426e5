#include "designer/designfile/DesignFile.h"

#include "designer/designfile/SectionIO.h"
#include "designer/model/ChangedTexts.h"

#include "definition/DefinitionError.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"

#include <QFileInfo>

#include <new>

namespace designer::designfile {

namespace {

// The design file, section by section. Writer and reader walk this one
// list, so their order cannot differ.
struct Section {
    const char *Name;
    void (*Write)(SectionWriter &, Design &);
    void (*Read)(SectionReader &, Design &);
};

const Section Sections[] = {
    {"settings", WriteSettingsBlock, ReadSettingsBlock},
    {"squares", WriteSquares, ReadSquares},
    {"lines", WriteLines, ReadLines},
    {"pictures", WritePictures, ReadPictures},
    {"field boxes", WriteFieldBoxes, ReadFieldBoxes},
    {"labels", WriteLabels, ReadLabels},
    {"combo boxes", WriteComboBoxes, ReadComboBoxes},
    {"memo boxes", WriteMemoBoxes, ReadMemoBoxes},
    {"colour table", WriteColourTable, ReadColourTable},
    {"menu captions", WriteMenuCaptions, ReadMenuCaptions},
    {"check boxes", WriteCheckBoxes, ReadCheckBoxes},
    {"buttons", WriteButtons, ReadButtons},
    {"settings tail", WriteSettingsTail, ReadSettingsTail},
    {"scripts", WriteScripts, ReadScripts},
    {"reports", WriteReports, ReadReports},
};

// Before format 6 a design's menu captions and texts were the designer's.
constexpr int FirstOwnTextsVersion = 6;

const QString ProductLabel = QStringLiteral("Formacet ");

void Step(const std::function<void()> &progressStep)
{
    if (progressStep)
        progressStep();
}

// What a design read from a file starts from: a new design, with what the
// settings windows hold carried over from the design open before.
Design StartingDesign(const Design &current)
{
    Design design;
    design.Form8 = current.Form8;
    design.FileProp = current.FileProp;
    design.Form15 = current.Form15;
    // What an older file lacks of these keeps what the design before held.
    design.Settings.ColorTable = current.Settings.ColorTable;
    design.Settings.AppMessages = current.Settings.AppMessages;
    design.Settings.AppCaptions = current.Settings.AppCaptions;
    design.Settings.StatisticsTexts = current.Settings.StatisticsTexts;
    return design;
}

// What the author knows an object by, for a changed text: a box's name,
// a label's or button's caption, a report's name; empty where its kind
// and number serve.
QString ObjectName(const Design &design, const definition::ChangedText &changed)
{
    if (!changed.Kind)
        return {};
    const auto is = [&](const char *section, const char *kind) {
        return changed.Section == QLatin1String(section) && qstrcmp(changed.Kind, kind) == 0;
    };
    const auto tag = [&](const auto &table) {
        return table.HasSlot(changed.Index) ? table[changed.Index].Tag : QString();
    };
    const int i = changed.Index;
    if (is("field boxes", "field box"))
        return tag(design.nameing);
    if (is("memo boxes", "memo box"))
        return tag(design.notes);
    if (is("combo boxes", "combo box"))
        return tag(design.cbedit);
    if (is("check boxes", "check box"))
        return tag(design.Checkbox);
    if (is("pictures", "picture") && design.Pixbox.HasSlot(i))
        return design.Pixbox[i].PictureFieldName;
    if (is("labels", "label") && design.Title.HasSlot(i))
        return QuotedObject(QStringLiteral("label"), design.Title[i].Caption);
    if (is("buttons", "button") && design.Command1.HasSlot(i))
        return QuotedObject(QStringLiteral("button"), design.Command1[i].Caption);
    if (is("reports", "report") && i >= 0 && i < design.ReportCount())
        return QuotedObject(QStringLiteral("report"), ReportName(design, i));
    // An object inside a report's layout: the report's section names it.
    if (changed.Section.startsWith(QLatin1String("report ")))
        return QStringLiteral("%1, %2 %3").arg(changed.Section, QLatin1String(changed.Kind)).arg(i);
    return {};
}

} // namespace

void FinishOpening(DesignerState &state)
{
    state.CurrentTool = ToolNone;
    state.DesignModified = false;
    state.CurrentPage = 0;
}

bool IsDesignHeader(const QString &header)
{
    return header.startsWith(QLatin1String("For")) || header.startsWith(QLatin1String("Mor"));
}

QByteArray Savefile(Design &design, const SaveParameters &parameters)
{
    SectionWriter out(parameters);
    out.section("header");
    out.pathText(ProductLabel + QStringLiteral("V2.0 : ") + parameters.ProjectPath, "header text");
    for (const Section &section : Sections) {
        out.section(section.Name);
        section.Write(out, design);
        Step(parameters.ProgressStep);
    }
    if (parameters.ChangedTexts) {
        parameters.ChangedTexts->clear();
        for (const definition::ChangedText &changed : out.stream().changedTexts())
            parameters.ChangedTexts->append(changed.describe(ObjectName(design, changed)));
    }
    return out.stream().bytes();
}

OpenResult opendata(const Design &current, const OpenParameters &parameters)
{
    OpenResult result;
    const auto refuse = [&](DesignMessage message) {
        result.Opened.reset();
        result.Refusal = std::move(message);
        return std::move(result);
    };

    // Reading never makes a file: a path that names none is no design.
    QByteArray bytes;
    if (!QFileInfo(parameters.ProjectPath).isFile())
        return refuse(DesignMessage{TextNotADesign, {}});
    try {
        bytes = platform::ReadFileWhole(parameters.ProjectPath);
    } catch (const platform::RuntimeError &e) {
        return refuse(DesignMessage{0, QStringLiteral("The design file cannot be read: %1.").arg(e.detail())});
    }

    try {
        SectionReader in(bytes, parameters, current);
        in.section("header");
        if (!IsDesignHeader(in.text("header text")))
            return refuse(DesignMessage{TextNotADesign, {}});
        // From here on the file must hold every item its format has.
        in.stream().setEndReadsEmpty(false);

        result.Opened.emplace(StartingDesign(current));
        Design &design = *result.Opened;
        for (const Section &section : Sections) {
            in.section(section.Name);
            section.Read(in, design);
            Step(parameters.ProgressStep);
        }
        // The template line is not placed.
        design.LineXY[0].Tables.Page = NotPlaced;
        if (in.Version < FirstOwnTextsVersion && parameters.ApplyLanguageTexts)
            parameters.ApplyLanguageTexts(design);
        result.FormatVersion = in.Version;
        result.HelpFile = in.HelpFile;
        return result;
    } catch (const definition::DefinitionError &e) {
        return refuse(DesignMessage{0, e.message()});
    } catch (const std::bad_alloc &) {
        return refuse(DesignMessage{TextOutOfMemory, {}});
    }
}

} // namespace designer::designfile
