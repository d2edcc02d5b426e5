/*
 * Counts each beep before sounding it, so BeepCount reports every call.
 */
#include "platform/Beep.h"

#include <QApplication>

namespace platform {

namespace {

int beeps = 0;

} // namespace

void Beep()
{
    ++beeps;
    QApplication::beep();
}

int BeepCount() { return beeps; }

} // namespace platform
