#pragma once

class QWidget;

namespace engine {

class Form2;

// Takes the window's minimise or maximise button away (or gives it back),
// keeping its place, size and stacking.
void EnableMinButton(QWidget *window, bool enable);
void EnableMaxButton(QWidget *window, bool enable);

// The main window's size at start: the size the design gave it, grown so
// that the page shows whole between the toolbar and the status strip, and
// cut to the free part of the screen it opens on.
void OpenShowingPage(Form2 &form);

} // namespace engine
