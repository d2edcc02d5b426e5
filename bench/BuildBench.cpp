// build_bench [pairs]: saves, opens and builds ("Create Application...") a
// design that fills every kind's table to its limit (field boxes with
// formulas, combo boxes with lists, memos, check boxes, labels, buttons
// with scripts). The save's and the open's peer is Qt's JSON writer and
// reader holding the same objects (their places, names, texts, formulas,
// lists and table entries); the build's peer is objcopy adding the same
// definition to the engine's program as a section of its own. Each run
// alternated with the peer's, 5 pairs unless given; prints the median
// ratio with its spread, both sides' peak memory, and whether the goals are
// met: a save or an open within 1.5x of JSON, a build within 1.3x of
// objcopy (which is handed the definition made, and writes its file
// without waiting for the disk).

#include "bench/BenchTiming.h"
#include "designer/builder/CompileApp.h"
#include "designer/builder/EngineImage.h"
#include "designer/designfile/DesignFile.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace designer;

// The ratio a save or an open may reach against Qt's JSON writer or reader. It is handed to
// bench::Report with each pair's results: a median of 1.4 meets it, and 1.6 does not.
constexpr double Goal = 1.5;
constexpr double BuildGoal = 1.3;

// Fills each table from its first used index up to its Max*Index constant and sets ObjectCount to
// that constant. Fields and combos start at 1, memos at 2, check boxes, squares, pictures and
// buttons at 0, and labels at FirstUserLabel.
Design FullDesign()
{
    Design d;
    d.PageWidth = 1200;
    d.PageHeight = 1600;
    // Lays objects out in five columns 220 apart and in rows 19 apart that wrap after 80 rows. For
    // example, i = 7 gives column 2 and row 1, so left is 10 + 2*220 = 450 and top is 10 + 19 =
    // 29, with a height of 15.
    const auto place = [](int i, float width) {
        return Rect{float(10 + (i % 5) * 220), float(10 + (i / 5 % 80) * 19), width, 15};
    };
    for (int i = 1; i <= MaxFieldIndex; ++i) {
        FieldBox &f = d.nameing[i];
        f = FieldTemplate();
        f.Place = place(i, 144);
        // i % 5 spreads the fields over pages 0 to 4. The same rule is used for every kind below
        // except lines, pictures past 52 and scripts.
        f.Tables.Page = i % 5;
        f.Tables.TabOrder = i;
        f.MaxLength = 10;
        // Each formula names another field. Field 1 reads field 2 ("F1=F2+1"), and every later
        // field reads the one before it (i = 3 gives "F3=F2+1").
        f.FieldScript = QStringLiteral("F%1=F%2+1").arg(i).arg(i == 1 ? 2 : i - 1);
    }
    d.nameing.ObjectCount = MaxFieldIndex;
    for (int i = 1; i <= MaxComboIndex; ++i) {
        ComboBox &c = d.cbedit[i];
        c = ComboTemplate();
        c.Place = place(i, 150);
        c.Tables.Page = i % 5;
        c.MaxLength = 10;
        c.Items = QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    }
    d.cbedit.ObjectCount = MaxComboIndex;
    for (int i = 2; i <= MaxMemoIndex; ++i) {
        d.notes[i] = MemoTemplate();
        d.notes[i].Place = place(i, 200);
        d.notes[i].Tables.Page = i % 5;
        d.notes[i].MaxLength = 100;
    }
    d.notes.ObjectCount = MaxMemoIndex;
    for (int i = 0; i <= MaxCheckIndex; ++i) {
        d.Checkbox[i] = CheckTemplate();
        d.Checkbox[i].Place = place(i, 13);
        d.Checkbox[i].Tables.Page = i % 5;
    }
    d.Checkbox.ObjectCount = MaxCheckIndex;
    for (int i = FirstUserLabel; i <= MaxLabelIndex; ++i) {
        d.Title[i] = LabelTemplate();
        d.Title[i].Caption = QStringLiteral("Label %1").arg(i);
        d.Title[i].Place = place(i, 60);
        d.Title[i].Tables.Page = i % 5;
    }
    d.Title.ObjectCount = MaxLabelIndex;
    for (int i = 1; i <= MaxLineIndex; ++i) {
        d.LineXY[i] = LineTemplate();
        d.LineXY[i].Tables.Page = i % 5;
    }
    d.LineXY.ObjectCount = MaxLineIndex;
    for (int i = 0; i <= MaxSquareIndex; ++i) {
        d.BOXes[i] = SquareTemplate();
        d.BOXes[i].Place = place(i, 40);
        d.BOXes[i].Tables.Page = i % 5;
    }
    d.BOXes.ObjectCount = MaxSquareIndex;
    for (int i = 0; i <= MaxPictureIndex; ++i) {
        d.Pixbox[i] = PictureTemplate();
        // Only pictures 0 to 52 are put on a page; every picture after index 52 is NotPlaced.
        d.Pixbox[i].Tables.Page = i <= 52 ? i % 5 : NotPlaced;
    }
    d.Pixbox.ObjectCount = MaxPictureIndex;
    for (int i = 0; i <= MaxButtonIndex; ++i) {
        d.Command1[i] = ButtonTemplate();
        d.Command1[i].Caption = QStringLiteral("Button %1").arg(i);
        d.Command1[i].ButtonScript = QStringLiteral("F1=F2-1");
        d.Command1[i].Tables.Page = i % 5;
    }
    d.Command1.ObjectCount = MaxButtonIndex;
    for (int i = 1; i <= MaxScriptIndex; ++i) {
        d.DivBox[i] = ScriptTemplate();
        d.DivBox[i].Tag = QStringLiteral("<p>%1</p>").arg(i);
    }
    d.DivBox.ObjectCount = MaxScriptIndex;
    return d;
}

// A rectangle becomes a four-number array in the order left, top, width, height.
QJsonArray Place(const Rect &r) { return {r.Left, r.Top, r.Width, r.Height}; }

// The "search" key carries NoSearch as it stands.
QJsonObject Tables(const TableEntries &t)
{
    return {{"page", t.Page}, {"print", t.Print}, {"lock", t.Lock}, {"search", t.NoSearch}, {"chart", t.Chart},
            {"tab", t.TabOrder}};
}

// The peer's document: the design's objects as JSON.
QByteArray DesignJson(const Design &d)
{
    // Only fields, combos, memos, check boxes, labels and buttons go into the JSON. Lines,
    // squares, pictures and scripts have no counterpart in it. The loops start at 1 for fields,
    // combos and memos, and at 0 for the other kinds.
    QJsonArray fields, combos, memos, checks, labels, buttons;
    for (int i = 1; i <= d.nameing.ObjectCount; ++i) {
        const FieldBox &f = d.nameing[i];
        fields.append(QJsonObject{{"place", Place(f.Place)}, {"tag", f.Tag}, {"length", f.MaxLength},
                                  {"text", f.Text}, {"tip", f.ToolTipText}, {"type", f.FieldType},
                                  {"formula", f.FieldScript}, {"frame", Place(f.Frame.Place)},
                                  {"tables", Tables(f.Tables)}});
    }
    for (int i = 1; i <= d.cbedit.ObjectCount; ++i) {
        const ComboBox &c = d.cbedit[i];
        combos.append(QJsonObject{{"place", Place(c.Place)}, {"tag", c.Tag}, {"length", c.MaxLength},
                                  {"items", QJsonArray::fromStringList(c.Items)}, {"frame", Place(c.Frame.Place)},
                                  {"tables", Tables(c.Tables)}});
    }
    for (int i = 1; i <= d.notes.ObjectCount; ++i)
        memos.append(QJsonObject{{"place", Place(d.notes[i].Place)}, {"tag", d.notes[i].Tag},
                                 {"length", d.notes[i].MaxLength}, {"tables", Tables(d.notes[i].Tables)}});
    for (int i = 0; i <= d.Checkbox.ObjectCount; ++i)
        checks.append(QJsonObject{{"place", Place(d.Checkbox[i].Place)}, {"tag", d.Checkbox[i].Tag},
                                  {"value", d.Checkbox[i].Value}, {"tables", Tables(d.Checkbox[i].Tables)}});
    for (int i = 0; i <= d.Title.ObjectCount; ++i)
        labels.append(QJsonObject{{"place", Place(d.Title[i].Place)}, {"caption", d.Title[i].Caption},
                                  {"tag", d.Title[i].Tag}, {"tables", Tables(d.Title[i].Tables)}});
    for (int i = 0; i <= d.Command1.ObjectCount; ++i)
        buttons.append(QJsonObject{{"caption", d.Command1[i].Caption}, {"script", d.Command1[i].ButtonScript},
                                   {"tables", Tables(d.Command1[i].Tables)}});
    // Compact output leaves out indentation, so the JSON file holds only the data and no layout
    // whitespace.
    return QJsonDocument(QJsonObject{{"width", d.PageWidth},
                                     {"height", d.PageHeight},
                                     {"fields", fields},
                                     {"combos", combos},
                                     {"memos", memos},
                                     {"checks", checks},
                                     {"labels", labels},
                                     {"buttons", buttons}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The first argument goes through atoi and is clamped to at least 1, so "0" or a word still
    // gives one pair.
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    platform::ScriptedMessages quiet;
    // The temporary folder and every file written into it are removed when main returns.
    QTemporaryDir dir;
    const QString designFile = dir.filePath(QStringLiteral("Full.vmf"));
    const QString jsonFile = dir.filePath(QStringLiteral("Full.json"));
    Design design = FullDesign();
    bool allMet = true;

    // Both sides time serializing and writing the whole file inside InProcess. Ours runs Savefile
    // with the project path set, and the peer builds the JSON from the same design.
    const bench::Pairs save = bench::Alternate(
        pairs,
        [&] {
            return bench::InProcess([&] {
                designfile::SaveParameters p;
                p.ProjectPath = designFile;
                platform::WriteFileWhole(designFile, designfile::Savefile(design, p));
            });
        },
        [&] { return bench::InProcess([&] { platform::WriteFileWhole(jsonFile, DesignJson(design)); }); });
    // Report is called before && so that it always runs and prints, even after an earlier goal was
    // missed. Written as allMet && Report, a miss would skip the report.
    allMet = bench::Report("save of a design with every table at its limit, beside Qt's JSON writer", "JSON", save,
                           Goal) &&
             allMet;
    // These sizes are those of the files written by the last run of each side.
    std::printf("  design file %.1f KiB, JSON %.1f KiB\n", double(QFileInfo(designFile).size()) / 1024,
                double(QFileInfo(jsonFile).size()) / 1024);

    // Every one of our open runs overwrites opened. The last one is kept for the round-trip check
    // and for the build.
    std::optional<Design> opened;
    qsizetype jsonObjects = 0;
    const bench::Pairs open = bench::Alternate(
        pairs,
        [&] {
            return bench::InProcess([&] {
                designfile::OpenParameters p;
                p.ProjectPath = designFile;
                p.PicTemp = dir.path();
                // Each run opens into a fresh Design(), so nothing carries over from the run
                // before.
                opened = designfile::opendata(Design(), p).Opened;
            });
        },
        [&] {
            return bench::InProcess([&] {
                const QJsonObject o = QJsonDocument::fromJson(platform::ReadFileWhole(jsonFile)).object();
                // The JSON side reads back the number of fields, so its parse is used and can be
                // checked after the timing.
                jsonObjects = o.value(QLatin1String("fields")).toArray().size();
            });
        });
    allMet = bench::Report("open of that design, beside Qt's JSON reader", "JSON", open, Goal) && allMet;
    // Fails unless the last open gave a design and the JSON held MaxFieldIndex fields, which is
    // the count FullDesign set.
    if (!opened || jsonObjects != design.nameing.ObjectCount) {
        std::fprintf(stderr, "the design could not be opened again\n");
        return 1;
    }
    {
        // The open read everything: what it gave, saved and opened again,
        // saves to the same bytes (the first open only fills in defaults,
        // such as the picture fields' blank picture).
        designfile::SaveParameters p;
        p.ProjectPath = designFile;
        const QByteArray once = designfile::Savefile(*opened, p);
        const QString againFile = dir.filePath(QStringLiteral("Again.vmf"));
        platform::WriteFileWhole(againFile, once);
        designfile::OpenParameters o;
        o.ProjectPath = againFile;
        o.PicTemp = dir.path();
        std::optional<Design> again = designfile::opendata(Design(), o).Opened;
        // When the second open gives nothing, twice stays empty and !again makes the check fail.
        const QByteArray twice = again ? designfile::Savefile(*again, p) : QByteArray();
        if (!again || twice != once) {
            std::fprintf(stderr, "the opened design does not save to the same bytes\n");
            return 1;
        }
    }

    // objcopy is looked up on the PATH. Without it the program stops with 1 after the save and
    // open reports have been printed.
    const QString objcopy = QStandardPaths::findExecutable(QStringLiteral("objcopy"));
    if (objcopy.isEmpty()) {
        std::printf("build_bench: objcopy not found, no peer for the build\n");
        return 1;
    }
    BuildResult built;
    // The same lambda makes the first checked build and then serves as our side of the timed
    // pairs. Each call overwrites built.
    const auto build = [&] {
        return bench::InProcess([&] {
            BuildRequest r;
            r.Folder = dir.path();
            r.Name = QStringLiteral("Full");
            // An empty step does no progress work during the timing.
            r.ProgressStep = [] {};
            built = CompileApp(*opened, r);
        });
    };
    // This one untimed build checks that the design builds. It also makes the program whose tail
    // becomes objcopy's input.
    build();
    if (built.Outcome != BuildOutcome::Built) {
        std::fprintf(stderr, "the build failed: %s\n", qPrintable(built.Message));
        return 1;
    }
    // The peer's inputs: the engine's program and the definition the build
    // put after it.
    const QByteArrayView image = EngineImage();
    const QString imageFile = dir.filePath(QStringLiteral("engine.bin"));
    const QString definitionFile = dir.filePath(QStringLiteral("definition.bin"));
    platform::WriteFileWhole(imageFile, image.toByteArray(), true);
    // The definition is what the program holds past the engine image. For example, a 900 KiB
    // program over a 700 KiB image leaves its last 200 KiB.
    platform::WriteFileWhole(definitionFile, platform::ReadFileWhole(built.Program).mid(image.size()));
    // These arguments add the definition file as a section named .appdefinition to a copy of the
    // image, written as peer.exe. Each run writes that file again.
    const QStringList objcopyArguments = {QStringLiteral("--add-section"),
                                          QStringLiteral(".appdefinition=") + definitionFile, imageFile,
                                          dir.filePath(QStringLiteral("peer.exe"))};
    const bench::Pairs builds = bench::Alternate(pairs, build, [&] { return bench::Tool(objcopy, objcopyArguments); });
    allMet = bench::Report("Create Application of that design, beside objcopy adding its definition to the engine",
                           "objcopy", builds, BuildGoal) &&
             allMet;
    // The program measured is the one from the last timed build.
    std::printf("  program %.1f KiB, of which the definition %.1f KiB\n", double(QFileInfo(built.Program).size()) / 1024,
                double(QFileInfo(definitionFile).size()) / 1024);
    // Missed goals still return 0. Only a failed open, round trip, build or objcopy lookup returns
    // 1.
    std::printf("goal: save and open within %.1fx JSON, build within %.1fx objcopy: %s\n", Goal, BuildGoal,
                allMet ? "met" : "NOT met");
    return 0;
}
