#pragma once

#include "recordstore/AppTables.h"
#include "recordstore/RecordPage.h"

namespace storetest {

// Builds the definition tables and an in-memory record page object by
// object, the way the start-up fills them from a definition.
struct DesignFixture {
    recordstore::AppTables tables;
    recordstore::MemoryRecordPage page;

    DesignFixture()
    {
        tables.LabelCount = 5; // the Date Stamp (4) and record-number (5) labels exist, unplaced
        sync();
        tables.LabelPage[4] = 5;
        tables.LabelPage[5] = 5;
    }

    int addField(int type, int maxLength = 0, int pageNo = 0, bool notStored = false)
    {
        const int i = grow(tables.FieldCount, 1);
        tables.FieldType[size_t(i)] = type;
        tables.FieldPage[size_t(i)] = pageNo;
        tables.FieldNA[size_t(i)] = notStored ? 1 : 0;
        page.fields[size_t(i)].maxLength = maxLength;
        return i;
    }
    int addCombo(int maxLength, int pageNo = 0)
    {
        const int i = grow(tables.ComboCount, 1);
        tables.ComboPage[size_t(i)] = pageNo;
        page.combos[size_t(i)].maxLength = maxLength;
        return i;
    }
    int addCheck(int pageNo = 0, int defaultValue = 0)
    {
        const int i = grow(tables.CheckCount, 0);
        tables.CheckPage[size_t(i)] = pageNo;
        tables.CheckDefault[size_t(i)] = defaultValue;
        return i;
    }
    int addPicture(bool stretched, int pageNo = 0)
    {
        const int i = grow(tables.PictureCount, 0);
        tables.PicturePage[size_t(i)] = pageNo;
        tables.PictureStretched[size_t(i)] = stretched ? 1 : 0;
        return i;
    }
    int addMemo(int maxLength, int pageNo = 0)
    {
        const int i = grow(tables.MemoCount, 1);
        tables.MemoPage[size_t(i)] = pageNo;
        page.memos[size_t(i)].maxLength = maxLength;
        return i;
    }
    void placeDateStamp(int pageNo = 0) { tables.LabelPage[4] = pageNo; }

private:
    // Adds one object of a kind whose indices start at first.
    int grow(int &count, int first)
    {
        count = count < first ? first : count + 1;
        sync();
        return count;
    }
    void sync()
    {
        tables.sizeTables();
        page.resize(tables.FieldCount, tables.ComboCount, tables.MemoCount, tables.CheckCount, tables.PictureCount,
                    tables.LabelCount);
    }
};

} // namespace storetest
