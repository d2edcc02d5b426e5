#include "recordstore/AppTables.h"

namespace recordstore {

namespace {
template <typename T> void sizeTo(std::vector<T> &v, int count)
{
    v.resize(size_t(count < 0 ? 0 : count + 1));
}
} // namespace

void AppTables::sizeTables()
{
    for (auto *v : {&FieldPage, &FieldType, &FieldNA, &FieldDayOffset, &NoDefaultDate, &FieldLock, &FieldTabOrder})
        sizeTo(*v, FieldCount);
    sizeTo(FieldScript, FieldCount);
    for (auto *v : {&ComboPage, &ComboType, &ComboLock, &ComboTabOrder})
        sizeTo(*v, ComboCount);
    for (auto *v : {&MemoPage, &MemoLock, &MemoTabOrder})
        sizeTo(*v, MemoCount);
    for (auto *v : {&CheckPage, &CheckDefault, &CheckLock, &CheckTabOrder})
        sizeTo(*v, CheckCount);
    for (auto *v : {&PicturePage, &PictureStretched})
        sizeTo(*v, PictureCount);
    sizeTo(LabelPage, LabelCount);
    sizeTo(ButtonScript, ButtonCount);
}

} // namespace recordstore
