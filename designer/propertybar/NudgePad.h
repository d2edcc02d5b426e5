#pragma once

#include <QLabel>

namespace designer {

// The nudge pad's picture: a circle with eight arrows pointing out from
// its centre. A press reports its button (1 left, 2 right, 4 middle), the
// shift state and the point in twips from the pad's top-left corner.
class NudgePad : public QLabel {
    Q_OBJECT
public:
    explicit NudgePad(QWidget *parent = nullptr);

    // The pad's picture, 56 x 55 pixels.
    static QPixmap Picture();

signals:
    void MouseDown(int button, int shift, float x, float y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace designer
