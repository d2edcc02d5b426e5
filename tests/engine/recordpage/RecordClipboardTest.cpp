// The record page's clipboard on a running engine: Copy All, Copy and Cut,
// Paste of pictures, records and text, the XML record reader, and a record
// travelling to a second application started with "-paste".

#include "tests/engine/recordpage/RunningEngine.h"

#include "engine/recordpage/Form2.h"
#include "platform/DateSerial.h"
#include "platform/FieldTypes.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"

#include <QClipboard>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtEndian>

#include <optional>

using namespace recordpagetest;
using engine::Form2;

namespace {

// Drives a running engine's record window through its clipboard commands and checks what ends up
// on the system clipboard, in the boxes, in the pictures folder and in the data file. Each test
// builds a definition with TwoFields, changes it where needed, and starts it with startWith. It
// then calls the window's handlers directly: copyadress_Click for Copy All, cpy_Click,
// cuting_Click, pasting_Click, or XMLimport. Clip reads the clipboard text back. The store's
// RecordDirty shows whether a step marked the record changed: -1 after a change and 0 after a save
// or when nothing changed.
QString Clip() { return QGuiApplication::clipboard()->text(); }

// Places a picture field of 1500 by 900 twips with Stretch on. A picture pasted into it is stored
// at that size in pixels, as the paste test checks.
definition::Picture PictureField(const QString &name)
{
    definition::Picture p;
    p.PictureFieldName = name;
    p.Left = 3000;
    p.Top = 600;
    p.Width = 1500;
    p.Height = 900;
    p.Stretch = true;
    return p;
}

// Holds the engine for the length of one test; w points into the engine that e owns, so it is
// valid only while e lives.
class RecordClipboard : public RunningEngine {
protected:
    // Fields First and Second, and with extras a memo, a check box, a
    // combo box and a picture field.
    static definition::AppDefinition TwoFields(bool extras = false)
    {
        // In each TextField call the last number is the tab number. The window indexes field boxes
        // from 1, so First is Nameing[1] and Second is Nameing[2].
        definition::AppDefinition d = Definition();
        d.FieldBoxes = {TextField(300, "First", 11), TextField(700, "Second", 12)};
        // With extras the window also has Notes[1], CheckBox[0] and Cb[1], and the picture field's
        // file name is kept in the page state as PictureFile[0].
        if (extras) {
            d.MemoBoxes = {Memo(1100, "Notes", 13)};
            d.CheckBoxes = {Check(1800, "Paid", 14)};
            d.ComboBoxes = {TextCombo(2200, "Kind", 15)};
            d.Pictures = {PictureField("Photo")};
        }
        return d;
    }

    // Starts the engine and takes its window; the assertion fails the test if no engine comes
    // back.
    void startWith(const definition::AppDefinition &d)
    {
        e = start(d);
        ASSERT_TRUE(e);
        w = &e->window();
    }

    std::unique_ptr<engine::Engine> e;
    Form2 *w = nullptr;
};

} // namespace

TEST_F(RecordClipboard, CopyAllWritesTheShownRecordAsItsLines)
{
    startWith(TwoFields());
    w->Nameing[1]->setText("Tom & \"Jerry\"");
    w->Nameing[2]->setText("<b>");
    // An image is put on the clipboard first, so the check below can show that Copy All replaces
    // the whole clipboard and not only its text.
    QGuiApplication::clipboard()->setImage(QImage(2, 2, QImage::Format_RGB32));
    w->copyadress_Click();
    // Copy All writes a declaration, a root element, then one element per field in field order,
    // with every line ended by CRLF. The characters &, ", < and > are written as entities, so
    // "<b>" becomes &lt;b&gt;.
    EXPECT_EQ(Clip(), "<?xml version=\"1.0\" ?>\r\n"
                      "<app_Record_1>\r\n"
                      "  <First>Tom &amp; &quot;Jerry&quot;</First>\r\n"
                      "  <Second>&lt;b&gt;</Second>\r\n"
                      "</app_Record_1>\r\n");
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasImage()) << "nothing but the text";
    EXPECT_EQ(e->store().state().RecordDirty, 0) << "copying changes nothing";
}

TEST_F(RecordClipboard, CopyAllTakesEveryKindAndTheFlowPage)
{
    definition::AppDefinition d = TwoFields(true);
    d.Header.FlowPageEnabled = 1;
    startWith(d);
    // The memo's newline is expected back as CRLF in the copy; the other boxes keep their plain
    // values.
    w->Notes[1]->setPlainText("line one\nline two");
    w->CheckBox[0]->setValue(1);
    w->Cb[1]->setText("two");
    w->copyadress_Click();
    // After the fields the kinds follow in a fixed order: combo, check box, memo, picture. The
    // FLOWPage block comes last, written only because FlowPageEnabled is set. An empty picture
    // field still gives an empty element.
    EXPECT_TRUE(Clip().contains("  <Second></Second>\r\n"
                                "  <Kind>two</Kind>\r\n"
                                "  <Paid>1</Paid>\r\n"
                                "  <Notes>line one\r\nline two</Notes>\r\n"
                                "  <Photo></Photo>\r\n"
                                "<FLOWPage>\r\n"
                                "</FLOWPage>\r\n"
                                "</app_Record_1>\r\n"))
        << Clip().toStdString();
}

TEST_F(RecordClipboard, CopyOfAMultiSelectionGivesItsElementLinesOnly)
{
    startWith(TwoFields());
    w->Nameing[1]->setText("a");
    w->Nameing[2]->setText("b");
    // Each entry is a kind and an index, kind 1 being a field box. Copy writes the entries in list
    // order, so Second comes before First, and adds no declaration or root.
    w->state().MultiSelection = {{1, 2}, {1, 1}};
    w->cpy_Click();
    EXPECT_EQ(Clip(), "  <Second>b</Second>\r\n  <First>a</First>\r\n");

    // With the list empty, Copy takes the focused box's selected text. An empty selection still
    // overwrites the clipboard, here replacing "old" with "".
    w->state().MultiSelection.clear();
    w->Nameing[1]->setFocus();
    w->Nameing[1]->setSelection(0, 0);
    QGuiApplication::clipboard()->setText("old");
    w->cpy_Click();
    EXPECT_EQ(Clip(), "") << "nothing selected copies an empty text";
}

TEST_F(RecordClipboard, XmlImportFillsWhatItNamesAndNothingElse)
{
    definition::AppDefinition d = TwoFields(true);
    // Two more boxes named Second make three of that name, Nameing[2] to Nameing[4]. The reader
    // gives each element of a name to the next box of that name, so two elements fill two boxes
    // and the third keeps "kept".
    d.FieldBoxes.push_back(TextField(1000, "Second", 16));
    d.FieldBoxes.push_back(TextField(1300, "Second", 17));
    startWith(d);
    w->Nameing[4]->setText("kept");

    // Neither text gives an element the reader takes: it returns false and First stays empty.
    EXPECT_FALSE(w->XMLimport("just some text <First >x</First >"));
    EXPECT_FALSE(w->XMLimport("<first>x</first>")) << "names compare case included";
    EXPECT_EQ(w->Nameing[1]->text(), "");

    // Element lines without declaration or root, as Copy writes them.
    EXPECT_TRUE(w->XMLimport("  <Second>one</Second>\r\n  <Second>two</Second>\r\n"
                             "  <First>&amp;lt;&quot;</First>\r\n  <Other>x</Other>\r\n"
                             "  <Notes>a\r\nb</Notes>\r\n  <Paid>1</Paid>\r\n  <Kind>two</Kind>\r\n"));
    // Entities are decoded once only: &amp;lt; reaches the box as the text &lt;, not as <, and
    // &quot; as a quote. The unknown element Other is passed over.
    EXPECT_EQ(w->Nameing[1]->text(), "&lt;\"");
    EXPECT_EQ(w->Nameing[2]->text(), "one");
    EXPECT_EQ(w->Nameing[3]->text(), "two");
    EXPECT_EQ(w->Nameing[4]->text(), "kept") << "a third box of the name keeps its value";
    // The memo's CRLF comes back as a single newline.
    EXPECT_EQ(w->Notes[1]->toPlainText(), "a\nb");
    EXPECT_EQ(w->CheckBox[0]->Value(), 1);
    EXPECT_EQ(w->Cb[1]->Text(), "two");
    EXPECT_EQ(e->store().state().RecordDirty, 0) << "the reader marks nothing changed";
}

TEST_F(RecordClipboard, XmlImportKeepsWhatCameBeforeADamagedElement)
{
    startWith(TwoFields(true));
    // Objects are visited kind by kind: fields, combos, checks, memos,
    // pictures; the first damaged element ends the import.
    EXPECT_TRUE(w->XMLimport("<Notes>never</Notes><Paid>900</Paid><Second>two</Second>"));
    EXPECT_EQ(w->Nameing[2]->text(), "two");
    EXPECT_EQ(w->Notes[1]->toPlainText(), "") << "memos come after the check value above 255";
    // An element with no end tag makes the reader return false; Second keeps "two" from the call
    // before.
    EXPECT_FALSE(w->XMLimport("<First>open<Second>x</Second>")) << "a missing end tag ends it at once";
    EXPECT_EQ(w->Nameing[2]->text(), "two");

    // A file name is set first, so the test can see that an empty Photo element clears it.
    e->pageState().PictureFile[0] = "00000001";
    EXPECT_TRUE(w->XMLimport("<Photo></Photo>"));
    EXPECT_EQ(e->pageState().PictureFile[0], "") << "an empty picture element gives no picture";

    // Each pass starts from 00000001. A name that holds a folder leaves the picture as it was,
    // while a bare eight-digit name ends with the field empty.
    for (const char *name : {"../x", "/etc/passwd", "00000009"}) {
        e->pageState().PictureFile[0] = "00000001";
        EXPECT_TRUE(w->XMLimport(QStringLiteral("<Photo>%1</Photo>").arg(name)));
        const QString expected = QString(name) == "00000009" ? "" : "00000001";
        EXPECT_EQ(e->pageState().PictureFile[0], expected) << name;
    }
}

TEST_F(RecordClipboard, FlowPageItemsAreAddedToThoseShown)
{
    definition::AppDefinition d = TwoFields();
    d.Header.FlowPageEnabled = 1;
    startWith(d);
    // An empty block adds no labels.
    EXPECT_TRUE(w->XMLimport("<FLOWPage></FLOWPage>"));
    EXPECT_EQ(e->pageState().FlowLabelCount, 0);

    // Each line gives the kind, the caption, then numbers. The test checks the fourth as the point
    // size, 8.25, and reads the last as the page: label b, with 1, stays hidden on page 0.
    const QString three = "<FLOWPage>\r\n"
                          "  Label,a,0,8.25,-1,0,-1,255,100,100,0\r\n"
                          "  Label,b,0,10,0,0,0,0,100,400,1\r\n"
                          "  Label,c,0,10,0,0,0,0,100,700,0\r\n"
                          "</FLOWPage>\r\n";
    EXPECT_TRUE(w->XMLimport(three));
    ASSERT_EQ(e->pageState().FlowLabelCount, 3);
    // Flow labels are indexed from 1, so VFieldsLabs[1] is label a.
    const QFont font = w->VFieldsLabs[1]->font();
    EXPECT_EQ(font.pointSizeF(), 8.25);
    EXPECT_TRUE(font.bold() && font.underline() && !font.italic());
    EXPECT_TRUE(w->VFieldsLabs[1]->isVisibleTo(w->Picture1));
    EXPECT_FALSE(w->VFieldsLabs[2]->isVisibleTo(w->Picture1)) << "a label of another page stays hidden";

    // Copied and imported again: the two labels of page 0 and the one of
    // page 1 join the three shown.
    w->copyadress_Click();
    // The copy writes label a back with its numbers exactly as they were read.
    EXPECT_TRUE(Clip().contains("  Label,a,0,8.25,-1,0,-1,255,100,100,0\r\n")) << Clip().toStdString();
    EXPECT_TRUE(w->XMLimport("<FLOWPage>\r\n  Label,x,0,9,0,0,0,0,1,1,0\r\n  Label,y,0,9,0,0,0,0,1,1,0\r\n"
                             "</FLOWPage>"));
    // The import adds to what is shown: 3 labels plus the 2 in the block give 5.
    EXPECT_EQ(e->pageState().FlowLabelCount, 5);
}

// A hostile record text: a label's size and position far beyond any page
// end the import at that line; the page and the copy made from it hold
// only what a record can keep.
TEST_F(RecordClipboard, FlowPageValuesBeyondRangeEndTheImport)
{
    definition::AppDefinition d = TwoFields();
    d.Header.FlowPageEnabled = 1;
    startWith(d);
    // The big label is still added, but with its size held within range. The import ends there, so
    // the label after it and the image line are never read.
    EXPECT_TRUE(w->XMLimport("<FLOWPage>\r\n"
                             "  Label,big,0,1e300,0,0,0,0,1e300,1e300,0\r\n"
                             "  Label,after,0,9,0,0,0,0,1,1,0\r\n"
                             "  Image,1,0,0,1e300,1e300,1e300,1e300\r\n"
                             "</FLOWPage>"));
    ASSERT_EQ(e->pageState().FlowLabelCount, 1) << "the import ends at the damaged line";
    // The font size is held at 255 or below, whatever the line asked for.
    EXPECT_LE(w->VFieldsLabs[1]->font().pointSizeF(), 255);
    w->copyadress_Click();
    EXPECT_TRUE(Clip().contains("  Label,big,0,")) << Clip().toStdString();
    // The copy holds the big label with numbers in plain digits; no exponent form such as E+
    // appears in it.
    EXPECT_FALSE(Clip().contains("E+")) << Clip().toStdString();
}

TEST_F(RecordClipboard, PastedPictureBecomesTheNextFileAndTheOldOneGoesWithTheSave)
{
    startWith(TwoFields(true));
    // Picture files are looked for in the store's pictures folder, under their eight-digit names.
    const QString pics = e->store().state().Paths.PicturesFolder;
    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(red);
    w->Pixbox_MouseDown(0, 2); // a right press makes it the current picture
    w->ops->hide();
    // The paste stores the clipboard image as a new file and names it in PictureFile[0].
    w->pasting_Click();
    const QString first = e->pageState().PictureFile[0];
    // File names come from a counter, eight digits long: the first paste gives 00000001 and the
    // next 00000002.
    EXPECT_EQ(first, "00000001");
    const QImage stored(pics + first);
    EXPECT_EQ(stored.size(), QSize(1500, 900)) << "as many pixels as the field has twips";
    // The paste marks the record changed, so the save that follows has something to write.
    EXPECT_EQ(e->store().state().RecordDirty, -1);
    ASSERT_TRUE(e->store().SaveRecord());

    // A second paste takes the next name. The file the saved record names stays until the record
    // is saved again.
    w->pasting_Click();
    EXPECT_EQ(e->pageState().PictureFile[0], "00000002");
    EXPECT_TRUE(QFileInfo::exists(pics + first)) << "the stored record still names the old file";
    const QByteArray header = testsupport::ReadAll(e->store().state().Paths.DataFile).left(13);
    // The four bytes at offset 9 of the data file's header are read as a little-endian counter.
    // They hold 2 already, before the second save.
    EXPECT_EQ(qFromLittleEndian<qint32>(header.constData() + 9), 2) << "the counter in the header";
    ASSERT_TRUE(e->store().SaveRecord());
    // The save that stores the new name removes the file the record named before; the new file
    // stays.
    EXPECT_FALSE(QFileInfo::exists(pics + first));
    EXPECT_TRUE(QFileInfo::exists(pics + "00000002"));
}

// Copy All of a record with a picture, pasted into a new record: the copy
// names a file of its own, so clearing it leaves the first record's
// picture; the logo, a picture of the design, keeps its image.
TEST_F(RecordClipboard, APastedRecordGetsItsOwnPictureAndTheLogoStays)
{
    definition::AppDefinition d = TwoFields(true);
    // The logo copies the picture field's size and place, but is not stretched and sits further
    // right, at 5000.
    definition::Picture logo = PictureField("Logo");
    logo.Stretch = false;
    logo.Left = 5000;
    d.Pictures.push_back(logo);
    startWith(d);
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // Pixbox[1] is the second picture, the logo. Its image is set directly and is no part of the
    // record's fields.
    w->Pixbox[1]->setPicture(blue);
    const QString pics = e->store().state().Paths.PicturesFolder;

    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(red);
    w->Pixbox_MouseDown(0, 2);
    w->ops->hide();
    w->pasting_Click();
    const QString original = e->pageState().PictureFile[0];
    ASSERT_FALSE(original.isEmpty());
    ASSERT_TRUE(e->store().SaveRecord());

    // Copy All is taken from the saved record, then pasted into a new one.
    w->copyadress_Click();
    ASSERT_TRUE(e->store().NewRecord());
    w->pasting_Click();
    const QString copy = e->pageState().PictureFile[0];
    EXPECT_NE(copy, original);
    // The copy's file has a new name but the same bytes as the original.
    EXPECT_EQ(testsupport::ReadAll(pics + copy), testsupport::ReadAll(pics + original));
    EXPECT_EQ(w->Pixbox[1]->Picture(), blue) << "the logo is no field of the record";
    ASSERT_TRUE(e->store().SaveRecord());

    // Clearing the copy and saving removes only the copy's file.
    w->ClearRecord();
    ASSERT_TRUE(e->store().SaveRecord());
    EXPECT_FALSE(QFileInfo::exists(pics + copy));
    ASSERT_TRUE(QFileInfo::exists(pics + original)) << "the first record's picture";
    // Going back to record 1 loads its own file name, and the logo still shows blue.
    e->store().state().CurrentRecord = 1;
    e->store().LoadRecord();
    EXPECT_EQ(e->pageState().PictureFile[0], original);
    EXPECT_EQ(w->Pixbox[1]->Picture(), blue);

    // Pasted back onto the record it came from, the record keeps its file.
    w->pasting_Click();
    EXPECT_EQ(e->pageState().PictureFile[0], original);
}

// Two records that already name one file (pasted before copies had files
// of their own): clearing either leaves the file to the other. The records
// are read as stored, scrambled where the application scrambles them.
TEST_F(RecordClipboard, ClearingARecordKeepsAPictureFileAnotherRecordNames)
{
    definition::AppDefinition d = TwoFields(true);
    // Scrambling is switched on, so the records are stored scrambled and must be read back that
    // way.
    d.Header.ScrambleOn = 1;
    startWith(d);
    const QString pics = e->store().state().Paths.PicturesFolder;
    // One file is written by hand, and both records are set to name it by writing PictureFile[0]
    // directly.
    testsupport::WriteAll(pics + "00000007", "picture");
    // The first record is locked before it is changed and saved.
    e->store().LockRecord();
    e->pageState().PictureFile[0] = "00000007";
    ASSERT_TRUE(e->store().SaveRecord());
    ASSERT_TRUE(e->store().NewRecord());
    e->pageState().PictureFile[0] = "00000007";
    ASSERT_TRUE(e->store().SaveRecord());

    // Record 2 is cleared first; the file stays because record 1 still names it. Once record 1 is
    // cleared and saved as well, the file is gone.
    w->ClearRecord();
    ASSERT_TRUE(e->store().SaveRecord());
    EXPECT_TRUE(QFileInfo::exists(pics + "00000007")) << "record 1 still names it";
    e->store().state().CurrentRecord = 1;
    e->store().LoadRecord();
    w->ClearRecord();
    ASSERT_TRUE(e->store().SaveRecord());
    EXPECT_FALSE(QFileInfo::exists(pics + "00000007")) << "no record names it any more";
}

TEST_F(RecordClipboard, PasteTakesARecordOrReplacesTheSelection)
{
    startWith(TwoFields());
    // Clipboard text that reads as record elements is imported into the boxes, and marks the
    // record changed like any other paste.
    QGuiApplication::clipboard()->setText("<First>from xml</First>");
    w->pasting_Click();
    EXPECT_EQ(w->Nameing[1]->text(), "from xml");
    EXPECT_EQ(e->store().state().RecordDirty, -1);
    ASSERT_TRUE(e->store().SaveRecord());

    w->Nameing[2]->setText("a middle z");
    w->Nameing[2]->setFocus();
    // In "a middle z", a selection of 6 characters from position 2 covers "middle". Pasting
    // "plain" over it gives "a plain z".
    w->Nameing[2]->setSelection(2, 6);
    QGuiApplication::clipboard()->setText("plain");
    w->pasting_Click();
    EXPECT_EQ(w->Nameing[2]->text(), "a plain z");
    EXPECT_EQ(e->store().state().RecordDirty, -1) << "any paste marks the record changed";

    // Cut of a picture copies it, leaves it, and marks the record changed.
    ASSERT_TRUE(e->store().SaveRecord());
    // With the page surface focused, Cut acts on the picture.
    w->Picture1->setFocus();
    w->cuting_Click();
    EXPECT_EQ(e->store().state().RecordDirty, -1);
}

// A record copied on a computer that writes dates one way and pasted on
// one that writes them another: a date is read as the import reads it, by
// its form where that settles the order, and what was read otherwise than
// this computer writes it is said, by the box's name. The day is what the
// record keeps.
TEST_F(RecordClipboard, PastedDatesAreReadByTheirFormAndNamed)
{
    definition::AppDefinition d = TwoFields();
    d.FieldBoxes.push_back(TextField(1100, "Born", 13, platform::TypeShortDate));
    d.FieldBoxes.push_back(TextField(1500, "Amount", 14, platform::TypeNumber));
    startWith(d);
    // Each case gives whether the German locale is used, the pasted text, what the box then shows,
    // and the day the record keeps.
    const struct {
        bool german;
        QString pasted;
        QString shown;
        QDate day;
        QString says; // "" where nothing is said
    } cases[] = {
        {false, "03.04.1975", "4/3/1975", {1975, 4, 3},
         "1 value was changed so that its box could take it:\n"
         "Born: 03.04.1975 is written day first, as a date with \".\" is; it was read as 3 April 1975."},
        {false, "1975-04-03", "4/3/1975", {1975, 4, 3}, "Born: 1975-04-03 is written year first"},
        {false, "4/3/1975", "4/3/1975", {1975, 4, 3}, ""},
        {true, "03.04.1975", "03.04.1975", {1975, 4, 3}, ""},
        {true, "4/3/1975", "04.03.1975", {1975, 3, 4},
         "Born: 4/3/1975 is written with another separator than this computer writes in dates, which does not tell "
         "whether the day or the month comes first; it was read as this computer writes dates, as 4 M\u00E4rz "
         "1975; the other way round it is 3 April 1975."},
    };
    // Each pass pastes a whole record, so it overwrites the date of the pass before. The optional
    // scope is built only for the German cases and is destroyed at the end of each pass.
    for (const auto &c : cases) {
        std::optional<testsupport::LocaleScope> german;
        if (c.german)
            german.emplace(testsupport::German());
        messages.shown.clear();
        QGuiApplication::clipboard()->setText("<?xml version=\"1.0\" ?>\r\n<app_Record_1>\r\n  <First>Ada</First>\r\n"
                                              "  <Born>" + c.pasted + "</Born>\r\n</app_Record_1>\r\n");
        w->pasting_Click();
        EXPECT_EQ(w->Nameing[1]->text(), "Ada");
        // On an English computer 03.04.1975 shows as 4/3/1975: the dots make it day first, 3
        // April, which is then written month first.
        EXPECT_EQ(w->Nameing[3]->text(), c.shown) << c.pasted.toStdString();
        const QString said = messages.texts().join(u'\n');
        EXPECT_TRUE(c.says.isEmpty() ? said.isEmpty() : said.contains(c.says)) << said.toStdString();
        ASSERT_TRUE(e->store().SaveRecord());
        // Saving and loading again checks the day the record keeps, as a serial number, and not
        // only the text shown.
        e->store().LoadRecord();
        EXPECT_EQ(e->pageState().FieldDateValue[3], platform::ToDateSerial(c.day)) << c.pasted.toStdString();
    }

    // A number written with the other decimal sign is said the same way.
    messages.shown.clear();
    // Under the English locale, 8,75 is read with "," as the decimal sign and shown as 8.75 in
    // Amount, Nameing[4].
    QGuiApplication::clipboard()->setText("<Amount>8,75</Amount>");
    w->pasting_Click();
    EXPECT_EQ(w->Nameing[4]->text(), "8.75");
    EXPECT_EQ(messages.texts(), QStringList{"1 value was changed so that its box could take it:\n"
                                            "Amount: 8,75 is written with \",\" as the decimal sign; it was read as "
                                            "8.75."});
}

TEST_F(RecordClipboard, ARecordTravelsToAnApplicationStartedWithPaste)
{
    definition::AppDefinition d = TwoFields(true);
    // The button's script starts Other.exe with -paste.
    definition::Button send = ScriptButton(3000, QString(), "Other.exe -paste");
    d.Buttons = {send};
    startWith(d);
    const QString other = path("Other.exe");
    // A copy of App.exe is made under the name the button starts.
    ASSERT_TRUE(QFile::copy(path("App.exe"), other));

    w->Nameing[1]->setText("Ada");
    w->Nameing[2]->setText("Lovelace");
    w->Notes[1]->setPlainText("first\nsecond");
    w->CheckBox[0]->setValue(1);
    // Running the button records what it asked the shell to start: one process, whose only
    // argument is -paste.
    w->RunButton(0);
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].args, QStringList{"-paste"});

    // The second engine, started with -paste, takes in the copied record as a record of its own
    // and saves it at once. It then holds two records, with nothing left unsaved.
    auto b = engine::Engine::Start(other, "-paste");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->store().state().RecordCount, 2);
    EXPECT_EQ(b->store().state().RecordDirty, 0) << "saved at the start";
    // Record 1 is loaded before record 2; the pasted values are in record 2.
    b->store().state().CurrentRecord = 1;
    b->store().LoadRecord();
    b->store().state().CurrentRecord = 2;
    b->store().LoadRecord();
    Form2 &bw = b->window();
    EXPECT_EQ(bw.Nameing[1]->text(), "Ada");
    EXPECT_EQ(bw.Nameing[2]->text(), "Lovelace");
    EXPECT_EQ(bw.Notes[1]->toPlainText(), "first\nsecond");
    EXPECT_EQ(bw.CheckBox[0]->Value(), 1);
}
