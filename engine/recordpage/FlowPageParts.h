#pragma once

#include "recordstore/PageState.h"

#include <QWidget>

// What the flow page's source files share.
namespace engine::flowpage {

using recordstore::NoPage;

extern const char *const FullAreaText;

double Twips(double pixels);

// Puts the resize handle at the picture's bottom-right corner.
void MoveHandleTo(QWidget *handle, const QWidget *picture);

} // namespace engine::flowpage
