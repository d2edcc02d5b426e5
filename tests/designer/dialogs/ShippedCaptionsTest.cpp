// The designer's windows as an author sees them with the English language
// file that ships: every caption that a window takes from the language
// texts must say what the control does.

#include "DialogFixtures.h"

#include "controls/MyFrame.h"
#include "definition/LanguageFile.h"
#include "designer/canvas/Form2.h"
#include "designer/dialogs/ButtonWindow.h"
#include "designer/dialogs/Checkboxer.h"
#include "designer/dialogs/Config.h"
#include "designer/dialogs/Form10.h"
#include "designer/dialogs/Form11.h"
#include "designer/dialogs/Form13.h"
#include "designer/dialogs/Form14.h"
#include "designer/dialogs/Form15.h"
#include "designer/dialogs/Form4.h"
#include "designer/dialogs/Form5.h"
#include "designer/dialogs/Form6.h"
#include "designer/dialogs/Form7.h"
#include "designer/dialogs/Form8.h"
#include "designer/dialogs/Form9.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

using namespace designer;
using namespace designer::dialogs;

namespace {

// Loaded on the first call into a function-local static and then shared by every test; the path
// comes from the ENGLISH_LANGUAGE_FILE macro.
const definition::LanguageFile &English()
{
    static const definition::LanguageFile file =
        definition::LoadLanguageFile(QStringLiteral(ENGLISH_LANGUAGE_FILE));
    return file;
}

// The dialogs over a design with a canvas, speaking the shipped English.
struct EnglishWorld : dialogtest::DialogWorld {
    // The canvas is made before the dialogs because their context points at it. LangText answers
    // each text number from the shipped English file.
    EnglishWorld()
    {
        canvas = std::make_unique<Form2>(design, state);
        DialogContext c = Context();
        c.Canvas = canvas.get();
        c.LangText = [](int n) { return English().text(n); };
        dialogs = std::make_unique<PropertyDialogs>(c, nullptr);
    }
    // Derived members are destroyed before the base's, so the canvas would die before the dialogs
    // held in DialogWorld. Resetting the dialogs first avoids that.
    ~EnglishWorld() { dialogs.reset(); }
    std::unique_ptr<Form2> canvas;
};

// control only labels a failure, shown reads the caption when the check runs rather than when the
// table is built, and expected is compared as Latin-1 text.
struct Caption {
    const char *control;
    std::function<QString()> shown;
    const char *expected;
};

// Trimmed so that padding around a frame's caption is not part of the comparison.
QString FrameText(const controls::MyFrame *frame) { return frame->Caption().trimmed(); }

// Every row is checked even after a mismatch, and each failure names its control.
void ExpectCaptions(const std::vector<Caption> &table)
{
    for (const Caption &c : table)
        EXPECT_EQ(c.shown(), QString::fromLatin1(c.expected)) << c.control;
}

} // namespace

// The window is shown and then activated so the captions are in place before they are read.
TEST(ShippedCaptions, ConfigurationWindow)
{
    EnglishWorld w;
    Form8 &f = w.dialogs->SettingsDialog();
    f.show();
    f.Form_Activate();
    ExpectCaptions({
        {"window", [&] { return f.windowTitle(); }, "Configuration..."},
        {"F1", [&] { return FrameText(f.F1); }, "Window Title"},
        {"F2", [&] { return FrameText(f.F2); }, "Password"},
        {"F4", [&] { return FrameText(f.F4); }, "Menu Title Bars"},
        {"F5", [&] { return FrameText(f.F5); }, "Optional Programs"},
        {"F6", [&] { return FrameText(f.F6); }, "Options"},
        {"F7", [&] { return FrameText(f.F7); }, "Tile"},
        {"F8", [&] { return FrameText(f.F8); }, "Font"},
        {"F9", [&] { return FrameText(f.F9); }, "Font Character Set"},
        {"F10", [&] { return FrameText(f.F10); }, "File Plates"},
        {"MyFrame1", [&] { return FrameText(f.MyFrame1); }, "Color"},
        {"Option1(0)", [&] { return f.Option1[0]->text(); }, "Tile"},
        {"Option1(1)", [&] { return f.Option1[1]->text(); }, "Border"},
        {"Check1", [&] { return f.Check1->text(); }, "Help File"},
        {"Check2(0)", [&] { return f.Check2[0]->text(); }, "Calculator"},
        {"Check2(1)", [&] { return f.Check2[1]->text(); }, "About Box"},
        {"Check4", [&] { return f.Check4->text(); }, "Export"},
        {"Check7", [&] { return f.Check7->text(); }, "Encryption"},
        {"Check8", [&] { return f.Check8->text(); }, "Sizable"},
        {"Check15", [&] { return f.Check15->text(); }, "Calendar"},
        {"FieldToolBox", [&] { return f.FieldToolBox->text(); }, "Tool Box Field"},
        {"wMax", [&] { return f.wMax->text(); }, "Max"},
        {"Command1", [&] { return f.Command1->text(); }, "Load"},
        {"PlateEdit(0)", [&] { return f.PlateEdit[0]->text(); }, "&Edit"},
    });
}

TEST(ShippedCaptions, ButtonWindow)
{
    EnglishWorld w;
    // One button made from the template at index 1 gives the button window an entry to fill.
    w.design.Command1.ObjectCount = 1;
    w.design.Command1[1] = ButtonTemplate();
    ButtonWindow &b = w.dialogs->ButtonDialog();
    b.Fill(1);
    b.Form_Activate();
    ExpectCaptions({
        {"MyFrame1", [&] { return FrameText(b.MyFrame1); }, "Button Title"},
        {"F1", [&] { return FrameText(b.F1); }, "Help Bar Text"},
        {"F2", [&] { return FrameText(b.F2); }, ".html / .exe"},
        {"F9", [&] { return FrameText(b.F9); }, "Formula"},
    });
}

TEST(ShippedCaptions, FieldComboAndCheckBoxDialogs)
{
    EnglishWorld w;
    // A new design starts with 0 combos and -1 check boxes, so these counts make combo 1 and check
    // box 0 exist for Fill.
    w.design.cbedit.ObjectCount = 1;
    w.design.Checkbox.ObjectCount = 0;
    Form5 &field = w.dialogs->FieldDialog();
    // The index passed to Fill appears in the window title, as in "Field Box F2", "Combo Box C1"
    // and "Check Box K0".
    field.Fill(2);
    field.Form_Activate();
    Form11 &combo = w.dialogs->ComboDialog();
    combo.Fill(1);
    combo.Form_Activate();
    Checkboxer &check = w.dialogs->CheckDialog();
    check.Fill(0);
    check.Form_Activate();
    ExpectCaptions({
        {"field window", [&] { return field.windowTitle(); }, "Field Box F2"},
        {"field F2", [&] { return FrameText(field.F2); }, "Field Type"},
        {"field F4", [&] { return FrameText(field.F4); }, "Help Bar Text"},
        {"field F9", [&] { return FrameText(field.F9); }, "Formula"},
        {"field Label3", [&] { return field.Label3->text(); }, "Days added to today's date"},
        {"combo window", [&] { return combo.windowTitle(); }, "Combo Box C1"},
        {"combo F1", [&] { return FrameText(combo.F1); }, "Field Type"},
        {"combo F2", [&] { return FrameText(combo.F2); }, "Contents"},
        {"combo F3", [&] { return FrameText(combo.F3); }, "Help Bar Text"},
        {"check window", [&] { return check.windowTitle(); }, "Check Box K0"},
        {"check F2", [&] { return FrameText(check.F2); }, "Help Bar Text"},
    });
}

TEST(ShippedCaptions, FunctionKeysAndSearchWindows)
{
    EnglishWorld w;
    Form13 &keys = w.dialogs->FunctionKeys();
    // Both windows are filled before activation so their captions are set.
    keys.Fill();
    keys.Form_Activate();
    Form15 &search = w.dialogs->SearchColumns();
    search.Fill();
    search.Form_Activate();
    ExpectCaptions({
        {"keys window", [&] { return keys.windowTitle(); }, "Function Keys"},
        {"keys Label1(0)", [&] { return keys.Label1_0->text(); }, "F1 :  Reserved for the help file"},
        {"search window", [&] { return search.windowTitle(); }, "Search Window"},
        {"search F1", [&] { return FrameText(search.F1); }, "Contents"},
        {"search F2", [&] { return FrameText(search.F2); }, "Font"},
        {"search Check5", [&] { return search.Check5->text(); }, "Search Last - First"},
        {"search Check6", [&] { return search.Check6->text(); }, "Multi-Select"},
    });
}

// The shape, line, picture, chooser and picker windows are activated without Fill, while the label
// and memo windows are filled with 6 and 2, which show in their titles.
TEST(ShippedCaptions, ShapeLinePictureColourLabelAndMemoWindows)
{
    EnglishWorld w;
    Form4 &shape = w.dialogs->ShapeDialog();
    shape.Form_Activate();
    Form14 &line = w.dialogs->LineWindow();
    line.Form_Activate();
    Form9 &picture = w.dialogs->PictureDialog();
    picture.Form_Activate();
    Form10 &chooser = w.dialogs->PictureChooser();
    chooser.Form_Activate();
    Config &picker = w.dialogs->ColourPicker();
    picker.Form_Activate();
    Form6 &label = w.dialogs->LabelDialog();
    label.Fill(6);
    label.Form_Activate();
    Form7 &memo = w.dialogs->MemoDialog();
    memo.Fill(2);
    memo.Form_Activate();
    ExpectCaptions({
        {"shape window", [&] { return shape.windowTitle(); }, "Shape"},
        {"shape F1", [&] { return FrameText(shape.F1); }, "Fill Style"},
        {"shape F2", [&] { return FrameText(shape.F2); }, "Border Style"},
        {"line Frame1", [&] { return FrameText(line.Frame1); }, "Position"},
        {"picture F2", [&] { return FrameText(picture.F2); }, "Help Bar Text"},
        {"picture F3", [&] { return FrameText(picture.F3); }, "Picture Field Name"},
        {"picture Command1", [&] { return picture.Command1->text(); }, "Default Image"},
        {"picture Label1", [&] { return picture.Label1->text(); }, "Click here to load picture"},
        {"chooser Label1(0)", [&] { return chooser.Label1_0->text(); }, "Picture Preview:"},
        {"chooser Label1(3)", [&] { return chooser.Label1_3->text(); }, "Folders:"},
        {"chooser Open", [&] { return chooser.Open->text(); }, "Open"},
        {"picker window", [&] { return picker.windowTitle(); }, "Color Table"},
        {"picker Command1", [&] { return picker.Command1->text(); }, "Cancel"},
        {"label window", [&] { return label.windowTitle(); }, "Label L6"},
        {"label F1", [&] { return FrameText(label.F1); }, "Help Bar Text"},
        {"memo window", [&] { return memo.windowTitle(); }, "Memo Box 2"},
        {"memo F3", [&] { return FrameText(memo.F3); }, "Help Bar Text"},
    });
}
