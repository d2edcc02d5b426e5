/*
 * Catches platform::RuntimeError and std::bad_alloc thrown while an event is delivered and shows a
 * warning titled with the application's name. It then returns true, so the event loop goes on.
 */
#include "engine/startup/EngineApplication.h"

#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"

#include <new>

namespace engine {

bool EngineApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const platform::RuntimeError &e) {
        // An empty detail leaves only the number, as in "could not be completed (error N)".
        const QString cause = e.detail().isEmpty() ? QString() : QStringLiteral(": ") + e.detail();
        platform::MsgBox(QStringLiteral("The command could not be completed%1 (error %2).").arg(cause).arg(e.number()),
                         platform::vbExclamation, applicationName());
    } catch (const std::bad_alloc &) {
        platform::MsgBox(QStringLiteral("There is not enough memory to complete the command."), platform::vbExclamation,
                         applicationName());
    }
    return true;
}

} // namespace engine
