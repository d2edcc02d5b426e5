// objecttools_bench [pairs]: on the designer's design surface showing a
// design of 2000 field boxes (each formula naming ten others), 500 memos,
// 2000 combo boxes and 5000 labels, deletes an area holding all of it and
// one holding every other object, and makes a table of 2000 field boxes on
// an empty design, each until the surface shows the outcome, as the Delete
// key and the Make Table menu do. The peer is a plain Qt window holding
// the same widgets, deleting the same ones, or making 2000 line edits in
// the same grid, until shown. Each run alternated with the peer's, 3 pairs
// unless given; prints the median ratio with its spread, both sides' peak
// memory, and whether the goal is met: within 1.5x of the plain window.

#include "bench/BenchPlainWindow.h"
#include "bench/BenchTiming.h"
#include "designer/canvas/Form2.h"
#include "designer/objecttools/AddTools.h"
#include "designer/objecttools/DeleteObjects.h"
#include "designer/objecttools/FieldTable.h"

#include <QApplication>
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

constexpr double Goal = 1.5;

// The peer's copy of a design's objects.
definition::AppDefinition PlainDefinition(const Design &d)
{
    definition::AppDefinition def;
    def.Header.PageWidth = d.PageWidth * 15;
    def.Header.PageHeight = d.PageHeight * 15;
    def.Menus.WindowWidth = 1200 * 15;
    def.Menus.WindowHeight = 1000 * 15;
    const auto place = [](auto &to, const Rect &r, int page) {
        to.Left = r.Left * 15;
        to.Top = r.Top * 15;
        to.Page = decltype(to.Page)(page);
    };
    for (int i = 1; i <= d.nameing.ObjectCount; ++i) {
        definition::FieldBox f;
        place(f, d.nameing[i].Place, d.nameing[i].Tables.Page);
        f.Width = d.nameing[i].Place.Width * 15;
        f.Height = d.nameing[i].Place.Height * 15;
        def.FieldBoxes.push_back(f);
    }
    for (int i = 1; i <= d.notes.ObjectCount; ++i) {
        definition::MemoBox m;
        place(m, d.notes[i].Place, d.notes[i].Tables.Page);
        m.Width = d.notes[i].Place.Width * 15;
        m.Height = d.notes[i].Place.Height * 15;
        def.MemoBoxes.push_back(m);
    }
    for (int i = 1; i <= d.cbedit.ObjectCount; ++i) {
        definition::ComboBox c;
        place(c, d.cbedit[i].Place, d.cbedit[i].Tables.Page);
        c.Width = d.cbedit[i].Place.Width * 15;
        def.ComboBoxes.push_back(c);
    }
    for (int i = 6; i <= d.Title.ObjectCount; ++i) {
        definition::Label l;
        place(l, d.Title[i].Place, d.Title[i].Tables.Page);
        l.Caption = d.Title[i].Caption;
        def.Labels.push_back(l);
    }
    return def;
}

// The peer's deletion: the widgets of every step-th object of each kind,
// as Area takes them, gone from the shown window.
void DeletePlain(QWidget &window, int step)
{
    std::vector<QWidget *> doomed;
    for (QWidget *page : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QList<QWidget *> widgets = page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < widgets.size(); i += step)
            doomed.push_back(widgets[i]);
    }
    for (QWidget *w : doomed)
        delete w;
    QCoreApplication::processEvents();
}

// One deletion on the design surface showing a copy of the design.
bench::Run DeleteOnSurface(const Design &design, int step)
{
    auto d = std::make_unique<Design>(design);
    DesignerState s;
    Form2 canvas(*d, s);
    canvas.PGE_Click(0);
    canvas.show();
    QCoreApplication::processEvents();
    const std::vector<GroupMember> group = Area(*d, step);
    DeleteEffects effects;
    effects.Yield = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    return bench::InProcess([&] {
        DeleteArea(*d, s, group, effects);
        canvas.RefreshDesign();
        QCoreApplication::processEvents();
    });
}

bench::Run DeleteOnPlain(const definition::AppDefinition &def, int step)
{
    std::unique_ptr<QWidget> window = bench::PlainWindow(def);
    window->show();
    QCoreApplication::processEvents();
    return bench::InProcess([&] { DeletePlain(*window, step); });
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::unique_ptr<Design> design = BuildDesign();
    const definition::AppDefinition plain = PlainDefinition(*design);
    bool allMet = true;
    for (const int step : {1, 2}) {
        const bench::Pairs p = bench::Alternate(pairs, [&] { return DeleteOnSurface(*design, step); },
                                                [&] { return DeleteOnPlain(plain, step); });
        const QByteArray what = QByteArray("delete an area holding ") +
                                (step == 1 ? "all of the design" : "every other object") +
                                ", beside a plain Qt window deleting the same widgets";
        allMet = bench::Report(what.constData(), "plain", p, Goal) && allMet;
    }

    int cells = 0;
    const bench::Pairs table = bench::Alternate(
        pairs,
        [&] {
            auto empty = std::make_unique<Design>();
            empty->nameing[0].Place.Height = 15;
            DesignerState s;
            Form2 canvas(*empty, s);
            canvas.PGE_Click(0);
            canvas.show();
            QCoreApplication::processEvents();
            return bench::InProcess([&] {
                // 40 columns of 50 rows: 2000 cells.
                CreateFieldTable(*empty, s, Rect{0, 0, 4000, 1029}, 40, {},
                                 [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
                canvas.RefreshDesign();
                QCoreApplication::processEvents();
                cells = empty->nameing.ObjectCount;
            });
        },
        [&] {
            auto window = std::make_unique<QWidget>();
            window->resize(1200, 1000);
            window->show();
            QCoreApplication::processEvents();
            return bench::InProcess([&] {
                for (int row = 0; row < 50; ++row)
                    for (int column = 0; column < 40; ++column) {
                        auto *cell = new QLineEdit(window.get());
                        cell->setGeometry(column * 100, row * 20, 100, 20);
                        cell->show();
                    }
                QCoreApplication::processEvents();
            });
        });
    allMet = bench::Report("a table of 2000 field boxes, beside a plain Qt window making 2000 line edits", "plain",
                           table, Goal) &&
             allMet;
    if (cells != MaxFieldIndex)
        std::printf("  the table made %d cells\n", cells);
    std::printf("goal: the object tools within %.1fx a plain Qt window: %s\n", Goal, allMet ? "met" : "NOT met");
    return 0;
}
