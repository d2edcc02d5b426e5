#include "designer/objecttools/TabOrder.h"

#include <algorithm>
#include <vector>

namespace designer {

namespace {

struct Numbered {
    int Number;   // the usable number, or 0 for none
    int Position; // index; a check box's index + 1
    int Kind;     // 0 field, 1 memo, 2 combo, 3 check box
    int *Entry;
};

// The highest index of a kind's table that is numbered.
template <typename T>
int LastNumbered(const KindTable<T> &table)
{
    return std::min(table.ObjectCount, table.HighestIndex());
}

} // namespace

void AssignTab(Design &d)
{
    const int nf = LastNumbered(d.nameing), nm = LastNumbered(d.notes), nc = LastNumbered(d.cbedit);
    const int nk = LastNumbered(d.Checkbox);
    // The limit is 16-bit arithmetic over the counts, as the table entries.
    const int limit = qint16(d.nameing.ObjectCount + d.notes.ObjectCount + d.cbedit.ObjectCount +
                             d.Checkbox.ObjectCount + 100);
    std::vector<Numbered> all;
    all.reserve(std::size_t(std::max(0, nf) + std::max(0, nm) + std::max(0, nc) + std::max(0, nk + 1)));
    auto add = [&](int kind, int position, int &entry) {
        const int number = entry >= 1 && entry <= limit ? entry : 0;
        all.push_back({number, position, kind, &entry});
    };
    for (int p = 1; p <= nf; ++p)
        add(0, p, d.nameing[p].Tables.TabOrder);
    for (int p = 1; p <= nm; ++p)
        add(1, p, d.notes[p].Tables.TabOrder);
    for (int p = 1; p <= nc; ++p)
        add(2, p, d.cbedit[p].Tables.TabOrder);
    for (int i = 0; i <= nk; ++i)
        add(3, i + 1, d.Checkbox[i].Tables.TabOrder);
    std::sort(all.begin(), all.end(), [](const Numbered &a, const Numbered &b) {
        // Numbered objects first; 0 (no number) sorts last.
        const unsigned na = unsigned(a.Number - 1), nb = unsigned(b.Number - 1);
        if (na != nb)
            return na < nb;
        if (a.Position != b.Position)
            return a.Position < b.Position;
        return a.Kind < b.Kind;
    });
    int j = 0;
    for (const Numbered &n : all)
        *n.Entry = ++j;
}

} // namespace designer
