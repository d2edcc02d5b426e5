#pragma once

#include "platform/WinColor.h"

#include <QImage>
#include <QWidget>

namespace controls {

class CheckSquare;

// The check-box object of a design: one check box (flat or three-
// dimensional) or a row of option circles of which at most one is chosen,
// holding one small number, Value. Positions and mouse coordinates are in
// twips. Nothing is stored with the host's design: hosts write Tip,
// Appearance and Value, in that order, at run time.
class OptionBox : public QWidget {
    Q_OBJECT

public:
    explicit OptionBox(QWidget *parent = nullptr);
    ~OptionBox() override;

    QString Tip() const { return m_tip; }
    void setTip(const QString &tip) { m_tip = tip; } // shown from the next Appearance
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    platform::ColorNumber BackGroundColor() const;

    // 0 flat check box, 1 three-dimensional check box, n from 2 a row of
    // n - 1 option circles. Writing it clears the stored Value.
    quint8 Appearance() const { return m_appearance; }
    void setAppearance(quint8 n);
    // Check box: 0 unchecked, anything else checked (read back as written
    // until the user clicks). Options: 0 none, k the k-th option.
    quint8 Value() const { return m_value; }
    void setValue(quint8 v);
    bool Enabled() const;
    void setEnabled(bool enabled);
    // A printable picture of the control: the option row with the chosen
    // option filled in, or the check box as shown.
    QImage Picture() const;

    bool IsOptionRow() const { return m_appearance >= 2; }
    int CircleCount() const;
    bool DotShown() const { return m_dotShown; }
    int DotLeft() const { return m_dotLeft; } // twips
    QWidget *Check1() const;
    // The option row as drawn, magenta where the host shows through.
    const QImage &Image() const { return m_layer; }

signals:
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class CheckSquare;

    void showCheckBox(int look);
    void drawOptionRow(int circles);
    void placeDot(int v);
    void chooseOptionAt(float x);
    void raiseMouse(void (OptionBox::*signal)(qint16 &, qint16 &, float &, float &), QMouseEvent *event);
    void check1Released(QMouseEvent *event);

    CheckSquare *m_check1 = nullptr;
    QImage m_layer;
    QString m_tip;
    QString m_tag;
    quint8 m_appearance = 0;
    quint8 m_value = 0;
    bool m_appearanceWritten = false;
    bool m_dotShown = false;
    int m_dotLeft = 0; // twips
};

} // namespace controls
