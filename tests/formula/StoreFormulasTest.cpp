// The store runs the field formulas after every load and new record, and
// the record stays unchanged by them.

#include "formula/FieldFormulas.h"
#include "tests/recordstore/StoreFixture.h"

#include <gtest/gtest.h>

using namespace storetest;

TEST(StoreFormulas, LoadAndNewRecordRunTheFormulasWithoutMarkingTheRecord)
{
    testsupport::TempDir dir;
    platform::ScriptedMessages messages;
    messages.answers << platform::vbYes; // create the data set
    StoreInstance copy(dir.file("Sample.dat"));
    auto &t = copy.design.tables;
    t.FieldScript[FCurrency] = QStringLiteral("F2*2");
    formula::FormulaState formulas;
    formula::ConnectFieldFormulas(*copy.store, t, copy.page(), copy.pageState, formulas);
    copy.open();

    copy.page().setFieldText(FNumber, QStringLiteral("21"));
    copy.store->LockRecord();
    ASSERT_TRUE(copy.store->SaveRecord());
    copy.page().setFieldText(FCurrency, QString());
    copy.show(1);
    EXPECT_EQ(copy.page().fieldText(FCurrency), QStringLiteral("42.00"));
    EXPECT_EQ(copy.S().RecordDirty, 0);

    ASSERT_TRUE(copy.store->NewRecord());
    EXPECT_EQ(copy.page().fieldText(FCurrency), QString()) << "a zero result shows empty";
}
