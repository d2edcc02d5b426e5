#pragma once

#include "platform/JpegEncoder.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace engine {

// The web address at the end of the comment that every picture file of a
// generated program carries.
inline constexpr auto kJpegCommentAddress = "https://formacet.example";

// The program's comment: "JPEG", CR LF, the main window's caption, CR LF,
// " / " and the address; one byte a character, "?" for a character the
// code page cannot hold.
QByteArray JpegProgramComment(const QString &caption);

// Writes the encoder's sampled picture with the program's comment: 0 when
// written, 1 when path is empty, 2 when a file is already there (nothing is
// written). The file appears whole or not at all.
int SaveFile(const platform::JpegEncoder &encoder, const QString &path, const QString &caption);

// Writes picture as a baseline JPEG at path, quality 100, every component at
// full resolution, replacing a file of that name; a failure leaves the old
// file as it was. Throws platform::RuntimeError.
void SavePictureAsJpeg(const QImage &picture, const QString &path, const QString &caption);

// Where a picture goes in a box when it keeps its proportions: shrunk to the
// box's width and then to its height (never enlarged), in the middle, a
// wide one between two bands as a tall one between two columns.
QRect FittedPictureRect(QSize picture, QSize box);

// The picture a field stores: W x H pixels on black. With ratio the
// picture keeps its proportions (FittedPictureRect); without it, stretched.
QImage ComposeFieldPicture(const QImage &picture, QSize field, bool ratio);

} // namespace engine
