#pragma once

#include "designer/model/Design.h"

#include <QString>

namespace buildertest {

// A design with objects of every kind on the first page: a square, a line,
// a fixed picture and a picture field, a label, three field boxes (the
// third adds the first two), a combo box with a list, a memo box, a check
// box, two buttons and a script. With a folder, the pictures' files are
// written there; without, the pictures have none.
designer::Design EveryKindDesign(const QString &pictureFolder);

} // namespace buildertest
