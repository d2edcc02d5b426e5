// Clear Record: the shown record is emptied in place. It keeps its number
// and its place in the data set; every stored object returns to its
// default, its picture files are erased once it is saved, its date stamp
// becomes now and its flow-page items go. The next save writes the emptied
// record.

#include "engine/recordpage/Form2.h"

#include "engine/recordpage/Form2Entry.h"
#include "formula/FieldFormulas.h"
#include "platform/DateSerial.h"
#include "platform/TableAccess.h"
#include "recordstore/AppTables.h"
#include "recordstore/FieldText.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordLayout.h"
#include "recordstore/RecordStore.h"

#include <QLineEdit>

namespace engine {

using platform::At;

// The record is taken for this copy first: a record another copy holds, or
// a read-only data set or user, leaves the page as it was.
void Form2::ClearRecord()
{
    if (!m_store)
        return;
    recordstore::RecordStore &store = *m_store;
    store.LockRecord();
    if (entry::ReadOnly(*this) || store.state().RecordDirty != -1)
        return;
    P.ClearingRecord = 1;

    // Boxes whose value lives in the settings file, not in the record, keep it.
    for (int i = 1; i <= T.FieldCount; ++i) {
        TextBoxControl *box = Nameing.at(i);
        if (!box || At(T.FieldNA, i) != 0 || !recordstore::IsPlaced(At(T.FieldPage, i)))
            continue;
        box->setText(QString());
        box->setReadOnly(false);
        store.SetFieldDefault(i);
        if (At(T.NoDefaultDate, i) == 1) {
            platform::Put(P.FieldDateValue, i, 0.0);
            box->setText(QString());
        }
    }
    for (int i = 1; i <= T.ComboCount; ++i)
        if (controls::ComboBorder *combo = Cb.at(i)) {
            combo->setText(QString());
            combo->setLocked(false);
        }
    for (int i = 1; i <= T.MemoCount; ++i)
        if (MemoControl *memo = Notes.at(i)) {
            memo->setPlainText(QString());
            memo->setReadOnly(false);
        }

    // The files go once the emptied record is saved.
    for (int i = 0; i <= T.PictureCount; ++i) {
        if (At(T.PictureStretched, i) != 1)
            continue;
        if (ImageControl *picture = Pixbox.at(i))
            picture->setPicture(PixBlank->Picture());
        store.ReplacePictureFile(i, QString());
    }

    P.ValueLoadGuard = 1; // a default is no click of the user's
    for (int i = 0; i <= T.CheckCount; ++i)
        if (controls::OptionBox *check = CheckBox.at(i); check && At(T.CheckPage, i) <= 4) {
            check->setEnabled(true);
            check->setValue(quint8(At(T.CheckDefault, i)));
        }
    P.ValueLoadGuard = 0;

    P.DateStampValue = platform::ToDateSerial(store.hooks().Now());
    LabelControl *stamp = Title[recordstore::RecordLayout::DateStampLabel];
    stamp->setCaption(recordstore::DateStampText(P.DateStampValue, T.DateStampStyle, stamp->Caption()));
    Title[recordstore::RecordLayout::RecordNumberLabel]->setCaption(
        recordstore::RecordNumberCaption(store.state().CurrentRecord));

    P.FlowPictureCount = 0;
    P.FlowLabelCount = 0;
    BB1->hide();
    EditLabels->hide();
    for (int k = 1; k <= VFieldsPics.UBound(); ++k)
        if (ImageControl *item = VFieldsPics.at(k))
            item->hide();
    for (int k = 1; k <= VFieldsLabs.UBound(); ++k)
        if (LabelControl *item = VFieldsLabs.at(k))
            item->hide();

    if (m_formulas && m_formulaPage)
        formula::RunFieldFormulas(T, *m_formulaPage, P, *m_formulas, store.state().CurrentRecord);
    store.LockRecord();
}

} // namespace engine
