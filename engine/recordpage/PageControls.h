#pragma once

#include "platform/WinColor.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRectF>
#include <QWidget>

namespace engine {

// Places and sizes of the record page's objects are twips of the page; a
// control keeps the twips it was given, so that printing and the exports
// read them back unrounded, and shows itself at the nearest pixels.
void SetTwipsRect(QWidget *w, const QRectF &twips);
QRectF TwipsRect(const QWidget *w);
void SetTwipsPos(QWidget *w, double left, double top);
void SetTwipsSize(QWidget *w, double width, double height);

// The name (Tag) of a control that has no member for it: the Combo Boxes.
void SetObjectTag(QWidget *w, const QString &tag);
QString ObjectTag(const QWidget *w);

// Colours by colour number (system colours follow the palette).
void ApplyBackColor(QWidget *w, platform::ColorNumber color);
void ApplyForeColor(QWidget *w, platform::ColorNumber color);

// A line between two points in twips of its container; it takes no input.
class LineControl : public QWidget {
    Q_OBJECT
public:
    explicit LineControl(QWidget *parent = nullptr);
    static LineControl *CloneOf(const LineControl &templ);

    void setPoints(double x1, double y1, double x2, double y2);
    double X1() const { return m_x1; }
    double Y1() const { return m_y1; }
    double X2() const { return m_x2; }
    double Y2() const { return m_y2; }
    platform::ColorNumber BorderColor() const { return m_color; }
    void setBorderColor(platform::ColorNumber color);
    int BorderWidth() const { return m_width; }
    void setBorderWidth(int pixels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    platform::ColorNumber m_color = 0;
    int m_width = 1;
};

// A filled shape: rectangle, square, oval, circle, rounded rectangle or
// rounded square, with an opaque back, a fill pattern and a border.
class ShapeControl : public QWidget {
    Q_OBJECT
public:
    enum Kind : int { Rectangle, Square, Oval, Circle, RoundedRectangle, RoundedSquare };

    explicit ShapeControl(QWidget *parent = nullptr);
    static ShapeControl *CloneOf(const ShapeControl &templ);

    int Shape = Rectangle;
    platform::ColorNumber BackColor = 0xFFFFFF;
    platform::ColorNumber BorderColor = 0;
    platform::ColorNumber FillColor = 0;
    int BorderWidth = 1;  // pixels
    int FillStyle = 1;    // 0 solid, 1 none, 2 to 7 line patterns
    int BorderStyle = 1;  // 0 none, 1 solid, 2 to 5 broken, 6 inside solid
    bool BackOpaque = true;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF shapeRect() const;
};

// A picture: drawn at its own size from the top-left corner, or stretched
// to the box; with an optional single border.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget *parent = nullptr);
    static ImageControl *CloneOf(const ImageControl &templ);

    const QImage &Picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    bool Stretch = false;
    int BorderStyle = 0; // 0 none, 1 single line
    int Appearance = 0;  // 0 flat, 1 three-dimensional

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

// A label of the record page: sizes itself to its caption, shows "&" as
// itself and has a transparent back.
class LabelControl : public QLabel {
    Q_OBJECT
public:
    explicit LabelControl(QWidget *parent = nullptr);
    static LabelControl *CloneOf(const LabelControl &templ);

    QString Tag;
    platform::ColorNumber ForeColor() const { return m_foreColor; }
    void setForeColor(platform::ColorNumber color);
    void setCaption(const QString &caption);
    QString Caption() const { return text(); }
    // 0 left, 1 right, 2 centred.
    void setAlignment(int alignment);
    int Alignment() const;

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    platform::ColorNumber m_foreColor = 0;
};

// The one-line text box of a Field Box.
class TextBoxControl : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBoxControl(QWidget *parent = nullptr);
    static TextBoxControl *CloneOf(const TextBoxControl &templ);

    QString Tag;
    // 0 sets no limit.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    platform::ColorNumber BackColor() const { return m_backColor; }
    void setBackColor(platform::ColorNumber color);
    platform::ColorNumber ForeColor() const { return m_foreColor; }
    void setForeColor(platform::ColorNumber color);
    // The base palette with the text and back colours set; boxes alike
    // share one.
    static QPalette ColoredPalette(QPalette base, platform::ColorNumber foreColor, platform::ColorNumber backColor);
    // A box's font and colours: palette is ColoredPalette's of the two.
    struct Look {
        QFont font;
        QPalette palette;
        platform::ColorNumber foreColor = 0;
        platform::ColorNumber backColor = 0xFFFFFF;
    };
    // A copy of templ that takes the look given at once, in place of the
    // template's font and palette: every font or palette change re-polishes
    // the box and lays its text out anew.
    static TextBoxControl *CloneWithLook(const TextBoxControl &templ, const Look &look);
    // 0 none, 1 single line; Appearance 1 draws the single line sunken.
    void setBorder(int borderStyle, int appearance);
    // 0 left, 1 right, 2 centred.
    void setTextAlignment(int alignment);

private:
    int m_maxLength = 0;
    platform::ColorNumber m_backColor = 0xFFFFFF;
    platform::ColorNumber m_foreColor = 0;
};

// The multi-line text box of a Memo Box.
class MemoControl : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoControl(QWidget *parent = nullptr);
    static MemoControl *CloneOf(const MemoControl &templ);

    QString Tag;
    int MaxLength = 0; // also its width in the record
    platform::ColorNumber BackColor() const { return m_backColor; }
    void setBackColor(platform::ColorNumber color);
    platform::ColorNumber ForeColor() const { return m_foreColor; }
    void setForeColor(platform::ColorNumber color);
    void setBorder(int borderStyle, int appearance);
    // Both scroll bars and no wrapping, or the vertical one and wrapping.
    void setBothScrollBars(bool both);
    bool BothScrollBars() const;

private:
    platform::ColorNumber m_backColor = 0xFFFFFF;
    platform::ColorNumber m_foreColor = 0;
};

// A record-page button: a push button with a caption, colours and an
// optional picture, shown the same while pressed.
class ButtonControl : public QPushButton {
    Q_OBJECT
public:
    explicit ButtonControl(QWidget *parent = nullptr);
    static ButtonControl *CloneOf(const ButtonControl &templ);

    QString Tag;
    platform::ColorNumber BackColor() const { return m_backColor; }
    void setBackColor(platform::ColorNumber color);
    platform::ColorNumber ForeColor() const { return m_foreColor; }
    void setForeColor(platform::ColorNumber color);
    const QImage &Picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    // The picture shown while the button is pressed or disabled.
    const QImage &DownPicture() const { return m_downPicture; }
    void setDownPicture(const QImage &picture) { m_downPicture = picture; }

private:
    platform::ColorNumber m_backColor = platform::SystemColor(platform::ButtonFaceColor);
    platform::ColorNumber m_foreColor = platform::SystemColor(platform::ButtonTextColor);
    QImage m_picture;
    QImage m_downPicture;
};

} // namespace engine
