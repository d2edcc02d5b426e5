#pragma once

#include "controls/InnerCombo.h"
#include "platform/WinColor.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class QAbstractItemView;
class QLineEdit;

namespace controls {

// A drop-down combo box (the inner box ComboBx) on a surface of its own,
// which adds three border looks, letter-case rules and type-ahead for
// typed text, and a limit on the text's length. The inner box's keys and
// changes, and the mouse on the surface, reach the host as signals; key
// and mouse arguments go by reference (connect directly), so a host can
// change or cancel a key before the control acts on it.
//
// The engine's variant raises no mouse signals, raises Click after a pick
// from the list, and keeps its size when the font size changes.
class ComboBorder : public QWidget {
    Q_OBJECT
public:
    enum class Variant { Designer, Engine };
    enum Letters : qint16 { AsTyped = 0, Upper = 1, Proper = 2, Lower = 3, TypeAhead = 4 };

    // Stored settings and their defaults.
    static constexpr platform::ColorNumber DefaultBackColor = platform::SystemColor(platform::WindowBackgroundColor);
    static constexpr platform::ColorNumber DefaultForeColor = platform::SystemColor(platform::WindowTextColor);
    static inline const QString DefaultFontName = QStringLiteral("Arial");
    static constexpr float DefaultFontSize = 9;

    // A new control is as one loaded from an empty store: the inner box
    // enabled, its list one empty item, which is selected.
    explicit ComboBorder(Variant variant = Variant::Designer, QWidget *parent = nullptr);
    explicit ComboBorder(QWidget *parent) : ComboBorder(Variant::Designer, parent) {}
    ~ComboBorder() override;

    Variant variant() const { return m_variant; }
    // A new element of a control array made from its template: the same
    // variant, place, size and stored settings (what is set at run time,
    // such as TextCase and MaxLength, is not copied).
    static ComboBorder *CloneOf(const ComboBorder &templ);

    void Clear();
    QString Text() const;
    void setText(const QString &text);
    // The caret position; writing it leaves no selection. A negative
    // position fails with run-time error 380.
    qint32 Selstart() const;
    void setSelstart(qint32 position);
    qint16 MousePointer() const { return m_MousePointer; }
    void setMousePointer(qint16 shape);
    bool FontItalic() const;
    void setFontItalic(bool on);
    platform::ColorNumber BackColor() const { return m_BackColor; }
    void setBackColor(platform::ColorNumber color);
    platform::ColorNumber ForeColor() const { return m_ForeColor; }
    void setForeColor(platform::ColorNumber color);
    // The inner box's enabled state. While it is off, presses on the
    // control reach the surface.
    bool Enabled() const;
    void setEnabled(bool enabled);
    // The whole control's (designer).
    bool Enabled2() const { return !testAttribute(Qt::WA_Disabled); }
    void setEnabled2(bool enabled) { QWidget::setEnabled(enabled); }
    qint16 BackStyle() const { return m_BackStyle; }
    void setBackStyle(qint16 style);
    void Refresh();
    bool FontBold() const;
    void setFontBold(bool on);
    QString FontName() const;
    void setFontName(const QString &name);
    float FontSize() const;
    void setFontSize(float points);
    bool FontStrikethru() const;
    void setFontStrikethru(bool on);
    bool FontUnderline() const;
    void setFontUnderline(bool on);
    // Font properties a host writes together.
    struct BoxFont {
        std::optional<QString> name; // not written when absent
        bool bold = false;
        bool italic = false;
        bool underline = false;
        float points = 0; // 0 or less keeps the size
    };
    // Writes FontName (when given), FontBold, FontItalic, FontUnderline
    // and FontSize, in this order, fitting the inner box to its new font
    // once. The designer's box then lays out as those writes in turn do;
    // the record page's box runs its border layout over the whole font.
    void setBoxFont(const BoxFont &font);
    // Kept for the host; it picks no face here.
    qint16 FontCharSet() const { return m_FontCharSet; }
    void setFontCharSet(qint16 charset) { m_FontCharSet = charset; }
    // The inner box, as a host reaches it.
    InnerCombo *hwnd() const { return m_box; }
    QWidget *hDc() { return this; }
    // An index outside the list fails with run-time error 381.
    qint32 ItemData(qint32 index) const;
    void setItemData(qint32 index, qint32 value);
    bool Locked() const;
    void setLocked(bool locked);
    bool Sorted() const { return false; }
    QString ToolTipText() const;
    void setTipText(const QString &tip);
    void ComboBx_Change() { ChangeHandling(); }
    void AddItem(const QString &item);
    QString List(qint32 index) const;
    void setList(qint32 index, const QString &text);
    qint16 ListCount() const;
    // -1 when the text is no item of the list. Writing selects the item,
    // shows its text and runs the change handling, as a pick does.
    qint16 ListIndex() const;
    void setListIndex(qint16 index);
    // 0 plain, 1 single border, 2 flat; other values are kept without
    // effect. Writing lays the control out.
    qint16 Border() const { return m_Border; }
    void setBorder(qint16 border);
    void UserControl_Resize() { ResizeHandling(); }
    // Not stored: hosts set them at run time; they act on the next keys.
    qint16 TextCase() const { return m_TextCase; }
    void setTextCase(qint16 textCase) { m_TextCase = textCase; }
    qint16 MaxLength() const { return m_MaxLength; }
    void setMaxLength(qint16 length) { m_MaxLength = length; }

    void ReadSettings(const QVariantMap &store);
    QVariantMap WriteSettings() const;

    InnerCombo *ComboBx() const { return m_box; }
    qint32 BaseWidth() const { return m_BaseWidth; }

signals:
    void Click();
    void DblClick();
    void KeyDown(qint16 &KeyCode, qint16 &Shift);
    // After the length test; the control goes on with the KeyAscii the
    // host leaves (0 types nothing).
    void KeyPress(qint16 &KeyAscii);
    // Before the letter case is applied.
    void KeyUp(qint16 &KeyCode, qint16 &Shift);
    // Presses, moves and releases on the surface (designer).
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void Resize();
    // The focus came to or left the inner box from another control (not
    // when its list opens or the window changes).
    void GotFocus();
    void LostFocus();
    // The text changed or an item was picked; raised before the length cut.
    void Change();
    void PropertyChanged(const QString &key);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // A new control that reads its stored settings from settings.
    ComboBorder(Variant variant, QWidget *parent, const QVariantMap &settings);
    QLineEdit *edit() const;
    // Before the list first opens: the list is made and watched.
    void ListOpening();
    bool KeyPressInBox(QKeyEvent *event);
    static void WatchFocus();
    static void FocusMoved(QWidget *now);
    bool Holds(const QWidget *focus) const;
    void KeyReleaseInBox(QKeyEvent *event);
    bool RefusedByLength(int keyAscii) const;
    void TypeAheadFrom(int keyAscii);
    void TypeInstead(int keyAscii);
    void ChangeHandling();
    void OnPicked();
    void SelectItem(int index);
    // The control's height follows the inner box's height as it was when
    // the font name or the border was written.
    void BorderLayout(qint16 border) { BorderLayout(border, boxHeight()); }
    void BorderLayout(qint16 border, int boxHeightThen);
    // The designer's rule when the font size is written.
    void FontSizeLayout();
    void ResizeHandling();
    int boxHeight() const;
    void fitBoxHeight();
    void placeBox(int left, int top, int width);
    void setControlHeight(int height);
    int innerWidth() const { return width() - 2 * frameWidth(); }
    int frameWidth() const { return m_singleBorder ? 1 : 0; }
    void applyBoxFont(const QFont &font);
    void applyColors();
    void checkIndex(qint32 index) const;
    void markChanged(const char *key) { emit PropertyChanged(QString::fromLatin1(key)); }
    template <typename Signal> void raiseMouse(Signal signal, QMouseEvent *event);

    const Variant m_variant;
    InnerCombo *m_box = nullptr;
    QPointer<QAbstractItemView> m_list; // once the list has opened
    platform::ColorNumber m_BackColor = DefaultBackColor;
    platform::ColorNumber m_ForeColor = DefaultForeColor;
    qint16 m_BackStyle = 0;
    qint16 m_Border = 0;
    qint16 m_TextCase = AsTyped;
    qint16 m_MaxLength = 0;
    qint16 m_MousePointer = 0;
    qint16 m_FontCharSet = 0;
    bool m_LayoutBusy = false;
    qint32 m_BaseWidth = 0;
    bool m_singleBorder = false;
    bool m_reading = false;
    // Counts the change handlings, so a pick that did not change the text
    // (and so raised nothing on its own) runs it once.
    quint64 m_changeSerial = 0;
    quint64 m_serialBeforePick = 0;
    bool m_pressedOnSurface = false;
};

} // namespace controls
