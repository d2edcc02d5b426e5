#pragma once

#include <QImage>

namespace controls {

// The main window's own pictures, drawn once: the toolbar images, the
// navigation buttons, the spare toolbar pictures that serve as button
// icons, the About box's icon set, the blank picture of empty picture
// fields and the pressed-button overlay.
namespace pictures {

enum Toolbar : int { Open = 1, Print = 2, Find = 3, Calculator = 4, Mail = 5, Report = 6, Chart = 7 };

// Image1 to Image7, 32 x 32.
QImage ToolbarImage(int which);
// Image8(1) to Image8(7): 1 the link opener, 2 to 7 spare icons.
QImage SpareToolbarImage(int index);
// Command2(0) to Command2(5): first, back 10, previous, next, forward 10,
// last; 25 x 32.
QImage NavigationImage(int index);
QImage NewRecordImage();
// The About box's 68 icon pictures, 0 to 67.
constexpr int IconSetCount = 68;
QImage IconSetImage(int index);
QImage BlankPicture();
// The picture of a button icon number, the same in the designer and in the
// generated program: 1 to 6 the navigation pictures, 7 the new record, 8
// to 13 the spare toolbar pictures 2 to 7, 14 to 81 the icon set; a null
// picture for 0 and for numbers outside.
constexpr int LastButtonIcon = 81;
QImage ButtonIconImage(int code);
QImage DownMaskImage();

} // namespace pictures

} // namespace controls
