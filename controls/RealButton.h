#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace controls {

// A transparent three-dimensional frame that lies round a toolbar picture
// and makes it look like a button: raised while the pointer is over it,
// sunken while it is pressed. It takes no input; its host moves and shows
// it. Pressing also shows the window's pressed-button picture, when the
// window has one.
class RealButton : public QWidget {
    Q_OBJECT

public:
    explicit RealButton(QWidget *parent = nullptr);

    // The window's pressed-button picture (none by default).
    // The pressed-button picture lies over the toolbar image it presses, so
    // it lets the pointer through to that image, as the edges do.
    void setDownMask(QWidget *downMask)
    {
        m_downMask = downMask;
        if (downMask)
            downMask->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // 1: sunken, and the pressed-button picture shown; any other value:
    // raised, and the picture hidden.
    void setBorderButton(qint16 value);

    // The four edges as drawn; transparent elsewhere.
    const QImage &Image() const { return m_layer; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawEdges();

    QPointer<QWidget> m_downMask;
    QColor m_leftTop;
    QColor m_rightBottom;
    QImage m_layer;
};

} // namespace controls
