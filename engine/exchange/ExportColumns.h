#pragma once

#include <QString>

#include <array>
#include <vector>

namespace recordstore {
struct AppTables;
}

namespace engine {

// What the exports need to know of one object of the record form beside
// the record store's tables: its name, its width and its alignment.
struct ExportObject {
    int kind = 0;  // recordstore::ObjectKind: field, memo, combo, check box or picture field
    int index = 0; // control-array index
    int page = 0;  // 0 to 4, -1 all pages, 5 and above not placed
    int order = 0; // export order number (from 11); pictures have none
    QString name;  // the object's Tag; a picture field's export name
    int type = 0;  // a field box's type, a combo box's value type
    int widthTwips = 0;
    int alignment = 0; // 0 left, 1 right, 2 centred
};

// The objects of the form that exports read, every field, combo, memo and
// check box and every picture field, with or without a page.
struct ExportDesign {
    std::vector<ExportObject> objects;
};

// The objects an export writes, in export order: by order number from 10
// up to the highest one present, the field boxes of a number first, then
// the check boxes, combo boxes and memo boxes (plainOrder puts combo boxes
// before check boxes, as the plain text listing does). Objects numbered
// below 10 (the kinds' templates) and picture fields are left out.
// With pages, only objects on all pages or on a chosen page are taken.
std::vector<const ExportObject *> ExportOrder(const ExportDesign &design, const std::array<int, 5> *pages,
                                              bool plainOrder = false);

// The picture fields a delimited text export writes, by index: on all
// pages or a chosen page.
std::vector<const ExportObject *> ExportedPictures(const ExportDesign &design, const std::array<int, 5> &pages);

// Whether an object's page is chosen: all pages, or a page whose entry is 1.
bool OnChosenPage(int page, const std::array<int, 5> &pages);

// Column names of the delimited text, per object in design order: its Tag,
// or, when another object of its kind has the same Tag, the Tag, "_" and a
// counter that starts at 2 for the kind and goes up with each such object
// in index order. Picture fields keep their export name.
std::vector<QString> ColumnNames(const ExportDesign &design);

} // namespace engine
