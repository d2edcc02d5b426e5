/*
 * Turns start-up errors into reactions. StartupErrors::Step runs one step and catches a
 * platform::RuntimeError or std::bad_alloc, then hands its number to Handle. Handle either passes
 * the step over, shows a message, or reports the failure, and in that last case Step throws
 * StartupEnded. ReportStartupFailure puts the text and number in a message box and sends the
 * detail line to the one sink held by DetailSink, which InstallStartupDetailSink swaps.
 */
#include "engine/startup/StartupErrors.h"

#include "platform/MsgBox.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

// Shown where the definition's own messages cannot be read.
const char *const FixedFailureText = "This application cannot start. Error ";

// One sink for the whole process; it starts empty, and empty means standard error.
StartupDetailSink &DetailSink()
{
    static StartupDetailSink sink;
    return sink;
}

constexpr int MessageFontRefused = 17;
constexpr int MessageOutOfMemory = 2;

} // namespace

void ReportStartupFailure(const QString &failureText, int number, const QString &detail, const QString &title)
{
    if (!detail.isEmpty()) {
        // For number 321 with detail "x" the line reads "Start-up error 321: x", and it goes out
        // only when a detail was given.
        const QString line = QStringLiteral("Start-up error %1: %2").arg(number).arg(detail);
        if (DetailSink())
            DetailSink()(line);
        else
            std::fputs(qUtf8Printable(line + u'\n'), stderr);
    }
    // The number follows the text directly, with no space added by this code.
    const QString text = failureText.isEmpty() ? QString::fromLatin1(FixedFailureText) : failureText;
    platform::MsgBox(text + QString::number(number), platform::vbOKOnly, title);
}

StartupDetailSink InstallStartupDetailSink(StartupDetailSink sink)
{
    return std::exchange(DetailSink(), std::move(sink));
}

StartupErrors::Reaction StartupErrors::Handle(int number, const QString &detail)
{
    switch (number) {
    case platform::ErrPropertyCannotBeSet:
    case platform::ErrFileNotFound:
    case platform::ErrCannotCreateObject:
    case platform::ErrDiskNotReady:
    case platform::ErrBadFileName:
        return Reaction::PassOver;
    case platform::ErrInvalidPropertyValue:
        // Message 17 is shown once per font name, so the same name refused again is passed over
        // silently. Every '*' in the message becomes the name in single quotes.
        if (m_lastFontRead != m_lastFontReported) {
            QString text = m_messages[MessageFontRefused];
            text.replace(u'*', u'\'' + m_lastFontRead + u'\'');
            Show(text);
            m_lastFontReported = m_lastFontRead;
        }
        return Reaction::PassOver;
    case platform::ErrOutOfMemory:
        Show(m_messages[MessageOutOfMemory]);
        return Reaction::End;
    default:
        ReportStartupFailure(m_messages[StartupFailureMessage], number, detail, m_title);
        return Reaction::End;
    }
}

bool StartupErrors::Step(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const platform::RuntimeError &e) {
        if (Handle(e.number(), e.detail()) == Reaction::End)
            throw StartupEnded();
        return false;
    } catch (const std::bad_alloc &) {
        Handle(platform::ErrOutOfMemory);
        throw StartupEnded();
    }
}

void StartupErrors::Show(const QString &text) const
{
    platform::MsgBox(text, platform::vbOKOnly, m_title);
}

} // namespace engine
