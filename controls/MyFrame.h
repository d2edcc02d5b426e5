#pragma once

#include "controls/ControlSettings.h"
#include "platform/WinColor.h"

#include <QFont>
#include <QImage>
#include <QWidget>

namespace controls {

// A panel that paints one of twelve border styles, or a captioned group
// frame, onto its fill colour. It takes no input. The record page puts one
// round each field, memo and combo box, three pixels larger on every side;
// printing reads the same frames.
class MyFrame : public QWidget {
    Q_OBJECT

public:
    // Border styles: 0 none, 1 to 5 a solid, dashed, dotted, dash-dot or
    // dash-dot-dot ring, 6 a sunken edge, 7 to 9 shaded triple rings, 10 to
    // 12 double and triple rings, 30 the captioned group frame.
    static constexpr qint32 GroupFrame = 30;

    explicit MyFrame(QWidget *parent = nullptr);

    platform::ColorNumber BorderColor() const { return m_borderColor; }
    void setBorderColor(platform::ColorNumber color);
    platform::ColorNumber Fillcolor() const { return m_fillColor; }
    void setFillcolor(platform::ColorNumber color);
    qint32 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint32 style);
    // The caption's font, used from the next redraw.
    bool FontBold() const { return m_font.bold(); }
    void setFontBold(bool on) { m_font.setBold(on); }
    double FontSize() const { return m_font.pointSizeF(); }
    void setFontSize(double points);
    QString FontName() const { return m_font.family(); }
    void setFontName(const QString &name) { m_font.setFamily(name); }
    bool FontItalic() const { return m_font.italic(); }
    void setFontItalic(bool on) { m_font.setItalic(on); }
    // A caption is kept with one blank after it.
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // The last drawing, and the drawing layer as it is now (the same
    // image: nothing else draws on the layer).
    const QImage &Picture() const { return Image(); }
    const QImage &Image() const;
    // Draws the frame anew with its settings, size and the system's
    // colours as they are now. The pixels are laid down when the frame is
    // painted or its image is read, into the image it has where the size
    // is unchanged: a frame built with several settings and a size, or
    // never shown, costs no drawing.
    void Redraw();

    void ReadSettings(const SettingsBag &bag);
    SettingsBag WriteSettings() const;
    bool SettingsChanged() const { return m_settingsChanged; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // What a drawing depends on, taken when the frame is redrawn.
    struct Look {
        QSize size;
        qint32 style = 0;
        QColor border, fill;
        QColor shadow, darkShadow, light, highlight; // system colours
        QFont font;
        QString caption;
    };
    void render() const;
    static void drawStyle(QImage &im, const Look &look);
    static void drawGroupFrame(QImage &im, const Look &look);

    platform::ColorNumber m_borderColor;
    platform::ColorNumber m_fillColor;
    qint32 m_borderStyle = GroupFrame;
    QFont m_font;
    QString m_caption;
    Look m_look;
    mutable QImage m_layer;
    mutable bool m_pending = false; // m_look is not drawn yet
    bool m_settingsChanged = false;
};

} // namespace controls
