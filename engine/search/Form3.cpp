/*
 * Runs the search results window: a ListPlus of hits, a status line beneath it, a button that
 * stops a running search, and a menu. The menu refines the find, prints, exports and lists one
 * entry per report. Its position and size come from settings named with the application's name in
 * front, and are saved on close unless it is minimised or maximised. Clicking a hit moves the
 * record page to that record. The print, export and report commands first copy the list's hits
 * into the session state. Closing sets StopFlag and deletes the window once no search is running,
 * and the destructor releases it from the session.
 */
#include "engine/search/Form3.h"

#include "controls/ListPlus.h"
#include "engine/recordpage/Form2.h"
#include "engine/recordpage/Form2Entry.h"
#include "engine/search/SearchSession.h"
#include "engine/search/SearchState.h"
#include "platform/Settings.h"
#include "platform/Units.h"
#include "recordstore/AppTables.h"
#include "recordstore/RecordStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace search {

using platform::Px;

namespace {

// All four values are in twips. The laid-out size only centres the window when no position is
// stored.
constexpr int MinWidth = 8940;
constexpr int MinHeight = 3840;
constexpr int LaidOutWidth = 8520;
constexpr int LaidOutHeight = 2835;

} // namespace

Form3::Form3(SearchSession &session, QWidget *owner)
    : QMainWindow(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_session(session)
{
    engine::Form2 &form = session.form();
    const engine::FormState &F = form.state();
    auto *client = new QWidget(this);
    setCentralWidget(client);

    QFont font(F.UiFontName);
    setFont(font);
    Caption5 = new QLabel(F.AppCaptions[5], client);
    Caption5->move(Px(120), Px(120));
    Caption5->adjustSize();

    List1 = new controls::ListPlus(client);
    List1->setGeometry(Px(120), Px(360), Px(8295), Px(2055));
    List1->setBackGroundColor(0xFFFFFF);
    List1->setForeColor(0);
    List1->setBorderType(2);
    // An empty results font name falls back to the UI font.
    List1->setFontName(F.ResultsFontName.isEmpty() ? F.UiFontName : F.ResultsFontName);
    List1->setFontCharSet(qint16(F.UiCharset));
    List1->setFontItalic(F.ResultsFontItalic);
    // Only a setting of 1 turns on multiple selection.
    List1->setMSelect(F.ResultsMultiSelect == 1 ? 1 : 0);
    List1->NameButton(0, F.AppCaptions[4]);
    connect(List1, &controls::ListPlus::Click, this, [this] { List1_Click(); });

    StatusLine = new QLabel(client);
    StatusLine->setFont(font);

    Command1 = new QPushButton(F.AppCaptions[16], client);
    QFont bold = font;
    bold.setBold(true);
    Command1->setFont(bold);
    Command1->setGeometry(Px(7380), Px(2490), Px(1005), Px(285));
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    Searchmenu = menuBar()->addMenu(F.AppCaptions[43]);
    // The menu items take their text from the record page's own actions; a missing action gives an
    // empty text.
    FindMenu = Searchmenu->addAction(form.finden[0] ? form.finden[0]->text() : QString());
    PrintSearch = Searchmenu->addAction(form.Printingit ? form.Printingit->text() : QString());
    Erts = Searchmenu->addSeparator();
    ExportRes = Searchmenu->addAction(form.Exporting ? form.Exporting->text() : QString());
    Secter = Searchmenu->addSeparator();
    connect(FindMenu, &QAction::triggered, this, [this] { FindMenu_Click(); });
    connect(PrintSearch, &QAction::triggered, this, [this] { PrintSearch_Click(); });
    connect(ExportRes, &QAction::triggered, this, [this] { ExportRes_Click(); });
    PrintSearch->setVisible(F.ResultsPrintOn != 0);
    ExportRes->setVisible(F.ResultsExportOn != 0);
    // One item per report, up to ReportCount and no more than Reports holds, each passing its
    // index. The separator before them shows only when there is one.
    for (int i = 0; i < F.ReportCount && size_t(i) < F.Reports.size(); ++i) {
        QAction *item = Searchmenu->addAction(F.Reports[size_t(i)].Name);
        connect(item, &QAction::triggered, this, [this, i] { SearchReport_Click(i); });
        SearchReport.push_back(item);
    }
    Secter->setVisible(!SearchReport.empty());

    setWindowTitle(F.AppCaptions[7]);
    setMinimumSize(Px(MinWidth), Px(MinHeight));
    LoadSettings();
}

Form3::~Form3()
{
    m_session.ReleaseFindDialog(this);
}

void Form3::LoadSettings()
{
    engine::Form2 &form = m_session.form();
    const QString app = form.tables().AppTitle;
    const QString name = form.state().AppName;
    // Without a primary screen, a 1024 by 768 screen is used for centring.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                          : QRect(0, 0, 1024, 768);
    const double tpp = platform::TwipsPerPixel();
    // A stored value that isn't an integer gives the fallback.
    auto setting = [&](const char *key, int fallback) {
        bool ok = false;
        const int v = platform::GetSetting(app, QStringLiteral("Settings"), name + QLatin1String(key), fallback)
                          .toString()
                          .toInt(&ok);
        return ok ? v : fallback;
    };
    // The default centres the laid-out size. A 1920-pixel screen at 15 twips per pixel gives
    // (28800 - 8520) / 2 = 10140.
    const int left = setting("SearchLeft", int((screen.width() * tpp - LaidOutWidth) / 2));
    const int top = setting("SearchTop", int((screen.height() * tpp - LaidOutHeight) / 2));
    const int width = setting("SearchWidth", 8415);
    const int height = setting("SearchHeight", 3345);
    move(Px(left), Px(top));
    // A stored size never shrinks the window below its minimum.
    resize(std::max(Px(width), Px(MinWidth)), std::max(Px(height), Px(MinHeight)));
}

void Form3::PlaceStatus(const QString &text)
{
    StatusLine->setText(text);
    StatusLine->adjustSize();
    // The status line sits 50 twips below the list's bottom edge.
    StatusLine->move(Px(120), List1->geometry().bottom() + 1 + Px(50));
}

void Form3::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A real change of size clears the status line. The first resize, whose old size is invalid,
    // keeps it.
    if (event->oldSize().isValid() && event->oldSize() != event->size())
        StatusLine->clear();
    const QWidget *client = centralWidget();
    // The list leaves 200 twips of width and 700 of height, and is never under 20 pixels. The
    // button sits 1100 twips from the right edge.
    List1->resize(std::max(20, client->width() - Px(200)), std::max(20, client->height() - Px(700)));
    Command1->move(client->width() - Px(1100), List1->geometry().bottom() + 1 + Px(20));
    StatusLine->move(Px(120), List1->geometry().bottom() + 1 + Px(50));
}

void Form3::closeEvent(QCloseEvent *event)
{
    engine::Form2 &form = m_session.form();
    // Closing stops any search still running.
    m_session.state().StopFlag = 1;
    // Only a normal window's place is saved, in twips, so a minimised or maximised one never
    // becomes the next default.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        const QString app = form.tables().AppTitle;
        const QString name = form.state().AppName;
        const double tpp = platform::TwipsPerPixel();
        auto save = [&](const char *key, int pixels) {
            platform::SaveSetting(app, QStringLiteral("Settings"), name + QLatin1String(key),
                                  QString::number(qRound(pixels * tpp)));
        };
        save("SearchLeft", x());
        save("SearchTop", y());
        save("SearchWidth", width());
        save("SearchHeight", height());
    }
    m_closed = true;
    event->accept();
    // A window whose search still runs goes when the search has returned.
    if (!m_searching)
        deleteLater();
}

void Form3::Command1_Click()
{
    // Stops the search and gives back the cursor and the list. With no hits the window then hides.
    m_session.state().StopFlag = 1;
    Command1->hide();
    unsetCursor();
    List1->setEnabled(true);
    if (HitCount == 0)
        hide();
}

void Form3::List1_Click()
{
    engine::Form2 &form = m_session.form();
    recordstore::RecordStore *store = form.recordStore();
    if (!store)
        return;
    // As a move of the main window: the box being typed into is left, so
    // that its entry neither goes on into the record shown next nor is
    // checked again there.
    if (!form.LeaveRecord())
        return;
    // The row's record number; below 1, or the record already shown, does nothing.
    const int r = List1->GetArrayItem();
    if (r < 1 || r == store->state().CurrentRecord)
        return;
    form.Text1->setText(QString::number(r));
    store->state().CurrentRecord = r;
    // Pending events run after the record number changes and before the record loads; the window
    // then takes back the focus.
    QCoreApplication::processEvents();
    store->LoadRecord();
    activateWindow();
}

void Form3::FindMenu_Click()
{
    m_session.RefineFind(*this);
}

void Form3::Narrow(const QString &text)
{
    const engine::FormState &F = m_session.form().state();
    StatusLine->clear();
    // The text is compared in upper case. The number of rows left is placed between captions 47
    // and 48.
    const int kept = List1->RemoveText(text.toUpper());
    PlaceStatus(NarrowedLine(F.AppCaptions[47], kept, F.AppCaptions[48]));
}

void Form3::ImportReport()
{
    // Copies the list's hits into the session's HitRecordList, which export and reports read.
    List1->ImportReport(m_session.state().HitRecordList);
}

std::vector<int> Form3::RecordsToPrint(bool multiSelect) const
{
    std::vector<int> records;
    // Rows 0 to ListCount inclusive are read, and a record number of 0 or less is skipped.
    // Selected rows are used under multiple selection; when none is selected, or selection is off,
    // every row's record is.
    const int last = List1->ListCount().toInt();
    if (multiSelect)
        for (int row = 0; row <= last; ++row)
            if (const qint32 r = List1->PrintSelection(row); r > 0)
                records.push_back(r);
    if (records.empty())
        for (int row = 0; row <= last; ++row)
            if (const qint32 r = List1->GetContentNo(row); r > 0)
                records.push_back(r);
    return records;
}

void Form3::PrintSearch_Click()
{
    if (m_session.PrintHits)
        m_session.PrintHits(*this);
}

void Form3::ExportRes_Click()
{
    // ExportHitsOnly is -1 only while the export runs, so it sees just the hits.
    m_session.state().ExportHitsOnly = -1;
    ImportReport();
    if (m_session.form().RunExport)
        m_session.form().RunExport(&m_session.state().HitRecordList);
    m_session.state().ExportHitsOnly = 0;
}

void Form3::SearchReport_Click(int index)
{
    engine::Form2 &form = m_session.form();
    engine::entry::SaveIfChanged(form);
    // SelectedHits starts with one 0 ahead of the selected records. Scope 3 (hits) becomes 4
    // (selected hits) when any row is selected.
    m_session.state().SelectedHits = {0};
    m_session.state().ReportScope = 3;
    const int last = List1->ListCount().toInt();
    for (int row = 0; row <= last; ++row) {
        const qint32 r = List1->PrintSelection(row);
        if (r > 0) {
            m_session.state().ReportScope = 4;
            m_session.state().SelectedHits.push_back(r);
        }
    }
    ImportReport();
    if (m_session.RunReport)
        m_session.RunReport(index);
}

} // namespace search
