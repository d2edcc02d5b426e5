// The bordered combo box: the length limit, letter case and type-ahead,
// Change around the length cut, picks, the border layouts, the surface's
// mouse and the stored settings.

#include "controls/ComboBorder.h"

#include "platform/ControlArray.h"
#include "platform/RuntimeError.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace controls;
using Variant = ComboBorder::Variant;

namespace {

// Builds a combo of the given variant at the given width. It keeps the height the control chose
// for itself, and shows it so that key clicks, focus and popups act on a visible widget.
std::unique_ptr<ComboBorder> makeCombo(Variant variant = Variant::Designer, int width = 120)
{
    auto combo = std::make_unique<ComboBorder>(variant);
    combo->resize(width, combo->height());
    combo->show();
    return combo;
}

QLineEdit *editOf(ComboBorder &combo)
{
    // Tests use the inner box's line edit for the caret and the selection, which the combo's own
    // properties do not fully expose.
    return combo.ComboBx()->lineEdit();
}

// Where the keyboard goes: the inner box, which hands keys to its text.
QWidget *keysOf(ComboBorder &combo)
{
    return combo.ComboBx();
}

// Records each Change with the text it saw.
QStringList *recordChanges(ComboBorder &combo)
{
    // The list lives on the heap and is freed by the combo's destroyed signal, so the pointer is
    // only good while that combo lives.
    auto *seen = new QStringList;
    // The text is read inside the slot, so each entry is the text at the moment Change fired. For
    // example, it holds the uncut text and then the cut one.
    QObject::connect(&combo, &ComboBorder::Change, &combo, [&combo, seen] { *seen << combo.Text(); });
    QObject::connect(&combo, &QObject::destroyed, [seen] { delete seen; });
    return seen;
}

} // namespace

TEST(ComboBorderKeys, LengthLimit)
{
    // A known clipboard text gives the paste cases a fixed result, for example "abc" plus "zz"
    // gives "abczz" when there is no limit.
    QGuiApplication::clipboard()->setText("zz");
    struct Case {
        const char *name;
        Variant variant;
        qint16 maxLength;
        bool selectAll;
        int key;
        Qt::KeyboardModifiers mods;
        QString expected;
    };
    // A maxLength of 0 means no limit. At a limit of 3 with "abc", typing, pasting and Enter are
    // refused even over a whole selection. Backspace and Delete still edit, and Delete over the
    // selected "abc" empties the text.
    const Case cases[] = {
        {"no limit: typed", Variant::Designer, 0, false, Qt::Key_D, {}, "abcd"},
        {"no limit: pasted", Variant::Designer, 0, false, Qt::Key_V, Qt::ControlModifier, "abczz"},
        {"below the limit", Variant::Designer, 4, false, Qt::Key_D, {}, "abcd"},
        {"at the limit", Variant::Designer, 3, false, Qt::Key_D, {}, "abc"},
        {"at the limit over a selection", Variant::Designer, 3, true, Qt::Key_D, {}, "abc"},
        {"at the limit: paste refused", Variant::Designer, 3, true, Qt::Key_V, Qt::ControlModifier, "abc"},
        {"at the limit: Backspace works", Variant::Designer, 3, false, Qt::Key_Backspace, {}, "ab"},
        {"at the limit: Delete works", Variant::Designer, 3, true, Qt::Key_Delete, {}, ""},
        {"engine, no limit: typed", Variant::Engine, 0, false, Qt::Key_D, {}, "abcd"},
        {"engine at the limit", Variant::Engine, 3, false, Qt::Key_D, {}, "abc"},
        {"at the limit: Enter refused too", Variant::Designer, 3, false, Qt::Key_Return, {}, "abc"},
    };
    for (const Case &c : cases) {
        auto combo = makeCombo(c.variant);
        // The text is written before the limit, so it starts exactly at the limit instead of being
        // cut by the write.
        combo->setText("abc");
        combo->setMaxLength(c.maxLength);
        // This puts the caret at the end without selecting, so a typed key appends unless the case
        // then selects everything.
        editOf(*combo)->end(false);
        if (c.selectAll)
            editOf(*combo)->selectAll();
        QTest::keyClick(keysOf(*combo), Qt::Key(c.key), c.mods);
        EXPECT_EQ(combo->Text(), c.expected) << c.name;
    }
}

TEST(ComboBorderKeys, HostMayChangeOrCancelTheKey)
{
    auto combo = makeCombo();
    combo->setText("");
    // KeyPress hands the key code by reference. Zero cancels the key, and any other value replaces
    // it.
    QObject::connect(combo.get(), &ComboBorder::KeyPress, [](qint16 &keyAscii) {
        if (keyAscii == 'x')
            keyAscii = 0;
        else if (keyAscii == 'y')
            keyAscii = 'Z';
    });
    // Tracing "axby": a is kept, x is cancelled, b is kept and y becomes Z, giving "abZ".
    QTest::keyClicks(keysOf(*combo), "axby");
    EXPECT_EQ(combo->Text(), "abZ");

    // A cancelled key starts no type-ahead search either.
    combo->Clear();
    // A single item starting with the cancelled letter shows that the cancelled key is not used
    // for matching.
    combo->AddItem("xylophone");
    combo->setText("");
    combo->setTextCase(ComboBorder::TypeAhead);
    QTest::keyClick(keysOf(*combo), 'x');
    EXPECT_EQ(combo->Text(), "");
    EXPECT_FALSE(combo->ComboBx()->view()->isVisible());
}

TEST(ComboBorderKeys, TypeAheadCompletesFromTheList)
{
    auto combo = makeCombo();
    combo->Clear();
    combo->AddItem("Apple");
    combo->AddItem("Apricot");
    combo->setText("");
    combo->setTextCase(ComboBorder::TypeAhead);
    QStringList *changes = recordChanges(*combo);

    // Only the press is sent first, to see the state between press and release. "a" completes to
    // the first item it begins, with the rest selected and the list open.
    QTest::keyPress(keysOf(*combo), 'a');
    EXPECT_EQ(combo->Text(), "Apple");
    EXPECT_EQ(editOf(*combo)->selectedText(), "pple"); // the rest, selected
    EXPECT_TRUE(combo->ComboBx()->view()->isVisible());
    // The completion raises Change once, already holding the completed text.
    EXPECT_EQ(*changes, QStringList{"Apple"});
    QTest::keyRelease(keysOf(*combo), 'a');
    // On release the selection is dropped and the caret stays after the one letter typed, as the
    // test expects.
    EXPECT_EQ(combo->Selstart(), 1); // the caret after the first letter, no selection
    EXPECT_FALSE(editOf(*combo)->hasSelectedText());
    combo->ComboBx()->hidePopup();

    combo->setText("");
    changes->clear();
    // A letter that begins no item is not inserted and raises no Change.
    QTest::keyClick(keysOf(*combo), 'q'); // begins no item: types nothing
    EXPECT_EQ(combo->Text(), "");
    EXPECT_TRUE(changes->isEmpty());
    combo->ComboBx()->hidePopup();
}

TEST(ComboBorderKeys, EnterAtTheLimitReachesTheHostAsZero)
{
    auto combo = makeCombo(Variant::Engine);
    combo->setText("abc");
    combo->setMaxLength(3);
    QList<int> seen;
    QObject::connect(combo.get(), &ComboBorder::KeyPress, [&](qint16 &keyAscii) { seen << keyAscii; });
    QTest::keyClick(keysOf(*combo), Qt::Key_Return);
    QTest::keyClick(keysOf(*combo), Qt::Key_Backspace);
    // At the limit, Enter reaches the host as 0 while Backspace still arrives as 8.
    EXPECT_EQ(seen, (QList<int>{0, 8}));
}

TEST(ComboBorderFocus, GotAndLostFocusBetweenControlsOnly)
{
    QWidget window;
    auto *combo = new ComboBorder(Variant::Engine, &window);
    auto *other = new QLineEdit(&window);
    other->move(0, 60);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QStringList events;
    QObject::connect(combo, &ComboBorder::GotFocus, [&] { events << "Got"; });
    QObject::connect(combo, &ComboBorder::LostFocus, [&] { events << "Lost"; });
    // Focus starts on the other widget and the log is cleared, so only the moves into and out of
    // the combo are recorded.
    other->setFocus(Qt::TabFocusReason);
    events.clear();
    combo->ComboBx()->setFocus(Qt::TabFocusReason);
    // Opening and closing the list moves focus inside the control. The expected log shows that
    // this raises neither event.
    combo->ComboBx()->showPopup(); // the list takes the focus for a while
    combo->ComboBx()->hidePopup();
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(events, (QStringList{"Got", "Lost"}));
}

// One combo box losing the focus to another: the one it leaves hears of it
// first, and a box being destroyed hears nothing.
TEST(ComboBorderFocus, FocusMovingBetweenComboBoxes)
{
    QWidget window;
    auto *first = new ComboBorder(Variant::Engine, &window);
    auto *second = new ComboBorder(Variant::Engine, &window);
    second->move(0, 40);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QStringList events;
    for (auto [combo, name] : {std::pair{first, "first"}, std::pair{second, "second"}}) {
        const QString who = QString::fromLatin1(name);
        QObject::connect(combo, &ComboBorder::GotFocus, [&events, who] { events << who + ":Got"; });
        QObject::connect(combo, &ComboBorder::LostFocus, [&events, who] { events << who + ":Lost"; });
    }
    // Focus is parked on the second box before the log is cleared, so the first move recorded is a
    // loss by the second.
    second->ComboBx()->setFocus(Qt::TabFocusReason);
    events.clear();
    first->ComboBx()->setFocus(Qt::TabFocusReason);
    second->ComboBx()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(events, (QStringList{"second:Lost", "first:Got", "first:Lost", "second:Got"}));
    events.clear();
    // The second box holds the focus when it is deleted, yet nothing is logged.
    delete second;
    EXPECT_EQ(events, QStringList{});
}

TEST(ComboBorderKeys, TypingReachesTheTextWhileTheListIsOpen)
{
    auto combo = makeCombo();
    combo->AddItem("Apple");
    combo->setText("ab");
    editOf(*combo)->end(false);
    combo->ComboBx()->showPopup();
    // The key goes to the open list's view, yet it lands in the text after "ab".
    QTest::keyClick(combo->ComboBx()->view(), 'c');
    EXPECT_EQ(combo->Text(), "abc");
    combo->ComboBx()->hidePopup();
}

TEST(ComboBorderKeys, LetterCaseAtEveryKeyRelease)
{
    struct Case {
        qint16 textCase;
        QString before, typed, after;
    };
    // Proper raises the first letter of each word and lowers the rest, so "jOHN smith" gives "John
    // Smith". Upper and Lower recase the text already there as well as what is typed.
    const Case cases[] = {
        {ComboBorder::Proper, "", "jOHN smith", "John Smith"},
        {ComboBorder::Upper, "Mixed ", "a", "MIXED A"},
        {ComboBorder::Lower, "Mixed ", "A", "mixed a"},
        {ComboBorder::AsTyped, "Mixed ", "A", "Mixed A"},
        {17, "Mixed ", "A", "Mixed A"}, // any other value acts as typed
    };
    for (const Case &c : cases) {
        auto combo = makeCombo();
        combo->setText(c.before);
        editOf(*combo)->end(false);
        combo->setTextCase(c.textCase);
        QTest::keyClicks(keysOf(*combo), c.typed);
        EXPECT_EQ(combo->Text(), c.after) << c.typed.toStdString();
        // After recasing the caret ends at the end of the text, for example at 10 for "John
        // Smith".
        EXPECT_EQ(combo->Selstart(), c.after.size());
    }

    // Words begin after blanks and the other white space.
    auto proper = makeCombo();
    proper->setTextCase(ComboBorder::Proper);
    proper->setText(QString("x\ty-z\rq"));
    // A lone Shift key changes nothing itself. Its release is what applies the case to the text
    // set beforehand.
    QTest::keyClick(keysOf(*proper), Qt::Key_Shift);
    // Tab and carriage return start words and a hyphen does not, so "x\ty-z\rq" gives "X\tY-z\rQ".
    EXPECT_EQ(proper->Text(), QString("X\tY-z\rQ"));

    // The caret goes back where the selection started.
    auto combo = makeCombo();
    combo->setText("abc def");
    combo->setTextCase(ComboBorder::Upper);
    // Selects "def", starting at 4, to check where the caret goes once recasing replaces the text.
    editOf(*combo)->setSelection(4, 3);
    QTest::keyClick(keysOf(*combo), Qt::Key_Shift);
    EXPECT_EQ(combo->Text(), "ABC DEF");
    EXPECT_EQ(combo->Selstart(), 4);
    EXPECT_FALSE(editOf(*combo)->hasSelectedText());
}

TEST(ComboBorderChange, LongTextIsCutAndChangeRaisedTwice)
{
    auto combo = makeCombo();
    combo->setMaxLength(5);
    QStringList *changes = recordChanges(*combo);
    combo->setText("abcdefgh");
    // An over-long write raises Change twice: first with the full text, then with the text cut to
    // the limit. The caret ends at the limit, 5.
    EXPECT_EQ(*changes, (QStringList{"abcdefgh", "abcde"}));
    EXPECT_EQ(combo->Text(), "abcde");
    EXPECT_EQ(combo->Selstart(), 5);

    // A fresh combo already holds one empty item at index 0, so this item becomes index 1.
    combo->AddItem("Pineapple"); // a pick longer than the limit
    changes->clear();
    combo->setListIndex(1);
    EXPECT_EQ(combo->Text(), "Pinea");
    // A pick is cut the same way, so "Pineapple" at a limit of 5 gives "Pinea", with one Change
    // before the cut and one after.
    EXPECT_EQ(*changes, (QStringList{"Pineapple", "Pinea"}));

    combo->setMaxLength(0); // no limit: nothing is cut
    combo->setText("a much longer text");
    EXPECT_EQ(combo->Text(), "a much longer text");
}

TEST(ComboBorderChange, PicksRaiseChangeOnceAndTheEngineAClick)
{
    for (Variant v : {Variant::Designer, Variant::Engine}) {
        auto combo = makeCombo(v);
        combo->AddItem("Apple");
        combo->AddItem("Pear");
        QStringList events;
        QObject::connect(combo.get(), &ComboBorder::Change, [&] { events << "Change:" + combo->Text(); });
        QObject::connect(combo.get(), &ComboBorder::Click, [&] { events << "Click"; });

        // The fresh combo sits on the empty item 0, so Down moves to "Apple" at index 1. The
        // Engine variant also raises Click after the Change.
        QTest::keyClick(keysOf(*combo), Qt::Key_Down); // picks the next item
        QStringList expected{"Change:Apple"};
        if (v == Variant::Engine)
            expected << "Click";
        EXPECT_EQ(events, expected);
        EXPECT_EQ(combo->ListIndex(), 1);

        events.clear();
        // Writing the index already selected still raises one Change.
        combo->setListIndex(1); // the text is the item already: still one Change
        EXPECT_EQ(events, QStringList{"Change:Apple"});
        combo->setText("Plum");
        // Text matching no item leaves the list with no selection, -1.
        EXPECT_EQ(combo->ListIndex(), -1);
    }
}

TEST(ComboBorderLayout, BorderLooks)
{
    struct Case {
        Variant variant;
        qint16 border;
        QRect box; // height: the box's own
        int heightLess;
    };
    // With a width of 120, border 1 puts the box at -1,-1 and 3 pixels wider. Border 2 puts it at
    // -2,-2 and 4 pixels wider in the Designer variant, 3 in the Engine variant. Borders 0 and 3
    // leave the box at the origin at 120.
    const Case cases[] = {
        {Variant::Designer, 0, {0, 0, 120, 0}, 0},  {Variant::Designer, 1, {-1, -1, 123, 0}, 3},
        {Variant::Designer, 2, {-2, -2, 124, 0}, 4}, {Variant::Engine, 2, {-2, -2, 123, 0}, 4},
        {Variant::Designer, 3, {0, 0, 120, 0}, 0},
    };
    for (const Case &c : cases) {
        auto combo = makeCombo(c.variant, 120);
        ASSERT_EQ(combo->BaseWidth(), 120);
        // Both heights are read before the border is written. The expected control height is
        // measured against this box height.
        const int boxHeight = combo->ComboBx()->height();
        const int height = combo->height();
        combo->setBorder(c.border);
        EXPECT_EQ(combo->Border(), c.border);
        const QRect box = combo->ComboBx()->geometry();
        EXPECT_EQ(box.topLeft(), c.box.topLeft()) << "border " << c.border;
        EXPECT_EQ(box.width(), c.box.width()) << "border " << c.border;
        // Border 3 keeps the control height it had before. The other borders make the control
        // shorter than the box, for example box height minus 3 for border 1.
        EXPECT_EQ(combo->height(), c.border == 3 ? height : boxHeight - c.heightLess) << "border " << c.border;
    }
}

TEST(ComboBorderLayout, ResizeWidensTheBoxByBorder)
{
    auto flat = makeCombo();
    flat->setBorder(2);
    flat->resize(150, flat->height());
    // With border 2 a width of 150 is kept as BaseWidth, and the box is made 5 wider, at 155.
    EXPECT_EQ(flat->BaseWidth(), 150);
    EXPECT_EQ(flat->ComboBx()->width(), 155);

    auto single = makeCombo();
    single->setBorder(1);
    single->resize(150, single->height());
    // With border 1 the base width is taken inside the border, 150 - 2 = 148, and the box matches
    // it.
    EXPECT_EQ(single->BaseWidth(), 148); // inside the single-line border
    EXPECT_EQ(single->ComboBx()->width(), 148);
}

TEST(ComboBorderLayout, StoredBorderShowsOnlyAfterBorderOrFontNameIsWritten)
{
    auto combo = std::make_unique<ComboBorder>();
    // Reading the stored settings records the border without laying the box out in it. Only a
    // later border or font-name write moves the box.
    combo->ReadSettings({{"Border", 1}, {"FontSize", 9}});
    combo->resize(120, combo->height());
    combo->show();
    EXPECT_EQ(combo->Border(), 1);
    EXPECT_EQ(combo->ComboBx()->pos(), QPoint(0, 0));
    combo->setFontName("Arial");
    EXPECT_EQ(combo->ComboBx()->pos(), QPoint(-1, -1));
}

TEST(ComboBorderLayout, FontSizeResizesTheDesignersControlOnly)
{
    auto designer = makeCombo(Variant::Designer);
    designer->setFontSize(14);
    // In the Designer variant a new size reshapes the control: it ends 5 shorter than the box, and
    // the box is 4 wider than 120.
    EXPECT_EQ(designer->height(), designer->ComboBx()->height() - 5);
    EXPECT_EQ(designer->ComboBx()->width(), 120 + 4);

    auto engine = makeCombo(Variant::Engine);
    const QSize before = engine->size();
    engine->setFontSize(14);
    // In the Engine variant a size write leaves the control's own size alone, and the box keeps
    // the width 120.
    EXPECT_EQ(engine->size(), before);
    EXPECT_EQ(engine->ComboBx()->width(), 120);
}

TEST(ComboBorderLayout, TheBoxTakesTheHeightAnEditableBoxHasInItsFont)
{
    // The box measures itself without making its list; a plain editable
    // box of the same font is the measure, before and after the list opens.
    struct Case {
        const char *family;
        float points;
        bool bold;
    } cases[] = {{"Arial", 9, false}, {"Arial", 6, false}, {"Times New Roman", 14, true}, {"Courier New", 28, false}};
    auto combo = makeCombo(Variant::Engine);
    combo->AddItem("Apple");
    for (bool opened : {false, true}) {
        if (opened) {
            combo->ComboBx()->showPopup();
            combo->ComboBx()->hidePopup();
        }
        for (const Case &c : cases) {
            combo->setFontName(c.family);
            combo->setFontSize(c.points);
            combo->setFontBold(c.bold);
            // A fresh measure for each case keeps settings from the previous font out of the
            // comparison.
            QComboBox measure;
            measure.setEditable(true);
            measure.setFont(combo->ComboBx()->font());
            EXPECT_EQ(combo->ComboBx()->height(), measure.sizeHint().height())
                << c.family << " " << c.points << (opened ? ", list opened" : "");
        }
    }
    combo->ComboBx()->showPopup();
    // The list's container gets the box's font, not a default one.
    EXPECT_EQ(combo->ComboBx()->view()->parentWidget()->font(), combo->ComboBx()->font()) << "the list's font";
    combo->ComboBx()->hidePopup();
}

namespace {

// The height an editable box takes in a font; a plain editable box is the
// measure.
int FittingHeight(const QFont &font)
{
    QComboBox measure;
    measure.setEditable(true);
    measure.setFont(font);
    // The editable box's size hint is the height it wants for that font, so nothing here depends
    // on a shown widget.
    return measure.sizeHint().height();
}

QFont FontOf(const char *family, float points, bool bold = false, bool italic = false)
{
    // The point size is set as a float, so sizes such as 6 or 28 pass through unrounded.
    QFont f{QString::fromLatin1(family)};
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace

// Writing the font at once leaves the control as the property writes one
// by one do, in both variants and every border; the record page's box
// then sits in its border as a border write over the whole font sets it.
TEST(ComboBorderLayout, FontWrittenAtOnceEndsAsItsPropertiesWrittenInTurn)
{
    struct Case {
        Variant variant;
        qint16 border;
        // A null family skips the name write in both paths, and the BoxFont's name stays empty.
        const char *family; // null: the name is not written
        float points;
        bool bold, italic, underline;
    };
    const Case cases[] = {
        {Variant::Engine, 2, "Arial", 8, false, false, false},
        {Variant::Engine, 2, "Times New Roman", 14, true, false, false},
        {Variant::Engine, 2, "Courier New", 28, false, true, false},
        {Variant::Engine, 2, nullptr, 14, true, false, false},
        {Variant::Engine, 2, "Times New Roman", 9, false, false, false},
        {Variant::Engine, 1, "Courier New", 6, false, false, false},
        {Variant::Designer, 2, "Times New Roman", 14, true, false, true},
        {Variant::Designer, 1, "Arial", 6, false, false, false},
        {Variant::Designer, 0, "Courier New", 20, false, true, false},
        {Variant::Designer, 3, "Times New Roman", 11, false, false, false},
        {Variant::Designer, 2, "Arial", 0, true, false, false},
    };
    for (const Case &c : cases) {
        const QString family = c.family ? QString::fromLatin1(c.family) : QString();
        auto inTurn = makeCombo(c.variant);
        auto atOnce = makeCombo(c.variant);
        inTurn->setBorder(c.border);
        atOnce->setBorder(c.border);
        QStringList writes;
        QObject::connect(atOnce.get(), &ComboBorder::PropertyChanged, [&](const QString &key) { writes << key; });
        if (c.family)
            inTurn->setFontName(family);
        inTurn->setFontBold(c.bold);
        inTurn->setFontItalic(c.italic);
        inTurn->setFontUnderline(c.underline);
        inTurn->setFontSize(c.points);
        // For Engine, the in-turn control writes its border again after the font, because
        // setBoxFont is expected to end as that sequence does. The Designer control is compared
        // without that rewrite.
        if (c.variant == Variant::Engine)
            inTurn->setBorder(c.border);
        // Fields in order: the optional name, bold, italic, underline and point size. A size of 0
        // is also compared case by case.
        ComboBorder::BoxFont font{std::nullopt, c.bold, c.italic, c.underline, c.points};
        if (c.family)
            font.name = family;
        atOnce->setBoxFont(font);
        const QString where = QStringLiteral("%1 %2 border %3")
                                  .arg(c.family ? c.family : "(no name)")
                                  .arg(c.points)
                                  .arg(c.border);
        EXPECT_EQ(atOnce->ComboBx()->font(), inTurn->ComboBx()->font()) << qPrintable(where);
        EXPECT_EQ(atOnce->geometry(), inTurn->geometry()) << qPrintable(where);
        EXPECT_EQ(atOnce->ComboBx()->geometry(), inTurn->ComboBx()->geometry()) << qPrintable(where);
        EXPECT_EQ(atOnce->BaseWidth(), inTurn->BaseWidth()) << qPrintable(where);
        // setBoxFont announces each property it writes, in the same order as the one-by-one
        // writes. FontName comes first and only when a name is given.
        QStringList expected{"FontBold", "FontItalic", "FontUnderline", "FontSize"};
        if (c.family)
            expected.prepend("FontName");
        EXPECT_EQ(writes, expected) << qPrintable(where);
        // The width a host sets afterwards lays both out alike.
        inTurn->resize(150, inTurn->height());
        atOnce->resize(150, atOnce->height());
        EXPECT_EQ(atOnce->ComboBx()->geometry(), inTurn->ComboBx()->geometry()) << qPrintable(where);
    }
}

// The engine's control takes its height from its whole font at once, so
// no text is cut off; the designer's follows the size and then the border.
TEST(ComboBorderLayout, HeightFollowsTheWholeFontInBothVariants)
{
    const ComboBorder::BoxFont font{QStringLiteral("Times New Roman"), true, false, false, 20};
    const QFont whole = FontOf("Times New Roman", 20, true);

    auto engine = makeCombo(Variant::Engine);
    engine->setBorder(2);
    engine->setBoxFont(font);
    // Border 2 on the Engine variant leaves the control 4 shorter than the box. The box is 3 wider
    // at -2,-2, and its height fits the bold 20-point font.
    EXPECT_EQ(engine->height(), FittingHeight(whole) - 4);
    EXPECT_EQ(engine->ComboBx()->geometry(), QRect(-2, -2, 123, FittingHeight(whole)));

    auto designer = makeCombo(Variant::Designer);
    designer->setBorder(2);
    designer->setBoxFont(font);
    // The Designer variant first ends 5 shorter and 4 wider, matching the size-only write.
    // Rewriting border 2 then brings it to 4 shorter.
    EXPECT_EQ(designer->height(), FittingHeight(whole) - 5);
    EXPECT_EQ(designer->ComboBx()->geometry(), QRect(-2, -2, 124, FittingHeight(whole)));
    designer->setBorder(2);
    EXPECT_EQ(designer->height(), FittingHeight(whole) - 4);
}

TEST(ComboBorderMouse, SurfacePressesDisableTheBoxAndReachTheHost)
{
    auto combo = makeCombo();
    float pressedX = -1;
    QObject::connect(combo.get(), &ComboBorder::MouseDown,
                     [&](qint16 &button, qint16 &, float &x, float &) { pressedX = button == 1 ? x : -2; });
    QSignalSpy clicks(combo.get(), &ComboBorder::Click);
    ASSERT_TRUE(combo->Enabled());
    QTest::mouseClick(combo.get(), Qt::LeftButton, {}, {30, 5});
    // In the Designer variant a left click on the surface disables the control. It reports the
    // press with button 1 at x 30, and raises one Click.
    EXPECT_FALSE(combo->Enabled());
    EXPECT_EQ(pressedX, 30.0f);
    EXPECT_EQ(clicks.count(), 1);

    // With the box disabled, a press on it reaches the surface.
    pressedX = -1;
    // With border 0 the box sits at the origin, so the x sent to the box equals the x the host
    // sees.
    QTest::mousePress(combo->ComboBx(), Qt::LeftButton, {}, {40, 5});
    EXPECT_EQ(pressedX, 40.0f);

    auto engine = makeCombo(Variant::Engine);
    int engineDowns = 0;
    QObject::connect(engine.get(), &ComboBorder::MouseDown,
                     [&](qint16 &, qint16 &, float &, float &) { ++engineDowns; });
    QTest::mouseClick(engine.get(), Qt::LeftButton, {}, {30, 5});
    // The Engine variant raises no MouseDown for a surface click and stays enabled.
    EXPECT_EQ(engineDowns, 0);
    EXPECT_TRUE(engine->Enabled());
}

TEST(ComboBorderSettings, OnlyTheFontSizeIsAlwaysWritten)
{
    ComboBorder fresh;
    // A fresh control writes only FontSize, 9. Every other property is left out while it holds its
    // default.
    EXPECT_EQ(fresh.WriteSettings(), (QVariantMap{{"FontSize", 9.0f}}));
    EXPECT_EQ(fresh.Text(), ""); // item 0 as stored (empty), selected
    EXPECT_EQ(fresh.ListCount(), 1);
    EXPECT_EQ(fresh.ListIndex(), 0);

    const QVariantMap stored{{"BackColor", 0xFFFF00u}, {"ForeColor", 0x0000FFu}, {"Enabled", false},
                             {"BackStyle", 1},         {"FontBold", true},      {"FontItalic", true},
                             {"FontName", "Courier New"}, {"FontSize", 12.0f}, {"FontStrikethru", true},
                             {"FontUnderline", true},  {"ItemData0", 42},       {"Locked", true},
                             {"ToolTipText", "Pick"},  {"Border", 2},          {"List0", "First"}};
    ComboBorder loaded;
    QSignalSpy changes(&loaded, &ComboBorder::Change);
    loaded.ReadSettings(stored);
    // Loading the stored settings fills the text from List0 without raising Change.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(loaded.Text(), "First");
    // Everything read is written back unchanged. No ListIndex key appears, because index 0 counts
    // as the default.
    EXPECT_EQ(loaded.WriteSettings(), stored);

    loaded.setText("not in the list");
    // Once the text matches no item, ListIndex is written as -1.
    EXPECT_EQ(loaded.WriteSettings().value("ListIndex"), -1);
}

TEST(ComboBorderSettings, ControlArrayElementsCopyTheTemplatesStoredSettings)
{
    QWidget page;
    auto *templ = new ComboBorder(Variant::Engine, &page);
    templ->setEnabled(false);
    templ->setFontName("Courier New");
    templ->setMaxLength(4);
    templ->setGeometry(10, 20, 90, templ->height());
    // The array clones new elements from the template through CloneOf.
    platform::ControlArray<ComboBorder> cb(templ, &ComboBorder::CloneOf);
    ComboBorder *element = cb.Load(1);
    EXPECT_EQ(element->variant(), Variant::Engine);
    EXPECT_EQ(element->parentWidget(), &page);
    EXPECT_EQ(element->geometry(), templ->geometry());
    EXPECT_FALSE(element->Enabled());
    EXPECT_EQ(element->FontName(), "Courier New");
    // The element copies the variant, parent, geometry, Enabled and FontName, but MaxLength comes
    // back as 0, so the template's limit is not carried over.
    EXPECT_EQ(element->MaxLength(), 0);
}

TEST(ComboBorderErrors, RefusedArgumentsFailWithTheRuntimeError)
{
    ComboBorder combo;
    try {
        // The fresh list holds a single item, so index 5 is outside it and fails with the
        // array-index error.
        combo.ItemData(5);
        FAIL() << "an index outside the list";
    } catch (const platform::RuntimeError &e) {
        EXPECT_EQ(e.number(), platform::ErrInvalidPropertyArrayIndex);
    }
    try {
        combo.setSelstart(-1);
        FAIL() << "a negative caret position";
    } catch (const platform::RuntimeError &e) {
        EXPECT_EQ(e.number(), platform::ErrInvalidPropertyValue);
    }
    // Index 3 is also past the single item, so the write throws the same runtime error type.
    EXPECT_THROW(combo.setListIndex(3), platform::RuntimeError);
}
