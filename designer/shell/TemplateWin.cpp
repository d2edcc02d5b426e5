/*
 * Shows the example designs of a folder in a small tool window and keeps its screen place in the
 * settings between runs. The constructor builds the list and calls Form_Load, which lists the
 * "*.vmf" files by name and moves the window to the stored place; a click passes the chosen file's
 * path to OpenExample; closing calls Form_Unload, which stores the place, before the window
 * deletes itself.
 */
#include "designer/shell/TemplateWin.h"

#include "platform/Rounding.h"
#include "platform/Settings.h"
#include "platform/Units.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QListWidget>
#include <QVBoxLayout>

namespace designer::shell {

namespace {

// Stored under this application name and section, not the designer's.
const QString PlaceApp = QStringLiteral("VK");
const QString PlaceSection = QStringLiteral("Settings");
const QString LeftKey = QStringLiteral("XTempWindow");
const QString TopKey = QStringLiteral("YTempWindow");

// Reads a stored coordinate in twips; text that is not a number, not finite or 1e7 or more in size
// gives the fallback, so the int cast stays in range. A stored "2300.5" rounds half to even to
// 2300.
int StoredTwips(const QString &key, int fallback)
{
    bool ok = false;
    const double twips = platform::GetSetting(PlaceApp, PlaceSection, key, fallback).toString().toDouble(&ok);
    return ok && std::isfinite(twips) && std::fabs(twips) < 1e7 ? int(platform::RoundHalfEven(twips)) : fallback;
}

} // namespace

QString ExamplesFolder(const QString &programFolder)
{
    const QDir program(programFolder);
    const QString exact = program.filePath(QStringLiteral("Examples"));
    if (QFileInfo(exact).isDir())
        return exact;
    // When no folder has the exact name, the first entry equal to "Examples" apart from case is
    // taken, e.g. "examples"; with none, the exact path is returned even though it does not exist.
    for (const QString &name : program.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name.compare(QLatin1String("Examples"), Qt::CaseInsensitive) == 0)
            return program.filePath(name);
    return exact;
}

TemplateWin::TemplateWin(QString examplesFolder, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_folder(std::move(examplesFolder))
{
    setObjectName(QStringLiteral("TemplateWin"));
    // Closing destroys the window, so its place has to be saved in closeEvent before that happens.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("TemplateFile"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    m_list->setFont(font);
    layout->addWidget(m_list);
    resize(platform::TwipsToPixelsRounded(2925), platform::TwipsToPixelsRounded(5700));
    connect(m_list, &QListWidget::itemClicked, this, &TemplateWin::TemplateFile_Click);
    Form_Load();
}

TemplateWin::~TemplateWin() = default;

void TemplateWin::Form_Load()
{
    // A missing folder gives an empty list.
    const QStringList files = QDir(m_folder).entryList({QStringLiteral("*.vmf")}, QDir::Files, QDir::Name);
    m_list->addItems(files);
    move(platform::TwipsToPixelsRounded(StoredTwips(LeftKey, DefaultLeft)),
         platform::TwipsToPixelsRounded(StoredTwips(TopKey, DefaultTop)));
}

void TemplateWin::TemplateFile_Click(QListWidgetItem *item)
{
    // The disabled list also turns away a click that arrives while an example is still being
    // opened.
    if (!item || !m_list->isEnabled() || (MayLeaveDesign && !MayLeaveDesign()))
        return;
    // No second example while the first is read.
    m_list->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (OpenExample)
        OpenExample(QDir(m_folder).filePath(item->text()));
    QApplication::restoreOverrideCursor();
    m_list->setEnabled(true);
}

void TemplateWin::Form_Unload()
{
    const QPoint place = pos();
    platform::SaveSetting(PlaceApp, PlaceSection, LeftKey,
                          QString::number(int(platform::RoundHalfEven(platform::PixelsToTwips(place.x())))));
    platform::SaveSetting(PlaceApp, PlaceSection, TopKey,
                          QString::number(int(platform::RoundHalfEven(platform::PixelsToTwips(place.y())))));
}

void TemplateWin::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

} // namespace designer::shell
