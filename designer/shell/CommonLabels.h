#pragma once

#include "designer/shell/Languages.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace designer::shell {

// What the Common Labels window keeps while it is loaded: the order in
// which the 300 texts are shown, the English texts beside them and the two
// sort switches. Positions run from 101 to 400, as the rows number them.
struct CommonLabels {
    static constexpr int FirstPosition = 101;
    static constexpr int LastPosition = 400;

    CommonLabels();

    // `LabelOrder`(p): 100 + the number of the entry shown at position p.
    int LabelOrder(int position) const { return m_order[size_t(position - FirstPosition)]; }
    // The entry (1 to 300) shown at position p.
    int EntryAt(int position) const { return LabelOrder(position) - 100; }
    // `ReferenceTexts`(100 + n): English entry n.
    QString Reference(int entry) const { return m_reference[size_t(entry - 1)]; }

    // The English texts, from English.txt; a missing file leaves them empty.
    void LoadReference(const QString &englishPath);

    // A click on a column's header: the first sorts the shown order by that
    // column's texts (by character codes, equal texts keep their order), the
    // second gives the natural order back. Column 0 is English, 1 the
    // language in use.
    void SortToggle(int column, const LanguageState &language);
    bool Sorted(int column) const { return m_sorted[size_t(column)]; }

private:
    std::array<int, LastPosition - FirstPosition + 1> m_order{};
    std::array<QString, LangTextCount> m_reference;
    std::array<bool, 2> m_sorted{};
};

// A language file of the texts in force: texts 1 to 300, the character set
// between two blanks, the default font; each line ended by CR LF, in the
// code page of the character set.
QByteArray LanguageFileBytes(const LanguageState &language, const QString &fontName);

} // namespace designer::shell
