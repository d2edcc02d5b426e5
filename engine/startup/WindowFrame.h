#pragma once

class QWidget;

namespace engine {

// Takes the window's minimise or maximise button away (or gives it back),
// keeping its place, size and stacking.
void EnableMinButton(QWidget *window, bool enable);
void EnableMaxButton(QWidget *window, bool enable);

} // namespace engine
