#pragma once

#include "platform/Units.h"
#include "platform/WinColor.h"
#include "platform/WinInput.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace controls {

// The page tab of the five-page record form: a trapezoid with slanted
// sides, wider at its top edge, with the page's name in the middle. The
// designer's tab has an editable caption (a borderless text box) and keeps
// its layout at the pixel sizes of a 96-dpi screen; the engine's has a
// plain label and a bold switch.
//
// The caption part's enabled state is the tab's Enabled: while it is off,
// clicks on the caption reach the tab and raise Click; while it is on, the
// designer's caption takes the caret instead.
class TabButton : public QWidget {
    Q_OBJECT
public:
    enum class Variant { Designer, Engine };

    // Stored settings and their defaults.
    static inline const QString DefaultCaption = QStringLiteral("Page 1");
    static constexpr platform::ColorNumber DefaultBackColor = platform::SystemColor(platform::ButtonFaceColor);
    static inline const QString DefaultFontName = QStringLiteral("Arial");
    static constexpr qint16 DefaultFontChar = 0;
    static constexpr float DefaultFontSize = 8;

    explicit TabButton(Variant variant = Variant::Designer, QWidget *parent = nullptr);
    explicit TabButton(QWidget *parent) : TabButton(Variant::Designer, parent) {}

    Variant variant() const { return m_variant; }

    QString Caption() const { return m_Caption; }
    void setCaption(const QString &caption);
    // The face colour: the caption's back colour and the slanted sides.
    platform::ColorNumber BackColor() const { return m_BackColor; }
    void setBackColor(platform::ColorNumber color);
    // A family the system does not have leaves the font as it was; the
    // designer's tab then hands its current font name to the Fonttext hook
    // and says so in a message box. Lookups given answer for a run of
    // settings during which the installed fonts stay as they are.
    QString FontName() const { return m_FontName; }
    void setFontName(const QString &name, platform::FontFamilyLookups *lookups = nullptr);
    // The caption font's character set: kept, it picks no face here.
    qint16 FontChar() const { return m_FontChar; }
    void setFontChar(qint16 charset);
    float FontSize() const { return m_FontSize; }
    void setFontSize(float points);
    bool FontBold() const { return m_FontBold; }
    void setFontBold(bool bold);
    // The caption part's enabled state (not the widget's).
    bool Enabled() const { return m_Enabled; }
    void setEnabled(bool enabled);

    // The font box of the designer's settings dialog: told the tab's
    // current font name when a requested one cannot be set.
    void setFonttextHook(std::function<void(const QString &)> hook) { m_Fonttext = std::move(hook); }

    void ReadSettings(const QVariantMap &store);
    QVariantMap WriteSettings() const;

    // The caption part.
    QWidget *Label1() const;

signals:
    // A click on the tab's own surface (outside an enabled caption part).
    void Click();
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void PropertyChanged(const QString &key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Design positions are twips; the designer's tab scales them to keep
    // the 96-dpi layout.
    double px(double twips) const { return platform::TwipsToPixels(twips) * scaleFactor(); }
    double scaleFactor() const;
    void ApplyScale();
    void LayoutPieces();
    void ApplyFont();
    void ApplyColors();
    void ApplyCaptionEnabled();
    void markChanged(const char *key) { emit PropertyChanged(QString::fromLatin1(key)); }

    const Variant m_variant;
    QString m_Caption = DefaultCaption;
    platform::ColorNumber m_BackColor = DefaultBackColor;
    QString m_FontName = DefaultFontName;
    qint16 m_FontChar = DefaultFontChar;
    float m_FontSize = DefaultFontSize;
    bool m_FontBold = false;
    bool m_Enabled = false;
    std::function<void(const QString &)> m_Fonttext;

    QLineEdit *m_edit = nullptr; // designer
    QLabel *m_label = nullptr;   // engine
    bool m_pressed = false;
    QSize m_scaledSize; // the size this tab set itself, which it does not scale again
};

} // namespace controls
