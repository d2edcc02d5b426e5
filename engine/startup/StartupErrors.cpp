#include "engine/startup/StartupErrors.h"

#include "platform/MsgBox.h"

namespace engine {

namespace {

constexpr int MessageFontRefused = 17;
constexpr int MessageOutOfMemory = 2;
constexpr int MessageStartupError = 21;

} // namespace

StartupErrors::Reaction StartupErrors::Handle(int number)
{
    switch (number) {
    case platform::ErrPropertyCannotBeSet:
    case platform::ErrFileNotFound:
    case platform::ErrCannotCreateObject:
    case platform::ErrDiskNotReady:
    case platform::ErrBadFileName:
        return Reaction::PassOver;
    case platform::ErrInvalidPropertyValue:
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
        Show(m_messages[MessageStartupError] + QString::number(number));
        return Reaction::End;
    }
}

bool StartupErrors::Step(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const platform::RuntimeError &e) {
        if (Handle(e.number()) == Reaction::End)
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
