// The stopwatch of the Field Boxes: the Pause key in a Field Box starts and
// stops it, leaving the box stops it, and Timer1 shows its seconds.

#include "engine/recordpage/Form2.h"

#include <QTimer>

namespace engine {

void Form2::StartStopwatch()
{
    F.StopwatchStart.start();
    Timer1->start();
    F.StopwatchRunning = 1;
}

void Form2::StopStopwatch()
{
    Timer1->stop();
    F.StopwatchRunning = 0;
}

} // namespace engine
