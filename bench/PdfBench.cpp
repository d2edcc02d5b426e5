// pdf_bench [--100k] [--records N] [--keep FOLDER] [pairs]: File > Export
// to "*.pdf" as the user runs it: the sample application started in this
// process with its records, the export dialog answered, every record written as its three
// pages (the page's picture, labels and values as text, links, the memo
// and check boxes as form fields). Its peer is Qt's own PDF writer
// (QPdfWriter) drawing the same pages: the same page pictures, labels and
// each record's values in their boxes. At 1,000 and 10,000 records (and
// 100,000 with --100k; only N with --records N), each run alternated with
// the peer's, 3 pairs unless given, ours in a process of its own, the
// peer's in this one;
// prints the median ratio with its spread, each side's own peak memory,
// and whether the goals are met: within 1.2x QPdfWriter's time, the
// engine's peak under 100 MiB (and at 100,000 records no more than 10%
// above its peak at 10,000). Each file is checked: pdfinfo counts its
// pages, pdftotext finds the records' names on a few pages, and the time
// pdfinfo and pdftoppm take to open it and show page 1 is printed beside
// the time they take for QPdfWriter's file; goals: page 1 of 10,000
// records within 10x the time of 1,000 records and within 3 s.
// With --keep the first file of each size and the peer's stay in FOLDER.

#include "bench/BenchSample.h"
#include "bench/BenchTiming.h"
#include "engine/webexport/PageBackground.h"
#include "engine/webexport/RecordPdf.h"
#include "engine/webexport/WebSnapshot.h"
#include "platform/MsgBox.h"
#include "recordstore/RecordStore.h"
#include "recordstore/StoreState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QElapsedTimer>

#include <array>
#include <map>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr double Goal = 1.2;
constexpr double PeakGoalMiB = 100;
constexpr double PeakGrowthGoal = 1.1; // the largest size's peak over 10,000 records'
constexpr double OpenGrowthGoal = 10;  // page 1 at 10,000 records over 1,000 records'
constexpr double OpenGoalSeconds = 3;  // page 1 at 10,000 records
constexpr int OpenTimeoutMs = 300000;  // a reader that takes longer is stopped

// What the peer draws: the record page's fixed parts once, and each
// record's values, read from the engine before the timing.
struct Pages {
    int lastPage = 0;
    double width = 0, height = 0; // points
    std::array<QImage, 5> images;
    webexport::WebForm layout; // labels, boxes and fonts
    std::vector<QStringList> values; // per record: fields, combos, memos
    std::vector<std::vector<int>> checks;
};

Pages ReadPages(engine::Form2 &window, int records)
{
    Pages p;
    p.lastPage = qBound(0, window.state().LastPage, 4);
    p.width = webexport::PixelsToPoints(window.Picture1->width());
    p.height = webexport::PixelsToPoints(window.Picture1->height());
    const webexport::BackgroundSource source = webexport::BackgroundOf(window);
    for (int page = 0; page <= p.lastPage; ++page)
        p.images[size_t(page)] = webexport::CreateBackGround(source, page);
    recordstore::RecordStore &store = *window.recordStore();
    for (int r = 1; r <= records; ++r) {
        store.state().CurrentRecord = r;
        store.LoadRecord();
        webexport::WebForm form = webexport::WebFormOf(window);
        QStringList texts;
        for (const auto *inputs : {&form.fields, &form.combos, &form.memos})
            for (const webexport::WebInput &i : *inputs)
                texts << i.text;
        std::vector<int> ticks;
        for (const webexport::WebCheck &c : form.checks)
            ticks.push_back(c.value);
        p.values.push_back(texts);
        p.checks.push_back(ticks);
        if (r == 1)
            p.layout = std::move(form);
    }
    return p;
}

QRectF Points(const QRectF &px)
{
    return {webexport::PixelsToPoints(px.left()), webexport::PixelsToPoints(px.top()),
            webexport::PixelsToPoints(px.width()), webexport::PixelsToPoints(px.height())};
}

bool OnPage(int objectPage, int page) { return objectPage == page || objectPage == -1; }

QFont FontOf(const webexport::WebFont &f)
{
    QFont font(f.name);
    font.setPointSizeF(f.points);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

// The peer: every record's pages through QPdfWriter.
void WriteWithQt(const QString &path, const Pages &pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(pages.width, pages.height), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter p(&writer);
    bool first = true;
    for (size_t r = 0; r < pages.values.size(); ++r) {
        for (int page = 0; page <= pages.lastPage; ++page) {
            if (!first)
                writer.newPage();
            first = false;
            p.drawImage(QRectF(0, 0, pages.width, pages.height), pages.images[size_t(page)]);
            for (const webexport::WebLabel &l : pages.layout.labels)
                if (OnPage(l.page, page)) {
                    p.setFont(FontOf(l.font));
                    p.drawText(Points(l.box), l.caption);
                }
            qsizetype v = 0;
            for (const auto *inputs : {&pages.layout.fields, &pages.layout.combos, &pages.layout.memos})
                for (const webexport::WebInput &i : *inputs) {
                    const QString &text = pages.values[r].value(v++);
                    if (!OnPage(i.page, page))
                        continue;
                    p.setFont(FontOf(i.font));
                    p.drawText(Points(i.box), Qt::TextWordWrap, text);
                }
            for (size_t c = 0; c < pages.layout.checks.size(); ++c)
                if (OnPage(pages.layout.checks[c].page, page)) {
                    const QRectF box = Points(pages.layout.checks[c].box);
                    p.drawRect(QRectF(box.topLeft(), QSizeF(11, 11)));
                    if (pages.checks[r][c])
                        p.drawLine(box.topLeft(), box.topLeft() + QPointF(11, 11));
                }
        }
    }
}

// A reader's output over a file and the seconds it took; -1 when it did
// not end within OpenTimeoutMs (it is stopped then).
struct Reading {
    QString output;
    double seconds = -1;
};

Reading Read(const QString &program, const QStringList &args)
{
    QProcess tool;
    QElapsedTimer t;
    t.start();
    tool.start(program, args);
    Reading r;
    if (!tool.waitForFinished(OpenTimeoutMs)) {
        tool.kill();
        tool.waitForFinished(-1);
        return r;
    }
    r.seconds = t.nsecsElapsed() / 1e9;
    r.output = QString::fromUtf8(tool.readAllStandardOutput());
    return r;
}

// The number of pages pdfinfo counts in a file, 0 when it cannot read it.
int PageCount(const Reading &info)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.output);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The seconds pdfinfo and pdftoppm (page 1) take over a file, printed.
double OpenTimes(const char *whose, const QString &path, const QString &scratch, Reading *info = nullptr)
{
    const Reading i = Read(QStringLiteral("pdfinfo"), {path});
    const Reading page = Read(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                               QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), path, scratch});
    std::printf("  %-10s pdfinfo %s, pdftoppm page 1 %s\n", whose,
                i.seconds < 0 ? "did not end" : qPrintable(QStringLiteral("%1 s").arg(i.seconds, 0, 'f', 2)),
                page.seconds < 0 ? "did not end" : qPrintable(QStringLiteral("%1 s").arg(page.seconds, 0, 'f', 2)));
    if (info)
        *info = i;
    return page.seconds;
}

// Whether pdftotext finds each record's first value on the first page of
// the record: the first, the middle and the last record.
bool TextMatchesRecords(const QString &path, const Pages &pages)
{
    const int perRecord = pages.lastPage + 1;
    const int count = int(pages.values.size());
    bool all = true;
    for (const int r : {1, (count + 1) / 2, count}) {
        const QString page = QString::number((r - 1) * perRecord + 1);
        const QString expected = pages.values[size_t(r - 1)].value(0);
        const Reading text = Read(QStringLiteral("pdftotext"), {QStringLiteral("-f"), page, QStringLiteral("-l"), page,
                                                                 path, QStringLiteral("-")});
        if (!text.output.contains(expected)) {
            std::printf("  record %d: \"%s\" is not on page %s\n", r, qPrintable(expected), qPrintable(page));
            all = false;
        }
    }
    return all;
}

// The measuring process: the sample in folder started again, its every
// record exported to the PDF file name there.
int MeasureExport(const QString &folder, const QString &name)
{
    platform::ScriptedMessages messages; // every question gets its default answer
    std::unique_ptr<engine::Engine> e = bench::OpenSample(folder);
    return bench::PrintMeasurement(bench::Measured([&] {
        return long(bench::AnswerFileDialog(folder, QStringLiteral("*.pdf"), name,
                                            [&] { e->window().RunExport(nullptr); }));
    }));
}

} // namespace

int main(int argc, char **argv)
{
    bench::UsePrivateHome();
    QApplication app(argc, argv);
    if (const std::optional<QStringList> measure = bench::MeasureArguments(argc, argv))
        return MeasureExport(measure->value(0), measure->value(1));
    std::vector<int> sizes = {1000, 10000};
    int pairs = 3;
    QString keep;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--100k") == 0)
            sizes.push_back(100000);
        else if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc)
            keep = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--records") == 0 && i + 1 < argc)
            sizes = {std::max(1, std::atoi(argv[++i]))};
        else
            pairs = std::max(1, std::atoi(argv[i]));
    }
    platform::ScriptedMessages messages; // every question gets its default answer
    QTemporaryDir dir;
    bool allMet = true;
    std::map<int, double> openSeconds, peaks;
    for (const int records : sizes) {
        // The records, imported as the user would, outside the timing.
        const QString folder = dir.filePath(QStringLiteral("app%1").arg(records));
        std::unique_ptr<engine::Engine> e = bench::StartSampleWithRecords(folder, records);
        // What the engine holds with its records shown, before the peer's
        // copy of them is made, not counting what the sizes before left
        // freed.
        const long engineKiB = bench::HeldKiB();
        const Pages pages = ReadPages(e->window(), records);
        std::printf("%d records: the engine holds %.1f MiB with its records shown\n", records, engineKiB / 1024.0);
        const int expectedPages = records * (pages.lastPage + 1);

        int round = 0;
        bool pagesChecked = false;
        const auto ours = [&] {
            const QString name = QStringLiteral("ours%1").arg(++round);
            const bench::Run run = bench::OwnProcess({folder, name});
            const QString path = QDir(folder).filePath(name + QStringLiteral(".pdf"));
            std::printf("  ours, run %d: %.1f ms, peak %.1f MiB of its own\n", round, run.ms, run.peakKiB / 1024.0);
            std::fflush(stdout);
            if (!run.check || !QFile::exists(path)) {
                std::fprintf(stderr, "pdf_bench: the export wrote no %s\n", qPrintable(path));
                std::exit(1);
            }
            if (!pagesChecked) {
                pagesChecked = true;
                if (!keep.isEmpty())
                    QFile::copy(path, QDir(keep).filePath(QStringLiteral("ours%1.pdf").arg(records)));
                Reading info;
                openSeconds[records] = OpenTimes("ours", path, dir.filePath(QStringLiteral("page")), &info);
                const int counted = PageCount(info);
                std::printf("  the exported file: %d pages of %d expected, %.1f MiB\n", counted, expectedPages,
                            QFileInfo(path).size() / 1048576.0);
                if (counted != expectedPages || !TextMatchesRecords(path, pages))
                    allMet = false;
            }
            QFile::remove(path);
            return run;
        };
        bool peerOpened = false;
        const auto peer = [&] {
            const QString path = dir.filePath(QStringLiteral("qt.pdf"));
            const bench::Run run = bench::InProcess([&] { WriteWithQt(path, pages); });
            if (!peerOpened) {
                peerOpened = true;
                OpenTimes("QPdfWriter", path, dir.filePath(QStringLiteral("page")));
            }
            if (!keep.isEmpty())
                QFile::copy(path, QDir(keep).filePath(QStringLiteral("qt%1.pdf").arg(records)));
            QFile::remove(path);
            return run;
        };
        const bench::Pairs p = bench::Alternate(pairs, ours, peer);
        const QByteArray what =
            QStringLiteral("PDF export of %L1 records of %2 pages (the sample's design), beside QPdfWriter")
                .arg(records)
                .arg(pages.lastPage + 1)
                .toUtf8();
        allMet = bench::Report(what.constData(), "QPdfWriter", p, Goal) && allMet;
        // The engine's peak: what it held with its records, and the most
        // its export added.
        const double peak = (engineKiB + bench::Pairs::PeakKiB(p.ours)) / 1024.0;
        peaks[records] = peak;
        const bool met = peak < PeakGoalMiB;
        std::printf("  the engine's peak: %.1f MiB (%.1f MiB with its records shown, and the export's own); goal "
                    "under %.0f MiB: %s\n",
                    peak, engineKiB / 1024.0, PeakGoalMiB, met ? "met" : "NOT met");
        allMet = allMet && met;
        e.reset();
        QDir(folder).removeRecursively();
    }
    if (peaks.count(10000) && peaks.size() > 1 && peaks.rbegin()->first > 10000) {
        const double growth = peaks.rbegin()->second / peaks[10000];
        const bool met = growth <= PeakGrowthGoal;
        std::printf("peak at %d records %.2fx the peak at 10000; goal <= %.2fx: %s\n", peaks.rbegin()->first, growth,
                    PeakGrowthGoal, met ? "met" : "NOT met");
        allMet = allMet && met;
    }
    if (openSeconds.count(1000) && openSeconds.count(10000)) {
        const double small = openSeconds[1000], large = openSeconds[10000];
        const bool met = small > 0 && large > 0 && large <= OpenGrowthGoal * small && large <= OpenGoalSeconds;
        std::printf("page 1 of 10000 records in pdftoppm: %.2f s, %.1fx the time at 1000; goal <= %.0fx and <= %.0f s: "
                    "%s\n",
                    large, small > 0 ? large / small : 0.0, OpenGrowthGoal, OpenGoalSeconds, met ? "met" : "NOT met");
        allMet = allMet && met;
    }
    std::printf("goal: PDF export within %.1fx QPdfWriter, its peak under %.0f MiB and flat, its file opened at once: "
                "%s\n",
                Goal, PeakGoalMiB, allMet ? "met" : "NOT met");
    return 0;
}
