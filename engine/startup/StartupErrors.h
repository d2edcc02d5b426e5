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

// The error number of an application definition that is missing, cut
// short or damaged.
constexpr int ErrDefinitionDamaged = 321;

// The entry of the application's messages that starts its start-up
// failure text.
constexpr int StartupFailureMessage = 21;

// Reports a failure that ends start-up: the message that starts the
// application's failure text (its messages' entry 21; a fixed English text
// when the messages could not be read) followed directly by the error
// number, in a message box; and the technical detail (what was damaged,
// and where) on standard error, for whoever looks into it.
void ReportStartupFailure(const QString &failureText, int number, const QString &detail,
                          const QString &title = {});

// Where the detail lines go: standard error, unless a test installs a sink
// of its own. Returns the sink installed before (empty for standard error).
using StartupDetailSink = std::function<void(const QString &line)>;
StartupDetailSink InstallStartupDetailSink(StartupDetailSink sink);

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
    // goes on. detail goes to standard error when the error ends start-up.
    Reaction Handle(int number, const QString &detail = {});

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
