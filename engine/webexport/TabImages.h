#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace webexport {

// The two page-tab pictures of the web pages as GIF files: the tab of the
// page shown ("button2.gif", 77 x 15, white with a black outline) and the
// tabs of the other pages ("button.gif", 76 x 15, silver); both narrow
// towards the bottom over transparent corners. Always the same bytes.
QByteArray ShownTabGif();
QByteArray OtherTabGif();

// The files' names: "button2.gif", then "button.gif".
QStringList ButtonImageNames();

// Writes "button2.gif", then "button.gif" into folder (ending with "/").
// Throws platform::RuntimeError when a file cannot be written.
void WriteButtonImages(const QString &folder);

} // namespace webexport
