// Saves, opens and builds a design that fills every kind's table to its
// limit, each beside `cp` of the file it writes or reads, timed in the same
// run: a save or an open should cost a few copies of the file, a build a
// few copies of the program.

#include "designer/builder/CompileApp.h"
#include "designer/designfile/DesignFile.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace designer;

constexpr int Rounds = 3;

Design FullDesign()
{
    Design d;
    d.PageWidth = 1200;
    d.PageHeight = 1600;
    const auto place = [](int i, float width) {
        return Rect{float(10 + (i % 5) * 220), float(10 + (i / 5 % 80) * 19), width, 15};
    };
    for (int i = 1; i <= MaxFieldIndex; ++i) {
        FieldBox &f = d.nameing[i];
        f = FieldTemplate();
        f.Place = place(i, 144);
        f.Tables.Page = i % 5;
        f.Tables.TabOrder = i;
        f.MaxLength = 10;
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

// The best of a few rounds, in milliseconds.
double Best(const std::function<void()> &work)
{
    double best = 1e300;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

double CopyTime(const QString &file, const QString &to)
{
    return Best([&] {
        if (QProcess::execute(QStringLiteral("cp"), {file, to}) != 0)
            std::fprintf(stderr, "cp failed\n");
    });
}

void PrintTiming(const char *what, double ms, const QString &file, double cpMs)
{
    std::printf("%-6s %9.1f ms   cp of the %8.1f KiB file %7.1f ms   ratio %6.1f\n", what, ms,
                double(QFileInfo(file).size()) / 1024, cpMs, ms / cpMs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    platform::ScriptedMessages quiet;
    QTemporaryDir dir;
    const QString designFile = dir.filePath(QStringLiteral("Full.vmf"));
    Design design = FullDesign();

    const double save = Best([&] {
        designfile::SaveParameters p;
        p.ProjectPath = designFile;
        platform::WriteFileWhole(designFile, designfile::Savefile(design, p));
    });
    const double cpDesign = CopyTime(designFile, dir.filePath(QStringLiteral("copy.vmf")));
    PrintTiming("save", save, designFile, cpDesign);

    std::optional<Design> opened;
    const double open = Best([&] {
        designfile::OpenParameters p;
        p.ProjectPath = designFile;
        p.PicTemp = dir.path();
        opened = designfile::opendata(Design(), p).Opened;
    });
    PrintTiming("open", open, designFile, cpDesign);
    if (!opened) {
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
        const QByteArray twice = again ? designfile::Savefile(*again, p) : QByteArray();
        if (!again || twice != once) {
            std::fprintf(stderr, "the opened design does not save to the same bytes\n");
            return 1;
        }
    }

    BuildResult built;
    const double build = Best([&] {
        BuildRequest r;
        r.Folder = dir.path();
        r.Name = QStringLiteral("Full");
        r.ProgressStep = [] {};
        built = CompileApp(*opened, r);
    });
    if (built.Outcome != BuildOutcome::Built) {
        std::fprintf(stderr, "the build failed: %s\n", qPrintable(built.Message));
        return 1;
    }
    PrintTiming("build", build, built.Program, CopyTime(built.Program, dir.filePath(QStringLiteral("copy.exe"))));
    return 0;
}
