#pragma once

class QWidget;

namespace platform {

// Logout and shutdown: SIGTERM and SIGHUP close window the normal way, so
// that its close handling runs (a changed record saved, settings written)
// before the program ends.
void CloseOnTerminationSignals(QWidget *window);

} // namespace platform
