#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;
class QMenuBar;
class QAction;

namespace platform {
class PrintSurface;
}

namespace engine {

// The picture viewer: a black borderless window with the picture fitted at
// its top-left, a menu bar with Print and Exit, dragged by the mouse
// anywhere on it.
class FullView : public QWidget {
    Q_OBJECT
public:
    explicit FullView(QWidget *owner = nullptr);

    // Sizes the window to the picture's own size and shows it, centred.
    void showPicture(const QImage &picture);
    // Fits the picture into the window below the menu bar.
    void fit();

    void PrintPicture_Click();
    void ExitPic_Click();

    QMenuBar *menuBar;
    QAction *PrintPicture;
    QAction *ExitPic;
    QLabel *rImage;

    // The printer Print uses, with the application's stored settings
    // applied; unset, a printer of the system's defaults.
    std::function<platform::PrintSurface &()> PreparedPrinter;

    float DragStartX = 0;
    float DragStartY = 0;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
};

// Where a picture of the given pixel size stands in a window's inner area
// (width x height below its menu bar): shrunk to the inner width, then to
// the inner height, centred across only after the second shrink.
QRect FitPicture(QSize picture, QSize inner);

} // namespace engine
