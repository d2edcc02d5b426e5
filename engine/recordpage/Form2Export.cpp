/*
 * Describes the record page's objects for export. ExportObjects walks the fields, combos, memos,
 * check boxes and pictures in that order. It adds one entry per object with its page, tab order,
 * tag, type, width in twips and alignment. Exporting_Click only calls the RunExport hook, passing
 * nullptr.
 */
#include "engine/recordpage/Form2.h"

#include "engine/exchange/ExportColumns.h"
#include "platform/TableAccess.h"
#include "platform/Units.h"
#include "recordstore/AppTables.h"

namespace engine {

namespace {

// 0 left, 1 right, 2 centred.
int AlignmentOf(Qt::Alignment alignment)
{
    // Right is tested before centre, so an alignment with both flags counts as right (1).
    if (alignment & Qt::AlignRight)
        return 1;
    if (alignment & Qt::AlignHCenter)
        return 2;
    return 0;
}

int WidthTwips(const QWidget *w)
{
    // A missing widget gives width 0 instead of failing.
    return w ? int(platform::PixelsToTwips(w->width())) : 0;
}

} // namespace

void Form2::Exporting_Click()
{
    if (RunExport)
        RunExport(nullptr);
}

ExportDesign Form2::ExportObjects() const
{
    using namespace recordstore;
    using platform::At;
    ExportDesign d;
    for (int i = 1; i <= T.FieldCount; ++i) {
        const TextBoxControl *box = Nameing.at(i);
        // A missing box still gets an entry, with an empty tag, width 0 and alignment 0.
        d.objects.push_back({KindField, i, At(T.FieldPage, i), At(T.FieldTabOrder, i), box ? box->Tag : QString(),
                             At(T.FieldType, i), WidthTwips(box), box ? AlignmentOf(box->alignment()) : 0});
    }
    for (int i = 1; i <= T.ComboCount; ++i) {
        const controls::ComboBorder *combo = Cb.at(i);
        d.objects.push_back({KindCombo, i, At(T.ComboPage, i), At(T.ComboTabOrder, i),
                             combo ? ObjectTag(combo) : QString(), At(T.ComboType, i), WidthTwips(combo), 0});
    }
    for (int i = 1; i <= T.MemoCount; ++i) {
        const MemoControl *memo = Notes.at(i);
        d.objects.push_back({KindMemo, i, At(T.MemoPage, i), At(T.MemoTabOrder, i), memo ? memo->Tag : QString(), 0,
                             WidthTwips(memo), 0});
    }
    // Check boxes, like pictures below, count from 0; the three loops above start at 1.
    for (int i = 0; i <= T.CheckCount; ++i) {
        const controls::OptionBox *check = CheckBox.at(i);
        d.objects.push_back({KindCheck, i, At(T.CheckPage, i), At(T.CheckTabOrder, i),
                             check ? check->Tag() : QString(), 0, WidthTwips(check), 0});
    }
    // Only pictures marked stretched (1) are listed. Their tab order is 0 and their tag is the
    // picture's field name.
    for (int i = 0; i <= T.PictureCount; ++i)
        if (At(T.PictureStretched, i) == 1)
            d.objects.push_back({KindPicture, i, At(T.PicturePage, i), 0, At(F.PictureFieldName, i), 0,
                                 WidthTwips(Pixbox.at(i)), 0});
    return d;
}

} // namespace engine
