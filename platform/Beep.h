#pragma once

namespace platform {

// The system beep for a refused key. Every beep is counted, so tests can
// tell how many sounded (offscreen none is heard).
void Beep();
int BeepCount();

} // namespace platform
