/*
 * Edits the design's search-window settings: which object fills each of the eleven result columns,
 * the list font and five option flags, with a sample list previewing the result. The free
 * functions hold the column-code rules. Codes are a kind letter F, C, K or M followed by an object
 * number within that kind's count, and ColumnCodes, IsColumnCode, FilterColumnKey and
 * ColumnObjectOf all read the same ranges from RangesOf. Fill copies m_design.Form15 into the
 * controls. Every handler writes its change straight back into m_design.Form15, reloads the
 * preview rows and sets DesignModified. Form_Activate rebuilds the code lists because object
 * counts may have changed since the last opening.
 */
#include "designer/dialogs/Form15.h"

#include "controls/ComboBorder.h"
#include "controls/ListPlus.h"
#include "controls/MyFrame.h"
#include "designer/dialogs/DialogControls.h"
#include "platform/Beep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPushButton>

#include <cmath>

namespace designer::dialogs {

namespace {

constexpr int PreviewRows = 100;
constexpr int CodeLength = 5;
const QString KindLetters = QStringLiteral("CFKM");

struct KindRange {
    QChar Letter;
    int First;
    int Last;
};

std::array<KindRange, 4> RangesOf(const Design &d)
{
    // Field, combo, checkbox and note numbers start at 1, but checkbox numbers start at 0, so K0
    // is a valid code.
    return {{{QLatin1Char('F'), 1, d.nameing.ObjectCount},
             {QLatin1Char('C'), 1, d.cbedit.ObjectCount},
             {QLatin1Char('K'), 0, d.Checkbox.ObjectCount},
             {QLatin1Char('M'), 1, d.notes.ObjectCount}}};
}

// Whether a box names a column ("0" is the builder's empty).
bool IsSet(const QString &code) { return !code.isEmpty() && code != QLatin1String("0"); }

} // namespace

QStringList ColumnCodes(const Design &design)
{
    // The leading empty entry lets a box be set back to no column.
    QStringList codes{QString()};
    for (const KindRange &r : RangesOf(design))
        for (int n = r.First; n <= r.Last; ++n)
            codes << QString(r.Letter) + QString::number(n);
    return codes;
}

bool IsColumnCode(const Design &design, const QString &code)
{
    // The upper bound matches the boxes' maximum length of CodeLength characters.
    if (code.size() < 2 || code.size() > CodeLength)
        return false;
    bool ok = false;
    const int n = code.mid(1).toInt(&ok);
    // The number must print back exactly as typed, so "F01" and "F+1" are refused even though both
    // parse to 1.
    if (!ok || QString::number(n) != code.mid(1))
        return false;
    for (const KindRange &r : RangesOf(design))
        if (code[0] == r.Letter)
            return n >= r.First && n <= r.Last;
    return false;
}

ColumnKey FilterColumnKey(int keyAscii, const QString &boxText)
{
    // Backspace, carriage return and codes 40 to 57, which include the digits 48 to 57, pass
    // unchanged without a beep.
    if (keyAscii == 8 || keyAscii == 13 || (keyAscii >= 40 && keyAscii <= 57))
        return {keyAscii, false};
    const QChar upper = QChar(keyAscii).toUpper();
    // A kind letter of either case goes in as upper case, but only while the box holds no kind
    // letter yet. In a box holding "F1", a typed 'c' is dropped silently, while in "12" a 'k' goes
    // in as 'K'.
    if (keyAscii > 0 && keyAscii < 128 && KindLetters.contains(upper)) {
        for (QChar c : boxText)
            if (KindLetters.contains(c))
                return {0, false};
        return {upper.unicode(), false};
    }
    // Every other key, including a 0 from a key the box already refused, is dropped with a beep.
    return {0, true};
}

int ShownColumns(const std::array<QString, 11> &codes)
{
    int shown = 1;
    // Index 0 always counts through the starting 1 and index 10 is never counted. Codes {"F1",
    // "C1", "0", "", "K0", …} give 1 + 2 = 3, since "0" counts as unset.
    for (int i = 1; i <= 9; ++i)
        if (IsSet(codes[std::size_t(i)]))
            ++shown;
    return shown;
}

std::optional<ColumnObject> ColumnObjectOf(const Design &design, const QString &code)
{
    if (!IsColumnCode(design, code))
        return std::nullopt;
    const int n = code.mid(1).toInt();
    // lround rounds halves away from zero, so a width of 120.5 becomes 121.
    const auto width = [](float w) { return int(std::lround(w)); };
    switch (code[0].unicode()) {
    case 'F': return ColumnObject{design.nameing[n].Tag, width(design.nameing[n].Place.Width)};
    case 'C': return ColumnObject{design.cbedit[n].Tag, width(design.cbedit[n].Place.Width)};
    case 'K': return ColumnObject{design.Checkbox[n].Tag, width(design.Checkbox[n].Place.Width)};
    // After the IsColumnCode check only M is left here, so n is a valid notes index.
    default: return ColumnObject{design.notes[n].Tag, width(design.notes[n].Place.Width)};
    }
}

Form15::Form15(DialogContext context) : SettingsWindow(QStringLiteral("Form15"), std::move(context))
{
    setWindowTitle(QStringLiteral("Search Window..."));
    setFont(Arial(8.25, true));
    setFixedSize(Twips(0, 0, 9060, 5370).size());

    F1 = GroupFrame(this, QStringLiteral("Columns "), Twips(45, 45, 8970, 1110));
    for (int i = 0; i < ColumnCount; ++i) {
        auto *box = new controls::ComboBorder(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setGeometry(Twips(135 + i * 800, 420, 760, 330));
        box->setBorder(1);
        box->setMaxLength(CodeLength);
        box->setTextCase(controls::ComboBorder::TypeAhead);
        // The direct connection runs the filter while the box is still handling the key, so the
        // changed key code passed by reference is what the box goes on to use.
        connect(box, &controls::ComboBorder::KeyPress, this, [this, i](qint16 &key) { Text1_KeyPress(i, key); },
                Qt::DirectConnection);
        connect(box, &controls::ComboBorder::Change, this, [this, i] { Text1_Change(i); });
        connect(box, &controls::ComboBorder::LostFocus, this, [this, i] { Text1_LostFocus(i); });
        Text1[std::size_t(i)] = box;
    }
    F2 = GroupFrame(this, QStringLiteral("Font "), Twips(45, 1200, 8970, 660));
    text3 = new QComboBox(this);
    text3->setObjectName(QStringLiteral("text3"));
    text3->setGeometry(Twips(135, 1440, 2400, 330));
    text3->addItems(QFontDatabase::families());
    ShowFamily(text3, QStringLiteral("Arial"));
    Check2 = new QCheckBox(QStringLiteral("I"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(Twips(2640, 1440, 500, 330));
    Check3 = new QCheckBox(QStringLiteral("Print"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->setGeometry(Twips(3200, 1440, 900, 330));
    Check4 = new QCheckBox(QStringLiteral("Export"), this);
    Check4->setObjectName(QStringLiteral("Check4"));
    Check4->setGeometry(Twips(4150, 1440, 1100, 330));
    Check5 = new QCheckBox(QStringLiteral("Search Last - First"), this);
    Check5->setObjectName(QStringLiteral("Check5"));
    Check5->setGeometry(Twips(5300, 1440, 2100, 330));
    Check6 = new QCheckBox(QStringLiteral("Multi-Select"), this);
    Check6->setObjectName(QStringLiteral("Check6"));
    Check6->setGeometry(Twips(7450, 1440, 1500, 330));

    ListPlus1 = new controls::ListPlus(this, controls::ListPlus::Form::DesignPreview);
    ListPlus1->setObjectName(QStringLiteral("ListPlus1"));
    ListPlus1->setGeometry(Twips(45, 1950, 8970, 2880));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips(7980, 4920, 1035, 375));

    // Each row is a number followed by ten sample columns, for example "1,Col 1,…,Col 10";
    // AddArray reloads this list after each change so the preview shows the new settings.
    for (int k = 1; k <= PreviewRows; ++k)
        m_rows << QString::number(k) + QStringLiteral(",Col 1,Col 2,Col 3,Col 4,Col 5,Col 6,Col 7,Col 8,Col 9,Col 10");
    ListPlus1->setBorderType(2);
    ListPlus1->setCSelect(1);
    ListPlus1->AddArray(m_rows);

    connect(text3, &QComboBox::activated, this, &Form15::text3_Click);
    for (QCheckBox *box : {Check2, Check3, Check4, Check5, Check6})
        connect(box, &QCheckBox::clicked, this, &Form15::Check_Click);
    connect(Command1, &QPushButton::clicked, this, &QWidget::hide);
    // Fill runs after the signals are connected, so the column boxes' Change handlers update the
    // preview for the stored codes.
    Fill();
}

std::array<QString, Form15::ColumnCount> Form15::Codes() const
{
    std::array<QString, ColumnCount> codes;
    for (int i = 0; i < ColumnCount; ++i)
        codes[std::size_t(i)] = Text1[std::size_t(i)]->Text();
    return codes;
}

void Form15::Fill()
{
    const SearchColumnsWindow &s = m_design.Form15;
    // m_filling covers only the option controls. The column boxes below are set after it is
    // cleared, and Text1_Change then finds the stored code already equal to a box that shows it
    // unchanged, so the modified flag stays untouched.
    m_filling = true;
    if (!s.text3.isEmpty())
        ShowFamily(text3, s.text3);
    Check2->setChecked(s.Check2 != 0);
    Check3->setChecked(s.Check3 != 0);
    Check4->setChecked(s.Check4 != 0);
    Check5->setChecked(s.Check5 != 0);
    Check6->setChecked(s.Check6 != 0);
    ListPlus1->setFontName(text3->currentText());
    ListPlus1->setFontItalic(Check2->isChecked());
    ListPlus1->setMSelect(Check6->isChecked() ? 1 : 0);
    m_filling = false;
    // The stored list may hold fewer than eleven codes; boxes beyond it keep their text.
    for (int i = 0; i < ColumnCount && i < int(s.Text1.size()); ++i)
        Text1[std::size_t(i)]->setText(s.Text1[std::size_t(i)]);
}

void Form15::Form_Activate()
{
    const QString fontName = m_design.Form8.Fonttext;
    LetterFrame(F1, LangText(14), fontName);
    LetterFrame(F2, LangText(12), fontName);
    for (QWidget *w : {static_cast<QWidget *>(Check3), static_cast<QWidget *>(Check4),
                       static_cast<QWidget *>(Check5), static_cast<QWidget *>(Check6),
                       static_cast<QWidget *>(text3)})
        ApplyDefaultFont(w);
    const std::pair<QCheckBox *, int> captions[] = {{Check5, 286}, {Check6, 287}};
    // A caption whose language text is empty keeps its English text.
    for (const auto &[box, n] : captions)
        if (!LangText(n).isEmpty())
            box->setText(LangText(n));
    if (!LangText(273).isEmpty())
        setWindowTitle(LangText(273));
    Check3->setToolTip(LangText(13));
    // If no family is shown, Courier New is added if missing and applied through text3_Click,
    // which also stores it in the design and marks it modified.
    if (text3->currentText().isEmpty()) {
        const QString courier = QStringLiteral("Courier New");
        if (text3->findText(courier) < 0)
            text3->addItem(courier);
        text3->setCurrentText(courier);
        text3_Click();
    }
    // The lists follow the objects of this moment.
    const QStringList codes = ColumnCodes(m_design);
    for (controls::ComboBorder *box : Text1) {
        // The typed code is kept across the rebuild; without this, clearing the list would also
        // lose each box's choice.
        const QString kept = box->Text();
        box->Clear();
        box->hwnd()->clear();
        for (const QString &code : codes)
            box->AddItem(code);
        box->setText(kept);
    }
}

void Form15::Text1_KeyPress(int i, qint16 &keyAscii)
{
    // The box's own length test came first.
    const ColumnKey key = FilterColumnKey(keyAscii, Text1[std::size_t(i)]->Text());
    if (key.Beep)
        platform::Beep();
    // A 0 drops the key.
    keyAscii = qint16(key.KeyAscii);
}

void Form15::Text1_Change(int i)
{
    const QString code = Text1[std::size_t(i)]->Text();
    if (const auto object = ColumnObjectOf(m_design, code)) {
        // Preview column buttons are numbered from 1, so box i names button i + 1. An invalid or
        // empty code sends MaxWidth(0) instead of naming a button.
        ListPlus1->NameButton(qint16(i + 1), object->Name);
        ListPlus1->MaxWidth(qint16(object->Width));
    } else {
        ListPlus1->MaxWidth(0);
    }
    ListPlus1->setCSelect(qint16(ShownColumns(Codes())));
    ListPlus1->AddArray(m_rows);
    // Codes past the stored list's size are not saved. An unchanged code leaves the modified flag
    // alone.
    if (i < int(m_design.Form15.Text1.size()) && m_design.Form15.Text1[std::size_t(i)] != code) {
        m_design.Form15.Text1[std::size_t(i)] = code;
        if (!m_filling)
            m_state.DesignModified = true;
    }
}

void Form15::Text1_LostFocus(int i)
{
    controls::ComboBorder *box = Text1[std::size_t(i)];
    // A code that fits the character rules but names no object, such as F9 with only three fields,
    // is cleared when the box loses focus.
    if (!IsColumnCode(m_design, box->Text()) && !box->Text().isEmpty())
        box->setText(QString());
}

void Form15::text3_Click()
{
    ListPlus1->setFontName(text3->currentText());
    ListPlus1->AddArray(m_rows);
    m_design.Form15.text3 = text3->currentText();
    // The design is marked modified even when the same family is picked again.
    m_state.DesignModified = true;
}

void Form15::Check_Click()
{
    SearchColumnsWindow &s = m_design.Form15;
    // All five flags are copied on any one click, so the design always matches every box.
    s.Check2 = Check2->isChecked() ? 1 : 0;
    s.Check3 = Check3->isChecked() ? 1 : 0;
    s.Check4 = Check4->isChecked() ? 1 : 0;
    s.Check5 = Check5->isChecked() ? 1 : 0;
    s.Check6 = Check6->isChecked() ? 1 : 0;
    ListPlus1->setFontItalic(s.Check2 != 0);
    ListPlus1->setMSelect(s.Check6 != 0 ? 1 : 0);
    ListPlus1->AddArray(m_rows);
    m_state.DesignModified = true;
}

} // namespace designer::dialogs
