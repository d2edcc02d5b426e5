// Deletes an area holding every object of a large design, and builds a
// table of 2000 field boxes, each beside the time the add tools take to
// build that design in the same run: a deletion or a table should cost no
// more than a few builds.

#include "designer/objecttools/AddTools.h"
#include "designer/objecttools/DeleteObjects.h"
#include "designer/objecttools/FieldTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace designer;

constexpr int Fields = 2000, Memos = 500, Combos = 2000, Labels = 5000;

// The design of the bench: every field box's formula names ten others.
std::unique_ptr<Design> BuildDesign()
{
    auto d = std::make_unique<Design>();
    DesignerState s;
    const ToolInputs inputs;
    for (int i = 0; i < Fields; ++i)
        AddObject(*d, s, AddTool::Field, inputs);
    for (int i = 2; i <= Memos; ++i)
        AddObject(*d, s, AddTool::Memo, inputs);
    for (int i = 0; i < Combos; ++i)
        AddObject(*d, s, AddTool::Combo, inputs);
    for (int i = 6; i <= Labels; ++i)
        AddObject(*d, s, AddTool::Label, inputs);
    for (int i = 1; i <= Fields; ++i) {
        QString formula;
        for (int k = 1; k <= 10; ++k)
            formula += QStringLiteral("F%1+").arg((i * 7 + k * 13) % Fields + 1);
        d->nameing[i].FieldScript = formula + QStringLiteral("1");
    }
    return d;
}

// Every object of the design, or every other one (step 2).
std::vector<GroupMember> Area(const Design &d, int step)
{
    std::vector<GroupMember> group;
    for (int i = 1; i <= d.nameing.ObjectCount; i += step)
        group.push_back({GroupArray::nameing, i});
    for (int i = 1; i <= d.notes.ObjectCount; i += step)
        group.push_back({GroupArray::notes, i});
    for (int i = 1; i <= d.cbedit.ObjectCount; i += step)
        group.push_back({GroupArray::cbedit, i});
    for (int i = 6; i <= d.Title.ObjectCount; i += step)
        group.push_back({GroupArray::Title, i});
    return group;
}

double Ms(const std::function<void()> &run)
{
    QElapsedTimer t;
    t.start();
    run();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    double build = 1e30, remove = 1e30, half = 1e30, table = 1e30;
    for (int round = 0; round < 3; ++round) {
        std::unique_ptr<Design> d;
        build = std::min(build, Ms([&] { d = BuildDesign(); }));
        DesignerState s;
        DeleteEffects effects;
        auto other = std::make_unique<Design>(*d);
        const std::vector<GroupMember> everyOther = Area(*other, 2);
        half = std::min(half, Ms([&] { DeleteArea(*other, s, everyOther, effects); }));
        const std::vector<GroupMember> group = Area(*d, 1);
        remove = std::min(remove, Ms([&] { DeleteArea(*d, s, group, effects); }));
        if (d->nameing.ObjectCount != 0 || d->cbedit.ObjectCount != 0 || d->notes.ObjectCount != 1)
            std::printf("the area was not deleted whole\n");
        auto empty = std::make_unique<Design>();
        empty->nameing[0].Place.Height = 15;
        // 40 columns of 50 rows: 2000 cells.
        table = std::min(table, Ms([&] { CreateFieldTable(*empty, s, Rect{0, 0, 4000, 1029}, 40, {}); }));
        if (empty->nameing.ObjectCount != MaxFieldIndex)
            std::printf("the table made %d cells\n", empty->nameing.ObjectCount);
    }
    std::printf("build the design with the add tools (peer): %8.1f ms\n", build);
    std::printf("delete an area holding all of it:             %8.1f ms  (%.2f x the build)\n", remove,
                remove / build);
    std::printf("delete an area holding every other object:    %8.1f ms  (%.2f x the build)\n", half,
                half / build);
    std::printf("a table of 2000 field boxes:                   %8.1f ms  (%.2f x the build)\n", table,
                table / build);
    return 0;
}
