// The default hand-off: no settings file is read and nobody is asked to log
// in. The application's settings file and login replace these two bodies.

#include "engine/startup/LoginHandOff.h"

namespace engine {

void ReadApplicationSettings(StartupContext &)
{
}

bool LoginHandOff(StartupContext &)
{
    return true;
}

} // namespace engine
