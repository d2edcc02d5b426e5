#pragma once

// The engine as the user runs it, started in this process from a program
// made of the sample application's design, and its file dialog answered as
// the user would answer it.

#include "engine/exchange/mailopen.h"
#include "engine/recordpage/Form2.h"
#include "engine/startup/Engine.h"
#include "platform/Files.h"
#include "platform/LocaleDateForms.h"
#include "tests/samples/SampleApplication.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace bench {

// The sample's design; its delimited text files end in ".csv" (".txt" names its letter template).
inline definition::AppDefinition SampleDesign()
{
    definition::AppDefinition d = samples::SampleDefinition();
    d.Header.TextExtension = QStringLiteral("csv");
    return d;
}

// The columns of the sample's delimited text, as its Export writes them.
inline const char *SampleColumns()
{
    return "No.,Name,Street,City,Birthday,Amount,Twice,Country,VIP,CustomerNo,Since,Operator,Status,Notes,Rating,"
           "Photo";
}

// count rows of the sample's delimited text as its Export writes them, so
// that exporting an import of them gives the same bytes back: quoted
// values with separators, doubled quotes and line breaks, amounts with
// thousands separators, dates, combo texts, check values and a memo.
inline void WriteSampleRows(const QString &path, int count)
{
    static const char *const countries[] = {"Germany", "France", "Italy", "Spain", "United Kingdom"};
    static const char *const statuses[] = {"Prospect", "Active", "Dormant"};
    // Dates in the locale's short form, as a date field shows and exports them.
    const auto date = [](int year, int month, int day) {
        return platform::ShortDateText(QDate(year, month, day)).toUtf8();
    };
    // Numbers with thousands separators, quoted when they hold one.
    const auto grouped = [](qint64 whole, const QByteArray &decimals) {
        QByteArray text = QByteArray::number(whole);
        for (qsizetype at = text.size() - 3; at > 0; at -= 3)
            text.insert(at, ',');
        text += decimals;
        return whole >= 1000 ? '"' + text + '"' : text;
    };
    const auto amount = [&](qint64 cents) {
        return grouped(cents / 100, '.' + QByteArray::number(cents % 100).rightJustified(2, '0'));
    };
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    QByteArray block = QByteArray(SampleColumns()) + "\r\n";
    for (int r = 1; r <= count; ++r) {
        const qint64 cents = qint64(r) * 7919 % 400000 + 25;
        block += QByteArray::number(r) + ",Customer " + QByteArray::number(r * 7919 % 1000003) + ',' +
                 QByteArray::number(r % 300 + 1) + " Harbour Street," +
                 (r % 3 ? "Town " + QByteArray::number(r % 97) : "\"Town, " + QByteArray::number(r % 97) + '"') +
                 ',' + date(1940 + r % 60, r % 12 + 1, r % 28 + 1) + ',' + amount(cents) + ',' +
                 amount(cents * 2) + ',' + countries[r % 5] + ',' + QByteArray::number(r % 2) + ',' +
                 grouped(r, {}) + ',' + date(2000 + r % 25, r % 11 + 1, r % 27 + 1) + ",," + statuses[r % 3] +
                 ",\"said \"\"yes\"\"\r\non day " + QByteArray::number(r % 28 + 1) + "\"," +
                 QByteArray::number(r % 3) + ",\r\n";
        if (block.size() > (1 << 22)) {
            f.write(block);
            block.clear();
        }
    }
    f.write(block);
}

// Where the files at a and b first differ, read a block at a time; -1 when
// they hold the same bytes.
inline qint64 FirstDifference(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return 0;
    qint64 offset = 0;
    for (;;) {
        const QByteArray x = fa.read(1 << 20), y = fb.read(1 << 20);
        const qsizetype n = std::min(x.size(), y.size());
        for (qsizetype i = 0; i < n; ++i)
            if (x[i] != y[i])
                return offset + i;
        if (x.size() != y.size())
            return offset + n;
        if (x.isEmpty())
            return -1;
        offset += n;
    }
}

// The program App.exe in folder started there on the data set it holds
// (or a new one), its window shown: the benchmark's first copy, or a
// measuring process's own. Ends the benchmark when it does not start.
inline std::unique_ptr<engine::Engine> OpenSample(const QString &folder)
{
    QDir::setCurrent(folder);
    const QString program = QDir(folder).filePath(QStringLiteral("App.exe"));
    std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
    if (!e) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(program));
        std::exit(1);
    }
    e->show();
    QCoreApplication::processEvents();
    return e;
}

// Writes the program App.exe into folder (made if missing) and starts it
// there with a new data set.
inline std::unique_ptr<engine::Engine> StartSample(const QString &folder)
{
    QDir().mkpath(folder);
    const QString program = QDir(folder).filePath(QStringLiteral("App.exe"));
    static const QByteArray image = platform::ReadFileWhole(QStringLiteral(ENGINE_PROGRAM));
    if (!samples::WriteGeneratedProgram(program, image, SampleDesign())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(program));
        std::exit(1);
    }
    return OpenSample(folder);
}

// Runs command while the engine's file dialog, once it shows, is answered
// with the pattern picked and the file in folder named. False when no
// dialog came.
template <typename Command>
bool AnswerFileDialog(const QString &folder, const QString &pattern, const QString &name, Command command)
{
    bool answered = false;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<engine::mailopen *>(QApplication::activeModalWidget());
        if (!dialog || answered)
            return;
        answered = true;
        dialog->setFolder(folder);
        dialog->Combo1->setCurrentIndex(dialog->Combo1->findText(pattern));
        dialog->Combo1_Click();
        dialog->txtSearchSpec->setText(name);
        dialog->Command1_Click(1);
    });
    poll.start();
    command();
    return answered;
}

// File > Import of the delimited text file at folder/name.
inline bool ImportDelimited(engine::Engine &e, const QString &folder, const QString &name)
{
    return AnswerFileDialog(folder, QStringLiteral("*.csv"), name, [&] { e.window().importtxt_Click(); });
}

// File > Export of every record as delimited text to folder/name.
inline bool ExportDelimited(engine::Engine &e, const QString &folder, const QString &name)
{
    return AnswerFileDialog(folder, QStringLiteral("*.csv"), name, [&] { e.window().RunExport(nullptr); });
}

} // namespace bench
