/*
 * Chooses and orders the form objects an export writes and names the columns of delimited text.
 * ExportOrder filters by kind, order number and page, then sorts by order number, kind rank and
 * index. ExportedPictures takes the picture fields on chosen pages in index order. ColumnNames
 * gives a Tag shared within a kind a numbered suffix, counted per kind in index order.
 */
#include "engine/exchange/ExportColumns.h"

#include "recordstore/AppTables.h"

#include <QHash>

#include <algorithm>
#include <tuple>

namespace engine {

using namespace recordstore;

namespace {

// The place of a kind among objects of one order number.
int KindRank(int kind, bool plainOrder)
{
    // A rank of -1 marks a kind that ExportOrder leaves out; picture fields fall here.
    switch (kind) {
    case KindField:
        return 0;
    case KindCheck:
        return plainOrder ? 2 : 1;
    case KindCombo:
        return plainOrder ? 1 : 2;
    case KindMemo:
        return 3;
    default:
        return -1;
    }
}

} // namespace

bool OnChosenPage(int page, const std::array<int, 5> &pages)
{
    // Pages 0 to 4 count only when their entry is exactly 1; any other page number, 5 and up
    // included, is never chosen.
    return page == AllPages || (page >= 0 && page <= 4 && pages[size_t(page)] == 1);
}

std::vector<const ExportObject *> ExportOrder(const ExportDesign &design, const std::array<int, 5> *pages,
                                              bool plainOrder)
{
    std::vector<const ExportObject *> out;
    for (const ExportObject &o : design.objects) {
        // Order numbers below 10 are skipped along with unranked kinds.
        if (KindRank(o.kind, plainOrder) < 0 || o.order < 10)
            continue;
        if (pages && !OnChosenPage(o.page, *pages))
            continue;
        out.push_back(&o);
    }
    // Ties in order number, kind rank and index keep design order, because stable_sort preserves
    // it.
    std::stable_sort(out.begin(), out.end(), [plainOrder](const ExportObject *a, const ExportObject *b) {
        return std::tuple(a->order, KindRank(a->kind, plainOrder), a->index) <
               std::tuple(b->order, KindRank(b->kind, plainOrder), b->index);
    });
    return out;
}

std::vector<const ExportObject *> ExportedPictures(const ExportDesign &design, const std::array<int, 5> &pages)
{
    std::vector<const ExportObject *> out;
    for (const ExportObject &o : design.objects)
        if (o.kind == KindPicture && OnChosenPage(o.page, pages))
            out.push_back(&o);
    std::stable_sort(out.begin(), out.end(),
                     [](const ExportObject *a, const ExportObject *b) { return a->index < b->index; });
    return out;
}

std::vector<QString> ColumnNames(const ExportDesign &design)
{
    // Each (kind, Tag) pair is counted first, so that only a name used more than once in its kind
    // gets a suffix.
    std::vector<QString> names(design.objects.size());
    QHash<std::pair<int, QString>, int> uses;
    for (const ExportObject &o : design.objects)
        ++uses[{o.kind, o.name}];

    // Each kind's objects in index order.
    std::vector<size_t> byIndex(design.objects.size());
    for (size_t i = 0; i < byIndex.size(); ++i)
        byIndex[i] = i;
    std::stable_sort(byIndex.begin(), byIndex.end(), [&](size_t a, size_t b) {
        return design.objects[a].index < design.objects[b].index;
    });
    QHash<int, int> counter;
    for (size_t i : byIndex) {
        const ExportObject &o = design.objects[i];
        names[i] = o.name;
        if (o.kind == KindPicture || uses.value({o.kind, o.name}) < 2)
            continue;
        int &c = counter[o.kind];
        // The counter is per kind, not per name: it goes from 0 to 2 on the first duplicate, then
        // 3. A kind with two pairs of duplicate Tags therefore numbers them 2, 3, 4 and 5 in index
        // order.
        c = (c == 0 ? 1 : c) + 1;
        names[i] = o.name + QLatin1Char('_') + QString::number(c);
    }
    return names;
}

} // namespace engine
