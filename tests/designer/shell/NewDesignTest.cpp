// What an author starts from: the empty design written at the first start,
// File > New Project and the shipped examples carry the application's
// default settings, and the first check box of a design is K0 whichever
// way it came.

#include "StartedDesigner.h"

#include "designer/builder/DefinitionFromDesign.h"
#include "designer/canvas/CanvasModel.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/designfile/DesignFile.h"
#include "designer/objecttools/AddTools.h"
#include "designer/objecttools/ObjectTools.h"
#include "designer/shell/FileCommands.h"
#include "../designfile/FileFixtures.h"
#include "platform/Files.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QDir>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace designer;
using shelltest::StartedDesigner;

namespace {

Design Opened(const QString &path)
{
    designfile::OpenParameters open;
    open.ProjectPath = path;
    const designfile::OpenResult read = designfile::opendata(Design(), open);
    EXPECT_TRUE(read.Opened) << path.toStdString();
    return read.Opened ? *read.Opened : Design();
}

// The settings a program built from the design gets.
void ExpectDefaultSettings(Design design, const std::string &which)
{
    const definition::AppDefinition d = DefinitionFromDesign(design, QStringLiteral("App"));
    SCOPED_TRACE(which);
    EXPECT_EQ(d.Header.TextExtension, QStringLiteral("csv"));
    EXPECT_EQ(d.Header.UiFontName, QStringLiteral("Arial"));
    EXPECT_NE(d.Menus.ExportOn, 0);
    EXPECT_TRUE(d.Menus.CalculatorOn);
    EXPECT_FALSE(d.Menus.HelpFileName.isEmpty());
    EXPECT_FALSE(d.Menus.Menus.Aboutit.isEmpty());
    EXPECT_EQ(d.Tail.PdfCaption, QStringLiteral("Document"));
    EXPECT_EQ(d.Tail.Templates[0].Extension, QStringLiteral("xml"));
    EXPECT_TRUE(d.Tail.Templates[0].FilePlateText.startsWith(QStringLiteral("<?xml")));
    EXPECT_EQ(d.Tail.ResultsFontName, QStringLiteral("Arial"));
    EXPECT_EQ(d.Tail.ResultsPrintOn, 1);
    EXPECT_EQ(d.Tail.ResultsExportOn, 1);
    EXPECT_TRUE(d.Squares.empty()) << "no square was placed";
}

} // namespace

TEST(NewDesign, TheFirstStartNewProjectAndTheExamplesCarryTheDefaultSettings)
{
    StartedDesigner s;
    const QString empty = s.data.path() + QStringLiteral("/Formacet/Default.vmf");
    ASSERT_TRUE(QFileInfo::exists(empty));
    ExpectDefaultSettings(Opened(empty), "Default.vmf");
    s.design().Form8.Text9 = QStringLiteral("txt");
    s.Trigger("newproject");
    ExpectDefaultSettings(s.design(), "New Project");
    for (const QString &name : QDir(QStringLiteral(FORMACET_EXAMPLES)).entryList({QStringLiteral("*.vmf")})) {
        Design example = Opened(QStringLiteral(FORMACET_EXAMPLES "/") + name);
        example.Checkbox.ObjectCount = -1; // the Lending List's boxes are checked below
        ExpectDefaultSettings(example, name.toStdString());
    }
}

TEST(NewDesign, TheFirstCheckBoxIsK0ByToolPasteAndOpen)
{
    StartedDesigner s;
    s.Trigger("newproject");
    ASSERT_EQ(s.design().Checkbox.ObjectCount, -1) << "the empty design has no check box";

    s.designer->Tools()->Tool_Click(AddTool::Check);
    EXPECT_EQ(s.design().Checkbox.ObjectCount, 0) << "tool";
    EXPECT_EQ(s.design().Checkbox[0].Tables.Page, 0);

    s.state().DesignModified = false;
    s.Trigger("newproject");
    QGuiApplication::clipboard()->setText(QStringLiteral("~FMCET2.0\r\n") +
                                          QStringLiteral("Checkbox,40,40,1,0,Paid,,1,0,0\r\n"));
    s.Trigger("PasteOb");
    EXPECT_EQ(s.design().Checkbox.ObjectCount, 0) << "paste";
    EXPECT_EQ(s.design().Checkbox[0].Tables.Page, 0);

    // Saved and opened again, the box stays K0, and a design without any
    // stays without: its next box is K0 too.
    designfile::SaveParameters save;
    save.ProjectPath = s.temp.file(QStringLiteral("One.vmf"));
    platform::WriteFileWhole(save.ProjectPath, designfile::Savefile(s.design(), save));
    EXPECT_EQ(Opened(save.ProjectPath).Checkbox.ObjectCount, 0) << "open";
    Design none;
    save.ProjectPath = s.temp.file(QStringLiteral("None.vmf"));
    platform::WriteFileWhole(save.ProjectPath, designfile::Savefile(none, save));
    EXPECT_EQ(Opened(save.ProjectPath).Checkbox.ObjectCount, -1) << "open";

    const Design lending = Opened(QStringLiteral(FORMACET_EXAMPLES "/Lending List.vmf"));
    EXPECT_EQ(lending.Checkbox.ObjectCount, 2);
    EXPECT_EQ(lending.Checkbox[0].Tag, QStringLiteral("Deposit"));
}

TEST(NewDesign, TheFirstPictureIsP0ByToolPasteAndOpen)
{
    StartedDesigner s;
    s.Trigger("newproject");
    ASSERT_EQ(s.design().Pixbox.ObjectCount, -1) << "the empty design has no picture";

    s.designer->Tools()->Tool_Click(AddTool::PictureField);
    EXPECT_EQ(s.design().Pixbox.ObjectCount, 0) << "tool";

    s.state().DesignModified = false;
    s.Trigger("newproject");
    QGuiApplication::clipboard()->setText(QStringLiteral("~FMCET2.0\r\nPicture,,1,2,3,4,0,False,,,1\r\n"));
    s.Trigger("PasteOb");
    EXPECT_EQ(s.design().Pixbox.ObjectCount, 0) << "paste";

    // An earlier design without pictures holds the unplaced picture 0.
    fixtures::DesignItems older;
    fixtures::PictureItems unplaced;
    unplaced.Page = NotPlaced;
    unplaced.Visible = false;
    older.Pictures = {unplaced};
    const QString path = s.temp.file(QStringLiteral("Older.vmf"));
    platform::WriteFileWhole(path, fixtures::WriteDesign(22, older).bytes());
    s.state().DesignModified = false;
    ASSERT_TRUE(s.designer->Files().ReadDesign(path, false));
    s.designer->Tools()->Tool_Click(AddTool::PictureField);
    EXPECT_EQ(s.design().Pixbox.ObjectCount, 0) << "open";
    EXPECT_EQ(s.design().Pixbox[0].Tables.Page, 0);
}

// A new design has the New Record button on page 1, built into the
// program; the shipped examples keep theirs off the page, and a button
// placed next is button 1.
TEST(NewDesign, TheNewRecordButtonStandsOnPageOneOfEveryNewDesign)
{
    StartedDesigner s;
    const auto expectNewRecord = [](Design design, const std::string &which) {
        SCOPED_TRACE(which);
        const definition::AppDefinition d = DefinitionFromDesign(design, QStringLiteral("App"));
        ASSERT_EQ(d.Buttons.size(), 1u);
        EXPECT_EQ(d.Buttons[0].Page, 0);
        EXPECT_EQ(d.Buttons[0].Tag, QStringLiteral("<>"));
        EXPECT_EQ(d.Buttons[0].Caption, design.Form.Menus.Deletemarkrec.Caption);
        EXPECT_TRUE(design.Command1[0].Visible);
    };
    expectNewRecord(s.design(), "first start");
    expectNewRecord(Opened(s.data.path() + QStringLiteral("/Formacet/Default.vmf")), "Default.vmf");
    s.Trigger("newproject");
    expectNewRecord(s.design(), "New Project");
    EXPECT_TRUE(s.canvas().Views().Widget(KindButton, 0)->isVisibleTo(&s.canvas()));

    s.designer->Tools()->Tool_Click(AddTool::Button);
    EXPECT_EQ(s.design().Command1.ObjectCount, 1);
    EXPECT_EQ(s.design().Command1[1].Tag, QString()) << "a placed button has no action yet";

    for (const QString &name : QDir(QStringLiteral(FORMACET_EXAMPLES)).entryList({QStringLiteral("*.vmf")}))
        EXPECT_EQ(Opened(QStringLiteral(FORMACET_EXAMPLES "/") + name).Command1[0].Tables.Page, NotPlaced)
            << name.toStdString();
}

// The property bar shows each new object's own values, whatever the object
// selected before showed, and a new design starts with an empty bar; no
// bar command reaches a kind's hidden template.
TEST(NewDesign, TheBarShowsTheNewObjectAndANewDesignStartsEmpty)
{
    StartedDesigner s;
    s.Trigger("newproject");
    shell::Form1 &form1 = s.form1();
    auto label = [&](const char *name) { return static_cast<QLabel *>(form1.Control(QString::fromLatin1(name)))->text(); };
    auto box = [&](const char *name) {
        QWidget *w = form1.Control(QString::fromLatin1(name));
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->currentText();
        return static_cast<QLineEdit *>(w)->text();
    };
    auto tool = [&](AddTool t) {
        s.designer->Tools()->Tool_Click(t);
        // Dropped where the add left it.
        s.canvas().Picture1_Click();
    };

    tool(AddTool::Label);
    Design &d = s.design();
    d.Title[6].Font.Name = QStringLiteral("Courier New");
    d.Title[6].Font.Size = 20;
    d.Title[6].Place = Rect{10, 20, 90, 30};
    s.canvas().ObjectMouseDown(KindLabel, 6, 0, 0, 0, 0);
    ASSERT_EQ(box("text3"), QStringLiteral("Courier New"));

    struct Case {
        AddTool Tool;
        int Kind;
        const char *Caption;
    };
    const Case cases[] = {{AddTool::Label, KindLabel, "L7"}, {AddTool::Field, KindField, "F1"},
                          {AddTool::Combo, KindCombo, "C1"}, {AddTool::Button, KindButton, "B1"},
                          {AddTool::Memo, KindMemo, "M2"},   {AddTool::Check, KindCheck, "K0"}};
    for (const Case &c : cases) {
        tool(c.Tool);
        SCOPED_TRACE(c.Caption);
        const int i = s.state().SelectedIndex(c.Kind);
        EXPECT_EQ(label("Selitem"), QString::fromLatin1(c.Caption));
        const Rect place = ShownPlace(d, c.Kind, i);
        EXPECT_EQ(box("WidthP"), PositionText(place.Width, s.state().ScaleUnit));
        EXPECT_EQ(box("HeightP"), PositionText(place.Height, s.state().ScaleUnit));
        if (c.Kind == KindLabel) {
            EXPECT_EQ(box("text3"), d.Title[i].Font.Name);
        }
    }
    EXPECT_NE(d.Title[7].Font.Name, QStringLiteral("Courier New"));
    EXPECT_EQ(box("FieldGTH"), QString());

    // After New Project nothing of the old design shows.
    s.state().DesignModified = false;
    s.Trigger("newproject");
    EXPECT_EQ(label("Selitem"), QString());
    for (const char *name : {"LeftP", "TopP", "WidthP", "HeightP", "FDLabel", "FieldGTH", "Text4"})
        EXPECT_EQ(box(name), QString()) << name;
    EXPECT_TRUE(form1.Control(QStringLiteral("text3"))->isHidden());

    // A field box deleted leaves its kind selected without an object: the
    // bar then changes nothing, the template least of all.
    tool(AddTool::Field);
    s.state().SelectedIndex(KindField) = 0;
    auto *length = static_cast<QLineEdit *>(form1.Control(QStringLiteral("FieldGTH")));
    length->setFocus();
    length->selectAll();
    QTest::keyClicks(length, QStringLiteral("50"));
    EXPECT_EQ(s.design().nameing[0].MaxLength, 30);
    tool(AddTool::Field);
    EXPECT_EQ(s.design().nameing[2].MaxLength, 30);
}

// A new field box is as high as the field template, 15 pixels in a frame
// of 21, whether the designer has just started, New Project ran, or a field
// box with another frame style was selected before.
TEST(NewDesign, ANewFieldBoxHasTheTemplatesHeightWhicheverWayTheDesignStarted)
{
    StartedDesigner s;
    auto added = [&s](const char *which) {
        s.designer->Tools()->Tool_Click(AddTool::Field);
        const FieldBox &f = s.design().nameing[s.design().nameing.ObjectCount];
        EXPECT_EQ(f.Place.Height, 15.0f) << which;
        EXPECT_EQ(f.Frame.Place.Height, 21.0f) << which;
        return s.design().nameing.ObjectCount;
    };
    added("first start");
    s.state().DesignModified = false;
    s.Trigger("newproject");
    added("New Project");

    // Selecting a box without a frame, then one with, resizes neither.
    const int plain = added("second field");
    s.design().nameing[plain].Frame.BorderStyle = 0;
    s.canvas().ObjectMouseDown(KindField, plain, 1, 0, 0, 0);
    s.canvas().ObjectMouseDown(KindField, 1, 1, 0, 0, 0);
    EXPECT_EQ(s.design().nameing[1].Place.Height, 15.0f);
    added("after a box without a frame");
}
