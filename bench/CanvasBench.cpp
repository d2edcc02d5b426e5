// canvas_bench [pairs]: opens a design of 2000 field boxes and 5000 labels
// on the designer's design surface until it is shown, then switches its
// pages, beside a plain Qt window holding the same widgets (line edits and
// labels at the same places on five page widgets) built, shown and
// switched the same way. Each run alternated with the peer's, 5 pairs
// unless given; prints the median ratio with its spread, both sides' peak
// memory, and whether the goal is met: within 1.5x of the plain window.

#include "bench/BenchPlainWindow.h"
#include "bench/BenchTiming.h"
#include "designer/canvas/Form2.h"
#include "platform/Units.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Both the designer's design and the engine's definition use these counts, so both sides hold the
// same number of widgets.
constexpr int Fields = 2000;
constexpr int Labels = 5000;

constexpr double Goal = 1.5;

designer::Design DesignerDesign()
{
    using namespace designer;
    Design d;
    d.PageWidth = 1200;
    d.PageHeight = 1600;
    d.nameing.ObjectCount = Fields;
    for (int i = 1; i <= Fields; ++i) {
        FieldBox &f = d.nameing[i];
        f = FieldTemplate();
        // Fields go 400 to a page, on page (i-1)/400, with slot i % 400. For example, i = 401
        // lands on page 1 at slot 1, so left is 210 and top is 10. i = 400 stays on page 0 at slot
        // 0, so left and top are both 10.
        const int k = i % 400;
        f.Place.Left = float(10 + (k % 5) * 200);
        f.Place.Top = float(10 + (k / 5) * 19);
        // The frame reaches 3 pixels past the box on each side.
        f.Frame.Place = Rect{f.Place.Left - 3, f.Place.Top - 3, f.Place.Width + 6, f.Place.Height + 6};
        f.Tables.Page = (i - 1) / 400;
        f.Tag = QStringLiteral("Field%1").arg(i);
    }
    d.Title.ObjectCount = Labels;
    // Labels are filled from FirstUserLabel, but ObjectCount is the full 5000.
    for (int i = FirstUserLabel; i <= Labels; ++i) {
        Label &l = d.Title[i];
        l = LabelTemplate();
        l.Caption = QStringLiteral("Label %1").arg(i);
        l.Place.Left = float(10 + (i % 8) * 140);
        l.Place.Top = float(10 + ((i / 8) % 80) * 19);
        l.Tables.Page = i % 5;
    }
    return d;
}

// Builds the plain window's definition with the same places in twips, which are pixels times
// TwipsPerPixel(). If that returns 15, field 1's left is (10 + 200) * 15 = 3150.
definition::AppDefinition EngineDefinition()
{
    definition::AppDefinition def;
    const double tpp = platform::TwipsPerPixel();
    def.Header.PageWidth = float(1200 * tpp);
    def.Header.PageHeight = float(1600 * tpp);
    def.Menus.WindowWidth = float(1200 * tpp);
    def.Menus.WindowHeight = float(1000 * tpp);
    for (int i = 1; i <= Fields; ++i) {
        definition::FieldBox f;
        const int k = i % 400;
        f.Left = float((10 + (k % 5) * 200) * tpp);
        f.Top = float((10 + (k / 5) * 19) * tpp);
        f.Width = float(2160);
        f.Height = float(225);
        f.Page = qint16((i - 1) / 400);
        f.FontName = QStringLiteral("Arial");
        f.FontSize = 9;
        f.BackColor = 0xFFFFFF;
        f.MaxLength = 30;
        f.FrameOn = true;
        f.FrameStyle = 1;
        f.Tag = QStringLiteral("Field%1").arg(i);
        def.FieldBoxes.push_back(f);
    }
    for (int i = 1; i <= Labels; ++i) {
        definition::Label l;
        // Labels 1 to 5 go to page 5, which the switches never show, and every other label goes to
        // i % 5.
        l.Page = i <= 5 ? 5 : qint16(i % 5);
        l.FontName = QStringLiteral("Arial");
        l.FontSize = 8.25f;
        l.Caption = QStringLiteral("Label %1").arg(i);
        l.Left = float((10 + (i % 8) * 140) * tpp);
        l.Top = float((10 + ((i / 8) % 80) * 19) * tpp);
        def.Labels.push_back(l);
    }
    return def;
}

// Switches the pages of a shown window twice round.
template <typename Switch> void SwitchPages(Switch pge)
{
    // Goes round pages 1, 2, 3, 4, 0 twice, which makes ten switches that end on page 0.
    // processEvents after each switch handles the events it posted inside the timing.
    for (int round = 0; round < 2; ++round)
        for (int p : {1, 2, 3, 4, 0}) {
            pge(p);
            QCoreApplication::processEvents();
        }
}

} // namespace

int main(int argc, char *argv[])
{
    // This must be set before QApplication is built, so that the widgets are shown without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const designer::Design design = DesignerDesign();
    const definition::AppDefinition definition = EngineDefinition();

    const bench::Pairs open = bench::Alternate(
        pairs,
        [&] {
            // Each run starts from its own copy of design.
            designer::Design d = design;
            designer::DesignerState state;
            std::unique_ptr<designer::Form2> form;
            const bench::Run run = bench::InProcess([&] {
                form = std::make_unique<designer::Form2>(d, state);
                form->PGE_Click(0);
                form->show();
                QCoreApplication::processEvents();
            });
            // The window is destroyed and its events handled outside InProcess, so teardown is not
            // timed.
            form.reset();
            QCoreApplication::processEvents();
            return run;
        },
        [&] {
            std::unique_ptr<QWidget> window;
            const bench::Run run = bench::InProcess([&] {
                window = bench::PlainWindow(definition);
                window->show();
                QCoreApplication::processEvents();
            });
            window.reset();
            QCoreApplication::processEvents();
            return run;
        });
    bool allMet = bench::Report("open of a design of 2000 field boxes and 5000 labels until shown, beside a plain Qt "
                                "window holding the same widgets",
                                "plain", open, Goal);

    // For the page switches, one form and one plain window are built and shown once, outside the
    // timing. Both stay shown while the runs alternate.
    designer::Design d = design;
    designer::DesignerState state;
    designer::Form2 form(d, state);
    form.PGE_Click(0);
    form.show();
    std::unique_ptr<QWidget> window = bench::PlainWindow(definition);
    window->show();
    QCoreApplication::processEvents();
    const bench::Pairs pages = bench::Alternate(
        pairs, [&] { return bench::InProcess([&] { SwitchPages([&](int p) { form.PGE_Click(p); }); }); },
        [&] { return bench::InProcess([&] { SwitchPages([&](int p) { bench::ShowPlainPage(*window, p); }); }); });
    allMet = bench::Report("ten page switches of that design, beside the plain window's", "plain", pages, Goal) &&
             allMet;
    std::printf("goal: the design surface within %.1fx a plain Qt window: %s\n", Goal, allMet ? "met" : "NOT met");
    // Returns 0 whether or not the goal is met.
    return 0;
}
