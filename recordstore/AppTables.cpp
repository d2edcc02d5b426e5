/*
 * Grows AppTables' per-object vectors kind by kind to the counts the start-up has set, so indexes
 * up to each kind's count can be read.
 */
#include "recordstore/AppTables.h"

#include "platform/TableAccess.h"

namespace recordstore {

using platform::GrowTo;

void AppTables::sizeTables()
{
    // Must run after the counts are set, since each table takes its length from its kind's count.
    for (auto *v : {&FieldPage, &FieldType, &FieldNA, &FieldDayOffset, &NoDefaultDate, &FieldLock, &FieldTabOrder})
        GrowTo(*v, FieldCount);
    GrowTo(FieldScript, FieldCount);
    for (auto *v : {&ComboPage, &ComboType, &ComboLock, &ComboTabOrder})
        GrowTo(*v, ComboCount);
    for (auto *v : {&MemoPage, &MemoLock, &MemoTabOrder})
        GrowTo(*v, MemoCount);
    for (auto *v : {&CheckPage, &CheckDefault, &CheckLock, &CheckTabOrder})
        GrowTo(*v, CheckCount);
    for (auto *v : {&PicturePage, &PictureStretched})
        GrowTo(*v, PictureCount);
    GrowTo(LabelPage, LabelCount);
    GrowTo(ButtonScript, ButtonCount);
}

} // namespace recordstore
