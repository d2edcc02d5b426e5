#pragma once

#include "designer/model/AppSettings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace designer {

// Every place of image where the placeholder stands as UTF-16LE text (the
// low bytes of its first 15 characters decide) is overwritten with the
// replacement: its UTF-16LE bytes padded with zeros, or cut, to the
// placeholder's length. The scan runs forward and sees what it has
// already written. Returns the index of the last place, 0 when none.
qsizetype ReplaceBin(QByteArray &image, const QString &placeholder, const QString &replacement);

// The author's version texts over the placeholders of the engine image's
// resource block, in an order that lets each value change alone; the
// program's file name "<name>.exe" when the name has fewer than 12
// characters. Only the block is searched: the low bytes of a placeholder
// also stand in the engine's own constant data (a table of digit pairs
// holds "0123456789..." at every other byte), which must stay whole.
void PatchVersionTexts(QByteArray &image, const FilePropWindow &texts, const QString &name);

// The colour bits and mask of the icon file's first image over the engine
// icon's; the palette stays the engine's. An empty iconFile stands for
// the default icon. false, leaving the image as it was, when the image has
// no resource block or the file is not a usable icon.
bool PatchIcon(QByteArray &image, QByteArrayView iconFile);

// Fills iconBytes from the icon file at path; with the default icon when
// there is no file there. An empty file leaves it as it was. Callers pass
// only files that passed IconFileUsable.
void LoadIconFile(QByteArray &iconBytes, const QString &path);

// Whether a whole icon file can stand for a generated program's icon.
bool IconFileUsable(QByteArrayView iconFile);

} // namespace designer
