// Opens a design of 2000 field boxes and 5000 labels on the design surface
// and switches its pages, beside the engine's record page built from a
// definition with as many objects and switched the same way.

#include "designer/canvas/Form2.h"
#include "engine/startup/Sections.h"
#include "platform/Units.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int Fields = 2000;
constexpr int Labels = 5000;

struct Times {
    double build = 0;
    double pages = 0;
};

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
        const int k = i % 400;
        f.Place.Left = float(10 + (k % 5) * 200);
        f.Place.Top = float(10 + (k / 5) * 19);
        f.Frame.Place = Rect{f.Place.Left - 3, f.Place.Top - 3, f.Place.Width + 6, f.Place.Height + 6};
        f.Tables.Page = (i - 1) / 400;
        f.Tag = QStringLiteral("Field%1").arg(i);
    }
    d.Title.ObjectCount = Labels;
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

definition::AppDefinition EngineDefinition()
{
    definition::AppDefinition def;
    const double tpp = platform::TwipsPerPixel();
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

template <typename Switch> double SwitchPages(Switch pge)
{
    QElapsedTimer t;
    t.start();
    for (int round = 0; round < 2; ++round)
        for (int p : {1, 2, 3, 4, 0}) {
            pge(p);
            QCoreApplication::processEvents();
        }
    return double(t.nsecsElapsed()) / 1e6 / 10;
}

// Shows page 1 of a built window (the build time runs until it is shown),
// then switches its pages.
template <typename Window> Times ShowAndSwitch(Window &form, const QElapsedTimer &sinceStart)
{
    form.PGE_Click(0);
    form.show();
    QCoreApplication::processEvents();
    Times times;
    times.build = double(sinceStart.nsecsElapsed()) / 1e6;
    times.pages = SwitchPages([&](int p) { form.PGE_Click(p); });
    return times;
}

Times Designer()
{
    designer::Design design = DesignerDesign();
    designer::DesignerState state;
    QElapsedTimer t;
    t.start();
    designer::Form2 form(design, state);
    return ShowAndSwitch(form, t);
}

Times EngineRecordPage()
{
    const definition::AppDefinition def = EngineDefinition();
    engine::FormState F;
    recordstore::AppTables T;
    recordstore::PageState P;
    QElapsedTimer t;
    t.start();
    engine::Form2 form(F, T, P);
    engine::StartupErrors errors(std::array<QString, 60>{});
    engine::sections::BuildContext c{form, F, T, P, errors, def};
    engine::sections::ReadSquares(c);
    engine::sections::ReadLines(c);
    engine::sections::ReadPictures(c);
    engine::sections::ReadLabels(c);
    engine::sections::ReadFieldBoxes(c);
    engine::sections::ReadComboBoxes(c);
    engine::sections::ReadMemoBoxes(c);
    engine::sections::ReadCheckBoxes(c);
    engine::sections::ReadButtons(c);
    return ShowAndSwitch(form, t);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Times engine = EngineRecordPage();
    const Times designer = Designer();
    std::printf("%d field boxes and %d labels\n", Fields, Labels);
    std::printf("open:        design surface %8.1f ms   engine record page %8.1f ms   ratio %.2f\n", designer.build,
                engine.build, designer.build / engine.build);
    std::printf("page switch: design surface %8.2f ms   engine record page %8.2f ms   ratio %.2f\n", designer.pages,
                engine.pages, designer.pages / engine.pages);
    return 0;
}
