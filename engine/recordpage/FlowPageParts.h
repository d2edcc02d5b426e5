#pragma once

#include <QWidget>

#include <vector>

// What the flow page's source files share.
namespace engine::flowpage {

constexpr int NoPage = 10; // an element the shown record does not use

extern const char *const FullAreaText;

double Twips(double pixels);

// Grows a per-item table to hold index highest, keeping its entries.
void Grow(std::vector<int> &table, int highest);

// Puts the resize handle at the picture's bottom-right corner.
void MoveHandleTo(QWidget *handle, const QWidget *picture);

} // namespace engine::flowpage
