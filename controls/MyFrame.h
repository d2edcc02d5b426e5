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

    // The last drawing, and the drawing layer as it is now.
    const QImage &Picture() const { return m_picture; }
    const QImage &Image() const { return m_layer; }
    void Redraw();

    void ReadSettings(const SettingsBag &bag);
    SettingsBag WriteSettings() const;
    bool SettingsChanged() const { return m_settingsChanged; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawStyle(const QColor &border);
    void drawGroupFrame(const QColor &border);

    platform::ColorNumber m_borderColor;
    platform::ColorNumber m_fillColor;
    qint32 m_borderStyle = GroupFrame;
    QFont m_font;
    QString m_caption;
    QImage m_layer;
    QImage m_picture;
    bool m_settingsChanged = false;
};

} // namespace controls
