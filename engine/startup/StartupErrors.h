#pragma once

#include "platform/RuntimeError.h"

#include <QString>

#include <array>
#include <exception>
#include <functional>

namespace engine {

// Thrown when start-up ends the program; the message has been shown.
struct StartupEnded : std::exception {
    const char *what() const noexcept override { return "start-up ended"; }
};

// The start-up's one error handler. A failing step is passed over, or
// reported, or ends the program, by its run-time error number:
//
//   387, 53, 429, 71, 52   passed over, no message
//   380                    message 17 (the last font name read, once per
//                          name), then passed over
//   7                      message 2, then the program ends
//   any other              message 21 followed by the number, then the
//                          program ends
class StartupErrors {
public:
    enum class Reaction { PassOver, End };

    // messages are AppMessages; they are empty until the definition's
    // header has been read.
    explicit StartupErrors(const std::array<QString, 60> &messages, const QString &title = {})
        : m_messages(messages), m_title(title)
    {
    }

    void setTitle(const QString &title) { m_title = title; }

    // The font name the definition gave most recently.
    void FontNameRead(const QString &name) { m_lastFontRead = name; }

    // Reacts to error number: shows its message, and says whether start-up
    // goes on.
    Reaction Handle(int number);

    // Runs one step (a read, an assignment, a property setting) under the
    // handler: a run-time error passes the step over or ends start-up by
    // throwing StartupEnded. True when the step ran to its end.
    bool Step(const std::function<void()> &step);

private:
    void Show(const QString &text) const;

    const std::array<QString, 60> &m_messages;
    QString m_title;
    QString m_lastFontRead;
    QString m_lastFontReported;
};

} // namespace engine
