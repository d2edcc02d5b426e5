// Edit > Paste: new objects from the clip, the offsets, groups, limits and
// the renumbering of field references; and text from anyone.

#include "ClipFixtures.h"

#include "tests/support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::clipboard;

namespace {

// Bundles everything a paste touches. Run hands PasteObjects fresh hooks that log into recorded,
// and Copy shares the same scroll, so each copy records the scroll a later paste measures from.
struct Paste {
    Design design = cliptest::SampleDesign();
    DesignerState state;
    ClipScroll scroll;
    ClipCanvas canvas;
    cliptest::Recorded recorded;

    PasteOutcome Run(const QString &text) { return PasteObjects(design, state, scroll, canvas, text, recorded.Hooks()); }
    QString Copy(int kind, int i)
    {
        // A separate state keeps the selection made for the copy out of state.
        DesignerState selecting = cliptest::Selecting(kind, i);
        return CopyObjects(design, selecting, scroll, canvas);
    }
};

// The paste offset: pasted objects are expected to sit this much right of and below their
// originals.
template <typename T>
void Shift(T &o, float by)
{
    o.Place.Left += by;
    o.Place.Top += by;
}

// For kinds with a frame, whose frame moves by the same amount as the object.
template <typename T>
void ShiftWithFrame(T &o, float by)
{
    Shift(o, by);
    o.Frame.Place.Left += by;
    o.Frame.Place.Top += by;
}

} // namespace

TEST(PasteObjects, ACopiedObjectOfEveryKindComesBackWithEveryValueItsRecordCarries)
{
    Paste p;
    const Design &d = p.design;
    p.state.CurrentPage = 0;

    struct Case {
        int kind, from, to;
    };
    // Each copy goes to the index one above its table's count: field 1 to 2, label 6 to 7, and
    // picture 0 to 1 because its count starts at 0.
    const Case cases[] = {{KindField, 1, 2}, {KindMemo, 2, 3},   {KindCombo, 1, 2},  {KindPicture, 0, 1},
                          {KindCheck, 0, 1}, {KindLabel, 6, 7},  {KindLine, 1, 2},   {KindSquare, 0, 1},
                          {KindScript, 1, 2}, {KindButton, 1, 2}};
    for (const Case &c : cases)
        ASSERT_TRUE(p.Run(p.Copy(c.kind, c.from)).Accepted) << c.kind;

    FieldBox field = d.nameing[1];
    ShiftWithFrame(field, 10);
    // The paste names the new box after its index and fills its frame with its back colour.
    field.Tag = QStringLiteral("Field2");
    field.Frame.Fillcolor = field.BackColor;
    field.FieldScript = QStringLiteral("F2*2"); // renumbered: one field box pasted
    EXPECT_EQ(d.nameing[2], field);

    MemoBox memo = d.notes[2];
    ShiftWithFrame(memo, 10);
    memo.Tag = QStringLiteral("Notes3");
    EXPECT_EQ(d.notes[3], memo);

    ComboBox combo = d.cbedit[1];
    ShiftWithFrame(combo, 10);
    combo.Tag = QStringLiteral("ComboField2");
    EXPECT_EQ(d.cbedit[2], combo);

    Picture picture = d.Pixbox[0];
    Shift(picture, 10);
    // The picture's field name comes from its new index.
    picture.PictureFieldName = QStringLiteral("Picture1");
    EXPECT_EQ(d.Pixbox[1], picture);

    CheckBox check = d.Checkbox[0];
    Shift(check, 10);
    check.Tag = QStringLiteral("Checkbox1");
    EXPECT_EQ(d.Checkbox[1], check);

    Label label = d.Title[6];
    Shift(label, 10);
    EXPECT_EQ(d.Title[7], label);

    Line line = d.LineXY[1];
    line.X1 += 10, line.X2 += 10, line.Y1 += 10, line.Y2 += 10;
    EXPECT_EQ(d.LineXY[2], line);

    Square square = d.BOXes[0];
    Shift(square, 10);
    EXPECT_EQ(d.BOXes[1], square);

    Script script = d.DivBox[1];
    Shift(script, 10);
    EXPECT_EQ(d.DivBox[2], script);

    Button button = d.Command1[1];
    Shift(button, 10);
    EXPECT_EQ(d.Command1[2], button);

    // Only the button asks for icons, once, with its new index 2.
    EXPECT_EQ(p.recorded.icons, QList<int>{2});
    EXPECT_TRUE(p.state.DesignModified);
}

TEST(PasteObjects, TextThatIsNoClipChangesNothing)
{
    // Each is refused: empty text, no marker, a marker with a trailing space or in lower case, a
    // marker without CR LF, a marker with no record, and an empty line straight after the marker.
    const char *texts[] = {
        "",
        "Script,1,2,3,4,x\r\n",
        "~FMCET2.0 \r\nScript,1,2,3,4,x\r\n",
        "~fmcet2.0\r\nScript,1,2,3,4,x\r\n",
        "~FMCET2.0",
        "~FMCET2.0\r\n",
        "~FMCET2.0\r\n\r\nScript,1,2,3,4,x\r\n",
    };
    for (const char *text : texts) {
        Paste p;
        p.state.SelectionGroup = {{GroupArray::Title, 6}};
        const Design before = p.design;
        EXPECT_FALSE(p.Run(QString::fromLatin1(text)).Accepted) << text;
        // A refused paste touches neither the design, the selection nor the modified flag.
        EXPECT_EQ(p.design, before) << text;
        EXPECT_EQ(p.state.SelectionGroup.size(), 1u) << text;
        EXPECT_FALSE(p.state.DesignModified);
    }
}

TEST(PasteObjects, OffsetsFollowTheScrollingSinceTheLastCopyOrPaste)
{
    Paste p;
    const QString clip = p.Copy(KindScript, 1); // at (100, 50), scrolled to 0
    p.Run(clip);
    p.Run(clip);
    // The clip holds (100, 50) and the paste adds 10 each way.
    EXPECT_EQ(p.design.DivBox[2].Place.Left, 110);
    EXPECT_EQ(p.design.DivBox[2].Place.Top, 60);
    // A second paste without scrolling lands in the same place.
    EXPECT_EQ(p.design.DivBox[3].Place, p.design.DivBox[2].Place);

    p.canvas.ScrollY = 200;
    p.Run(clip);
    // Scrolling 200 after the copy adds 200: 50 + 10 + 200 = 260. The paste then records 200, so
    // going back to 0 gives 50 + 10 - 200 = -140.
    EXPECT_EQ(p.design.DivBox[4].Place.Top, 260);
    p.canvas.ScrollY = 0;
    p.Run(clip);
    EXPECT_EQ(p.design.DivBox[5].Place.Top, -140);
}

TEST(PasteObjects, OneRecordIsEnabledAndRenumbersTheTabOrderAGroupIsFramedAndDisabled)
{
    Paste single;
    // A frame left from before is hidden and moved to (PageWidth, PageHeight), keeping its size of
    // 3 by 4.
    single.canvas.AreaFrame = Rect{1, 2, 3, 4};
    single.Run(single.Copy(KindField, 1));
    EXPECT_TRUE(single.design.nameing[2].Enabled);
    EXPECT_EQ(single.recorded.assignTab, 1);
    EXPECT_FALSE(single.canvas.AreaFrameVisible);
    EXPECT_EQ(single.canvas.AreaFrame, (Rect{single.design.PageWidth, single.design.PageHeight, 3, 4}));
    // A single paste selects the new field box together with its shape.
    EXPECT_EQ(single.state.SelectionGroup,
              (std::vector<GroupMember>{{GroupArray::FieldShape, 2}, {GroupArray::nameing, 2}}));

    Paste group;
    const QString clip = cliptest::Clip(QStringLiteral("Line,40,60,300,61,0,1\r\nScript,100,50,51,35,x\r\n"));
    const PasteOutcome outcome = group.Run(clip);
    EXPECT_TRUE(outcome.Group);
    EXPECT_FALSE(group.design.DivBox[2].Enabled);
    EXPECT_EQ(group.recorded.assignTab, 0);
    EXPECT_TRUE(group.canvas.AreaFrameVisible);
    // One pixel around the line from (50, 70) to (310, 71) and the script
    // at (110, 60), 51 by 35.
    EXPECT_EQ(group.canvas.AreaFrame, (Rect{49, 59, 262, 37}));

    // One record and an empty line make four pieces: a group of one.
    Paste one;
    EXPECT_TRUE(one.Run(cliptest::Clip(QStringLiteral("Script,100,50,51,35,x\r\n\r\n"))).Group);
    EXPECT_FALSE(one.design.DivBox[2].Enabled);
}

TEST(PasteObjects, IntoARunningAreaSelectionEverythingIsDisabledAndTheTabOrderLeft)
{
    Paste p;
    p.state.SelectedKind = KindArea;
    p.canvas.AreaFrameVisible = true;
    p.Run(p.Copy(KindField, 1));
    // The enabling hook is called once, with false, for all objects.
    EXPECT_EQ(p.recorded.enabling, QList<bool>{false});
    EXPECT_EQ(p.recorded.assignTab, 0);
    EXPECT_EQ(p.state.SelectedKind, KindArea);
}

TEST(PasteObjects, UnknownKindsAreSkippedAndMissingFieldsKeepTheTemplates)
{
    Paste p;
    const Design before = p.design;
    p.Run(cliptest::Clip(QStringLiteral("Script,1,2,3,4,a\r\nscript,9,9,9,9,b\r\nWidget,1\r\nScript,5,6\r\n")));
    // Only the two records starting exactly with Script are pasted; "script" and "Widget" are
    // skipped.
    EXPECT_EQ(p.design.DivBox.ObjectCount, 3);
    EXPECT_EQ(p.design.DivBox[2].Tag, QStringLiteral("a"));
    const Script &cut = p.design.DivBox[3];
    // The cut record carries only left and top: 5 + 10 = 15, while width and tag stay the
    // template's.
    EXPECT_EQ(cut.Place.Left, 15);
    EXPECT_EQ(cut.Place.Width, before.DivBox[0].Place.Width);
    EXPECT_EQ(cut.Tag, QString());

    // Fields that do not convert leave their properties alone.
    p.Run(cliptest::Clip(QStringLiteral("Button,x,40,-5,34,,big,maybe,False,False,65535,0,Go,,,,99999\r\n")));
    const Button &b = p.design.Command1[2];
    EXPECT_EQ(b.Place.Left, before.Command1[0].Place.Left);
    // Top 40 + 10 = 50 converts. The left x, the width -5, the empty font name, the size big and
    // the bold maybe are refused and leave the template's values, and 99999 gives icon 0.
    EXPECT_EQ(b.Place.Top, 50);
    EXPECT_EQ(b.Place.Width, before.Command1[0].Place.Width);
    EXPECT_EQ(b.Font, before.Command1[0].Font);
    EXPECT_EQ(b.Caption, QStringLiteral("Go"));
    EXPECT_EQ(b.ButtonIcon, 0);
}

TEST(PasteObjects, ACheckBoxTakesItsAppearanceBeforeItsValue)
{
    Paste p;
    p.Run(cliptest::Clip(QStringLiteral("Checkbox,40,200,5,3,Name,Tip&_&two,1,1,0\r\n")));
    const CheckBox &c = p.design.Checkbox[1];
    // 5 and 3 land in appearance and value in the order the record lists them, and the tooltip's
    // &_& comes back as CR LF.
    EXPECT_EQ(c.Appearance, 5);
    EXPECT_EQ(c.Value, 3);
    EXPECT_EQ(c.Tip, QStringLiteral("Tip\r\ntwo"));
    // The record's Name is replaced by a name from the new index, and the tab order stays 0.
    EXPECT_EQ(c.Tag, QStringLiteral("Checkbox1"));
    EXPECT_EQ(c.Tables.TabOrder, 0);
}

TEST(PasteObjects, TheFieldBoxesLimitStopsThePasteWithOneMessage)
{
    Paste p;
    // One field box short of 2000: the first field record fits, and the second hits the limit.
    p.design.nameing.ObjectCount = 1999;
    p.scroll = ClipScroll{5, 5};
    const Design &d = p.design;
    // Labels come before field boxes in an area's clip.
    const PasteOutcome outcome =
        p.Run(cliptest::Clip(ObjectRecord(d, KindLabel, 5) + ObjectRecord(d, KindLabel, 6) +
                             ObjectRecord(d, KindField, 1) + ObjectRecord(d, KindField, 1) +
                             ObjectRecord(d, KindScript, 1)));
    EXPECT_TRUE(outcome.Stopped);
    // Message 68 appears once, and the script after it is never pasted, while the two labels
    // before it remain.
    EXPECT_EQ(p.recorded.messages, QList<int>{68});
    EXPECT_EQ(d.nameing.ObjectCount, 2000);
    EXPECT_EQ(d.Title.ObjectCount, 8);
    EXPECT_EQ(d.DivBox.ObjectCount, 1);
    EXPECT_FALSE(d.Title[7].Enabled);
    // More than one record makes this a group, so what was pasted is disabled.
    EXPECT_FALSE(d.nameing[2000].Enabled);
    // None of the closing steps ran.
    EXPECT_FALSE(p.canvas.AreaFrameVisible);
    EXPECT_EQ(p.recorded.assignTab, 0);
    // The scroll set before the paste survives because the stop skips the closing steps.
    EXPECT_EQ(p.scroll.X, 5);
    EXPECT_TRUE(p.state.DesignModified);
}

TEST(PasteObjects, ARecordBeyondItsTableIsRefusedAndThePasteGoesOn)
{
    Paste p;
    p.design.Title.ObjectCount = MaxLabelIndex;
    // The table is full, so both label records are refused. The single message 67 and the
    // unchanged last label show that, and the script still pastes as DivBox 2.
    const Label last = p.design.Title[MaxLabelIndex];
    p.Run(cliptest::Clip(ObjectRecord(p.design, KindLabel, 6) + ObjectRecord(p.design, KindLabel, 6) +
                         ObjectRecord(p.design, KindScript, 1)));
    EXPECT_EQ(p.recorded.messages, QList<int>{67});
    EXPECT_EQ(p.design.Title.ObjectCount, MaxLabelIndex);
    EXPECT_EQ(p.design.Title[MaxLabelIndex], last);
    EXPECT_EQ(p.design.DivBox.ObjectCount, 2);
}

TEST(PasteObjects, AComboListKeepsTheFirstItemsTheTableHolds)
{
    Paste p;
    QString record = QStringLiteral("Combo,1,2,3,4,0,0,Arial,9,False,False,False,0,60,1,0,,0,0,0,2500,");
    // The record declares 2500 items and lists 2501. i0 falls into the field just before the list,
    // as the empty field does in the sample combo record, so the list starts at i1 and the cap
    // keeps i1 through i2000.
    for (int k = 0; k <= 2500; ++k)
        record += QStringLiteral("i%1,").arg(k);
    p.Run(cliptest::Clip(record + QStringLiteral("\r\n")));
    const ComboBox &c = p.design.cbedit[2];
    ASSERT_EQ(c.ComboItemCount(), MaxClipComboItems);
    EXPECT_EQ(c.Items.front(), QStringLiteral("i1"));
    EXPECT_EQ(c.Items.back(), QStringLiteral("i2000"));
    // The frame is one pixel out from the pasted place: left 1 + 10 - 1 = 10, top 2 + 10 - 1 = 11,
    // width 3 + 2 = 5, and height two more than the box's.
    EXPECT_EQ(c.Frame.Place, (Rect{10, 11, 5, c.Place.Height + 2}));
}

TEST(PasteObjects, APictureKeepsItsPathOnlyWhenItNamesAnImage)
{
    testsupport::TempDir dir;
    // The comma in the file name is escaped on the way into the record.
    const QString image = dir.file(QStringLiteral("a,b.png"));
    QImage(4, 4, QImage::Format_RGB32).save(image);
    const QString other = dir.file(QStringLiteral("secret.png"));
    testsupport::WriteAll(other, "not an image");
    Design d;
    DesignerState state;
    ClipScroll scroll;
    ClipCanvas canvas;
    for (const QString &path : {image, other, dir.file(QStringLiteral("gone.png"))})
        PasteObjects(d, state, scroll, canvas,
                     cliptest::Clip(QStringLiteral("Picture,") + EscapeClipText(path) + QStringLiteral(",1,2,3,4,0,False,,,1\r\n")));
    // A design without pictures takes its first one in element 0.
    EXPECT_EQ(d.Pixbox.ObjectCount, 2);
    // Only the path of a real image is kept; a .png holding text and a missing file both leave the
    // path empty.
    EXPECT_EQ(d.Pixbox[0].PicturePath, image);
    EXPECT_EQ(d.Pixbox[1].PicturePath, QString());
    EXPECT_EQ(d.Pixbox[2].PicturePath, QString());
    // A picture still pastes without its path and takes its field name from its index.
    EXPECT_EQ(d.Pixbox[2].PictureFieldName, QStringLiteral("Picture2"));
}

TEST(RenumberFieldReferences, WholeReferencesUpToTheOldCountMove)
{
    struct Case {
        const char *formula;
        int old, pasted;
        const char *renumbered;
    } cases[] = {
        {"F6+F7", 7, 2, "F8+F9"},
        {"F3*2", 7, 2, "F5*2"},
        {"F12+F9", 7, 2, "F12+F9"},
        {"F1+F10", 10, 2, "F3+F12"},
        {"F2", 10, 2, "F4"},
        {"F1+F2", 2, 1, "F2+F3"},
        {"a;b f1 F0 F01 F", 7, 2, "a;b f1 F0 F01 F"},
        {"F99999999999", 7, 2, "F99999999999"},
    };
    // References F1 through F(old) move up by the pasted count, so F6 with 7 old and 2 pasted
    // becomes F8. F9 and F12 above 7 stay, as do lower case, F0, F01, a bare F and a number too
    // large to read.
    for (const Case &c : cases)
        EXPECT_EQ(RenumberFieldReferences(QString::fromLatin1(c.formula), c.old, c.pasted),
                  QString::fromLatin1(c.renumbered))
            << c.formula;
}

TEST(PasteObjects, PastedFormulasPointAtThePastedCopies)
{
    Paste p;
    p.design.nameing.ObjectCount = 7;
    for (int i = 2; i <= 7; ++i)
        p.design.nameing[i] = p.design.nameing[1];
    p.design.nameing[6].FieldScript = QStringLiteral("F6+F7");
    p.design.nameing[7].FieldScript = QStringLiteral("F3*2;");
    // Fields 6 and 7 paste as 8 and 9, so the references within 1 to 7 in their formulas move up
    // by 2, and the originals keep theirs.
    p.Run(cliptest::Clip(ObjectRecord(p.design, KindField, 6) + ObjectRecord(p.design, KindField, 7)));
    EXPECT_EQ(p.design.nameing[8].FieldScript, QStringLiteral("F8+F9"));
    EXPECT_EQ(p.design.nameing[9].FieldScript, QStringLiteral("F5*2;"));
    EXPECT_EQ(p.design.nameing[9].Tag, QStringLiteral("Field9"));
    EXPECT_EQ(p.design.nameing[6].FieldScript, QStringLiteral("F6+F7"));
}

TEST(PasteObjects, CopyPasteAndCopyAgainGiveTheSameLinesButTheNames)
{
    Paste p;
    p.state.SelectedKind = KindArea;
    p.canvas.AreaFrameVisible = true;
    p.canvas.AreaFrame = Rect{0, 0, 400, 300};
    const QString first = CopyObjects(p.design, p.state, p.scroll, p.canvas);

    // Into a new design, placed where the copies stood.
    Paste into;
    into.design = Design();
    into.design.Command1[0].Tables.Page = NotPlaced;
    into.design.Command1[0].Visible = false;
    // A recorded scroll of 10 each way with the canvas at 0 cancels the paste's offset of 10.
    into.scroll = ClipScroll{10, 10};
    into.Run(first);
    into.state.SelectedKind = KindArea;
    into.canvas.AreaFrameVisible = true;
    into.canvas.AreaFrame = Rect{0, 0, 400, 300};
    const QString second = CopyObjects(into.design, into.state, into.scroll, into.canvas);

    const QStringList a = first.split(QStringLiteral("\r\n"));
    const QStringList b = second.split(QStringLiteral("\r\n"));
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        QStringList fa = a[i].split(QLatin1Char(','));
        QStringList fb = b[i].split(QLatin1Char(','));
        // Field 5 of a check box record is its name, which the paste assigns from the new index.
        if (fa.front() == QLatin1String("Checkbox")) // the name is the paste's own
            fa[5] = fb[5] = QString();
        EXPECT_EQ(fa, fb) << i;
    }
}

TEST(PasteObjects, AnyTextIsPastedWithoutHarm)
{
    Paste p;
    p.state.SelectedKind = KindArea;
    p.canvas.AreaFrameVisible = true;
    p.canvas.AreaFrame = Rect{0, 0, 400, 300};
    const QString seed = CopyObjects(p.design, p.state, p.scroll, p.canvas);
    // Separators, escapes, digits and the boolean words, so mutations hit the parser's edges.
    const QString alphabet = QStringLiteral(",,,\r\n0123456789-.eE/~&_FTrueFalse ");
    QRandomGenerator random(20261213);
    for (int round = 0; round < 3000; ++round) {
        QString text = seed;
        const int edits = 1 + int(random.bounded(12));
        for (int e = 0; e < edits; ++e) {
            const int at = int(random.bounded(text.size() + 1));
            switch (random.bounded(4)) {
            case 0: text.insert(at, alphabet[random.bounded(alphabet.size())]); break;
            case 1: text.remove(at, 1 + int(random.bounded(6))); break;
            case 2: text.insert(at, QString::number(qint64(random.generate64()))); break;
            default:
                if (at < text.size())
                    text[at] = alphabet[random.bounded(alphabet.size())];
            }
        }
        p.state.SelectedKind = random.bounded(2) ? KindArea : KindNone;
        p.canvas.ScrollX = random.bounded(400);
        p.Run(text);
        const Design &d = p.design;
        // After any text, each table's count stays within its highest index and no combo list
        // passes the cap.
        ASSERT_LE(d.nameing.ObjectCount, d.nameing.HighestIndex());
        ASSERT_LE(d.cbedit.ObjectCount, d.cbedit.HighestIndex());
        ASSERT_LE(d.notes.ObjectCount, d.notes.HighestIndex());
        ASSERT_LE(d.Pixbox.ObjectCount, d.Pixbox.HighestIndex());
        for (int i = 0; i <= d.cbedit.ObjectCount; ++i)
            ASSERT_LE(d.cbedit[i].ComboItemCount(), MaxClipComboItems);
    }
    // More than 100 scripts pasted shows that many mutated clips still get through.
    EXPECT_GT(p.design.DivBox.ObjectCount, 100);
}
