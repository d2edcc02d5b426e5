#pragma once

#include "platform/WinColor.h"

#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include <optional>

namespace controls {

// What the self-painted sliders (the wedge slider and the two scroll bars)
// share: a whole Value between ValueMin and ValueMax with its page and
// small steps, the colour they are drawn in, the stored settings of those,
// the repeat timer that steps while a key or button is held, and the key
// state with the keys that set it. Each slider draws itself and says what
// one step is (DragScroll).
class RangeControl : public QWidget {
    Q_OBJECT
public:
    // Stored settings and their defaults.
    static constexpr platform::ColorNumber DefaultBackColor = 0xFFFFFF;
    static constexpr qint32 DefaultValueMax = 100;
    static constexpr qint32 DefaultValue = 0;
    static constexpr qint32 DefaultValueMin = 0;
    static constexpr qint32 DefaultValueLargeChange = 5;
    static constexpr qint32 DefaultValueSmallChange = 1;

    // Writing the colour redraws the whole control.
    platform::ColorNumber BackColor() const { return m_BackColor; }
    void setBackColor(platform::ColorNumber color);
    qint32 ValueMax() const { return m_ValueMax; }
    void setValueMax(qint32 value);
    qint32 ValueMin() const { return m_ValueMin; }
    void setValueMin(qint32 value);
    qint32 ValueLargeChange() const { return m_ValueLargeChange; }
    void setValueLargeChange(qint32 value);
    qint32 ValueSmallChange() const { return m_ValueSmallChange; }
    void setValueSmallChange(qint32 value);
    qint32 Value() const { return m_Value; }
    // Each slider holds a written value to its range in its own way, moves
    // the thumb and raises Change.
    virtual void setValue(qint32 v) = 0;
    // Enabled is the widget's own; it is stored under "Enabled".

    // The full redraw, then an update on screen.
    void Refresh();
    // One step toward the press point or by the held key.
    virtual void DragScroll() = 0;
    // The repeat timer's tick.
    void Timer1_Timer() { DragScroll(); }

    // Reading draws nothing and raises nothing; the next redraw shows it.
    void ReadSettings(const QVariantMap &store);
    QVariantMap WriteSettings() const;

    // 0 no key held; 1 Page Up, 2 Page Down, 3 a small step toward ValueMin,
    // 4 a small step toward ValueMax.
    qint16 KeyState() const { return m_KeyState; }
    const QTimer &Timer1() const { return m_Timer1; }

signals:
    // After every step, drag move and write of Value, also when the value
    // stays; the host reads Value.
    void Change();
    // A stored setting was written through its property.
    void PropertyChanged(const QString &key);

protected:
    RangeControl(int timerInterval, QWidget *parent);

    // Draws the whole control anew: on a resize, a colour change and
    // Refresh.
    virtual void FullRedraw() = 0;
    // The slider's own stored settings besides the shared ones.
    virtual void ReadOwnSettings(const QVariantMap &) {}
    virtual void WriteOwnSettings(QVariantMap &) const {}
    // What a key does as it goes down: Page Up and Page Down arm the timer
    // for page steps at 100 ms; the arrow keys step once at once and then
    // with the timer. A slider may do otherwise.
    virtual void OnKeyDown(int keyCode);

    // The thumb's place for Value: (Value - ValueMin) / range x span +
    // offset; nothing when the range is empty or the place overflows.
    std::optional<qint16> MapValue(int span, int offset) const;
    // The thumb's length from the page step: half the track's share of one
    // page, for a control extent pixels long; nothing when the range or
    // the page step is empty (the old length stays) or it overflows.
    std::optional<qint16> PagedThumbLength(int extent) const;
    // Value held to min ... max (the upper bound first).
    static qint32 ClampValue(qint64 value, qint32 min, qint32 max);
    static bool FitsInt16(double v);
    // The interval is set only when it changes, and an enabled timer is
    // not restarted, so a key's auto-repeat does not hold the ticks back.
    void setTimerInterval(int ms);
    void enableTimer();
    void disableTimer() { m_Timer1.stop(); }
    void markChanged(const char *key) { emit PropertyChanged(QString::fromLatin1(key)); }
    // The control's own enabled state (not its window's).
    bool ownEnabled() const { return m_ownEnabled; }

    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

    // Properties and state, named as the sliders name them.
    platform::ColorNumber m_BackColor = DefaultBackColor;
    qint32 m_ValueMax = DefaultValueMax;
    qint32 m_Value = DefaultValue;
    qint32 m_ValueMin = DefaultValueMin;
    qint32 m_ValueLargeChange = DefaultValueLargeChange;
    qint32 m_ValueSmallChange = DefaultValueSmallChange;
    qint16 m_KeyState = 0;

private:
    QTimer m_Timer1;
    bool m_ownEnabled = true;
};

} // namespace controls
