/*
 * Shows one picture in a black frameless tool window that has a Print and Exit menu bar.
 * showPicture stores the picture, sizes and centres the window, and calls fit. fit lays the menu
 * bar along the top and places the picture label in the area below it. fit runs again each time
 * the window is activated. A left-button drag anywhere moves the window, because the label passes
 * mouse events through. Print draws the stored picture on the surface PreparedPrinter returns, or
 * on a printer made for that one call.
 */
#include "engine/recordpage/FullView.h"

#include "engine/pdfmail/JpegPicture.h"
#include "platform/MsgBox.h"
#include "platform/Printer.h"
#include "platform/RuntimeError.h"
#include "platform/Units.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

#include <memory>

namespace engine {

QRect FitPicture(QSize picture, QSize inner)
{
    return FittedPictureRect(picture, inner);
}

FullView::FullView(QWidget *owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    menuBar = new QMenuBar(this);
    // The menu keeps the system's colours, readable over the black window.
    QPalette system = QApplication::palette(menuBar);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText})
        system.setColor(role, system.color(role)); // set, not taken from the window
    menuBar->setPalette(system);
    menuBar->setAutoFillBackground(true);
    PrintPicture = menuBar->addAction(tr("Print"));
    ExitPic = menuBar->addAction(tr("Exit"));
    connect(PrintPicture, &QAction::triggered, this, &FullView::PrintPicture_Click);
    connect(ExitPic, &QAction::triggered, this, &FullView::ExitPic_Click);

    rImage = new QLabel(this);
    // The label stretches its pixmap to whatever geometry fit gives it, so the fitted rectangle
    // alone sets the drawn size.
    rImage->setScaledContents(true);
    // The mouse acts on the window; the picture is drawn as it is, not
    // greyed as a disabled control would be.
    rImage->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FullView::showPicture(const QImage &picture)
{
    m_picture = picture;
    rImage->setPixmap(QPixmap::fromImage(picture));
    // The picture's own size, as far as the screen shows it; fitting then
    // shrinks a larger picture with its proportions kept.
    QSize size = picture.size().expandedTo(QSize(1, 1));
    // A picture larger than the available screen area is limited to that area: 3000x2000 on a
    // 1920x1040 area gives a 1920x1040 window. Without a primary screen the picture's own size
    // stands and the window is not moved.
    QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    show();
    fit();
}

void FullView::fit()
{
    rImage->hide();
    // The picture area starts below the menu bar's preferred height. FitPicture gets the window
    // minus that strip, and its rectangle is moved down by the same amount.
    const int bar = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), bar);
    const QRect place = FitPicture(m_picture.size(), QSize(width(), height() - bar));
    rImage->setGeometry(place.translated(0, bar));
    rImage->show();
}

bool FullView::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        fit();
    return QWidget::event(event);
}

void FullView::mousePressEvent(QMouseEvent *event)
{
    // Positions are in window coordinates. Moving the window by the pointer's offset from this
    // point keeps the pressed spot under the pointer.
    DragStartX = float(event->position().x());
    DragStartY = float(event->position().y());
}

void FullView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::LeftButton)
        return;
    QCoreApplication::processEvents();
    move(x() + qRound(event->position().x() - DragStartX), y() + qRound(event->position().y() - DragStartY));
}

void FullView::PrintPicture_Click()
{
    if (m_picture.isNull())
        return;
    std::unique_ptr<platform::Printer> own;
    if (!PreparedPrinter)
        own = std::make_unique<platform::Printer>();
    platform::PrintSurface &printer = PreparedPrinter ? PreparedPrinter() : *own;
    const double width = platform::PixelsToTwips(m_picture.width());
    const double height = platform::PixelsToTwips(m_picture.height());
    const double printable = printer.ScaleWidth();
    bool printed = false;
    try {
        if (printable >= width) {
            printer.PaintPicture(m_picture, 0, 0, width, height);
        } else {
            // Only a picture wider than the printable width is scaled, with both sides scaled by
            // one ratio. A printable width of 7200 twips for a picture 14400 twips wide gives 0.5,
            // which halves both width and height.
            const double ratio = printable / width;
            printer.PaintPicture(m_picture, 0, 0, ratio * width, ratio * height);
        }
        printed = printer.EndDoc();
    } catch (const platform::RuntimeError &) {
        // A runtime error abandons the document and printed stays false. The message below
        // therefore covers both a thrown error and an EndDoc that returns false.
        printer.KillDoc();
    }
    if (!printed)
        platform::MsgBox(tr("The picture could not be printed."), platform::vbExclamation);
}

void FullView::ExitPic_Click()
{
    close();
}

} // namespace engine
