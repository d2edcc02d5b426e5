#pragma once

#include <QHash>
#include <QObject>
#include <QSet>

class QKeyEvent;
class QWidget;

namespace platform {

// While one lives, a dialog takes as the user's answer only keys pressed
// while it is drawn. The key whose handler raised it, keys typed on before
// it showed and the repeats of a key held down are kept from it: a held
// Space or Enter would press its button unseen. The window system sends a
// repeat as a release and a press at the same moment and often does not
// mark it as one, so a press made at the moment of the key's last release
// is taken for a repeat.
class AnswerKeys : public QObject {
public:
    explicit AnswerKeys(QWidget &dialog);
    ~AnswerKeys() override;
    AnswerKeys(const AnswerKeys &) = delete;
    AnswerKeys &operator=(const AnswerKeys &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ForDialog(const QObject *watched) const;
    bool Taken(const QKeyEvent &key, bool press);

    QWidget &m_dialog;
    bool m_drawn = false;
    QSet<int> m_down;              // keys pressed while the dialog was drawn
    QHash<int, quint64> m_release; // each key's last release, in the events' time
    // The last key event decided: a press comes as an override and a press,
    // each to the window and then to the focused control, and all of them
    // share one decision.
    bool m_lastPress = false;
    int m_lastKey = 0;
    quint64 m_lastTime = 0;
    bool m_lastTaken = false;
    bool m_decided = false;
};

} // namespace platform
