/*
 * Edits the lines of the design that stand on the current page. Each activation fills the list
 * from LinesOnPage. Choosing an entry loads that line's end points and print flag into the
 * controls, and every later edit writes straight into the design's LineXY entry and reports it
 * through Changed. m_line holds the chosen line number (0 for none) and m_position its row in the
 * list, and Chosen() turns m_line back into a pointer before each write. m_filling stops the
 * boxes' textChanged signals from writing back while Combo1_Click loads them.
 */
#include "designer/dialogs/Form14.h"

#include "controls/MyFrame.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/PageSurface.h"
#include "designer/dialogs/ColorForm.h"
#include "designer/dialogs/DialogControls.h"
#include "platform/NumberReading.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <cmath>

namespace designer::dialogs {

namespace {

const QString LinePrefix = QStringLiteral("Line ");

} // namespace

// Stops at the first index with no slot, even if ObjectCount is larger. With slots 0 to 3 on pages
// 1, 2, 1, 1 and page 1 asked, it returns {0, 2, 3}.
std::vector<int> LinesOnPage(const Design &design, int page)
{
    std::vector<int> lines;
    for (int i = 0; i <= design.LineXY.ObjectCount && design.LineXY.HasSlot(i); ++i)
        if (design.LineXY[i].Tables.Page == page)
            lines.push_back(i);
    return lines;
}

double LeadingNumber(const QString &text)
{
    // Blanks, a sign, digits and one decimal point, as far as they go.
    int k = 0;
    while (k < text.size() && text[k] == QLatin1Char(' '))
        ++k;
    const int start = k;
    if (k < text.size() && (text[k] == QLatin1Char('-') || text[k] == QLatin1Char('+')))
        ++k;
    bool point = false;
    while (k < text.size() && (text[k].isDigit() || (!point && text[k] == QLatin1Char('.')))) {
        point = point || text[k] == QLatin1Char('.');
        ++k;
    }
    // Only the scanned part is parsed. "  -12.5abc" skips two blanks, takes "-12.5" and gives
    // -12.5. "1.2.3" stops at the second point and gives 1.2. A text the parser refuses, or a
    // non-finite result, gives 0.
    const std::optional<double> value = platform::ParsePointNumber(text.mid(start, k - start));
    return value && std::isfinite(*value) ? *value : 0;
}

Form14::Form14(DialogContext context) : ObjectDialog(QStringLiteral("Form14"), std::move(context))
{
    setWindowTitle(QStringLiteral("Line Properties"));
    setFont(Arial(8.25, true));
    setFixedSize(Twips(0, 0, 4455, 2580).size());
    // No stored place: the middle of the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(Twips(90, 90, 2070, 315));
    Frame1 = GroupFrame(this, QStringLiteral("Position "), Twips(45, 480, 4365, 690));
    const char *labels[] = {"X1 :", "Y1 :", "X2 :", "Y2 :"};
    for (int k = 0; k < 4; ++k) {
        auto *label = new QLabel(QString::fromLatin1(labels[k]), this);
        label->setGeometry(Twips(135 + k * 1065, 780, 405, 255));
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("T%1").arg(k + 1));
        // Four characters at most per end coordinate; the lambda passes the box's index so
        // T_Change knows which of X1, Y1, X2, Y2 to write.
        box->setMaxLength(4);
        box->setGeometry(Twips(540 + k * 1065, 750, 555, 300));
        connect(box, &QLineEdit::textChanged, this, [this, k] { T_Change(k); });
        T[std::size_t(k)] = box;
    }
    Printon = new QCheckBox(QStringLiteral("Print"), this);
    Printon->setObjectName(QStringLiteral("Printon"));
    Printon->setChecked(true);
    Printon->setGeometry(Twips(2250, 90, 900, 315));
    Command2 = new QPushButton(QStringLiteral("X"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("Remove"));
    Command2->setGeometry(Twips(3195, 90, 420, 315));
    Ok = new QPushButton(QStringLiteral("Ok"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setGeometry(Twips(3660, 90, 750, 315));
    for (int i = 0; i < SwatchCount; ++i) {
        auto *swatch = new Swatch(this);
        swatch->setGeometry(Twips(60 + i * 217, 1290, 210, 285));
        connect(swatch, &Swatch::Click, this, [this, i] { Colort2_Click(i); });
        Colort2[std::size_t(i)] = swatch;
    }
    ColorScroll = new QScrollBar(Qt::Horizontal, this);
    ColorScroll->setObjectName(QStringLiteral("ColorScroll"));
    // With 20 swatches, a value v shows colour table entries v to v + 19, so the top value 76
    // shows entries 76 to 95.
    ColorScroll->setRange(0, 76);
    ColorScroll->setPageStep(1);
    ColorScroll->setGeometry(Twips(60, 1650, 4335, 255));
    // This setValue runs before the valueChanged connection below, so it emits nothing; the
    // explicit ColorScroll_Change call after the connects paints the swatches for this starting
    // value.
    ColorScroll->setValue(1);

    connect(Combo1, &QComboBox::activated, this, &Form14::Combo1_Click);
    connect(Printon, &QCheckBox::clicked, this, &Form14::Printon_Click);
    connect(ColorScroll, &QScrollBar::valueChanged, this, &Form14::ColorScroll_Change);
    connect(Command2, &QPushButton::clicked, this, &Form14::Command2_Click);
    connect(Ok, &QPushButton::clicked, this, &Form14::Ok_Click);
    ColorScroll_Change();
    // The editing controls stay off until a line is picked from the list.
    EnableEditing(false);
}

Line *Form14::Chosen()
{
    // Line numbers start at 1, so m_line 0 means nothing is chosen. A slot that has gone also
    // gives nullptr, and every editing handler returns early on that.
    if (m_line < 1 || !m_design.LineXY.HasSlot(m_line))
        return nullptr;
    return &m_design.LineXY[m_line];
}

void Form14::EnableEditing(bool on)
{
    for (QLineEdit *box : T)
        box->setEnabled(on);
    Printon->setEnabled(on);
    for (Swatch *swatch : Colort2)
        swatch->setEnabled(on);
}

void Form14::Form_Activate()
{
    Combo1->clear();
    // The choice is dropped on each activation because the page on view may have changed since the
    // last one.
    m_line = 0;
    EnableEditing(false);
    for (int i : LinesOnPage(m_design, m_state.CurrentPage))
        Combo1->addItem(LinePrefix + QString::number(i));
    // No row is selected, so the user must pick a line before the controls are enabled.
    Combo1->setCurrentIndex(-1);
    LetterFrame(Frame1, LangText(2), m_design.Form8.Fonttext);
}

void Form14::Combo1_Click(int position)
{
    const QString item = Combo1->itemText(position);
    bool ok = false;
    const int line = item.mid(LinePrefix.size()).toInt(&ok);
    if (!ok || line < 1 || !m_design.LineXY.HasSlot(line))
        return;
    m_position = position;
    m_line = line;
    const Line &l = m_design.LineXY[line];
    // setText fires textChanged, so T_Change would write each end straight back into the line;
    // m_filling makes those calls return at once.
    m_filling = true;
    const float ends[] = {l.X1, l.Y1, l.X2, l.Y2};
    for (int k = 0; k < 4; ++k)
        T[std::size_t(k)]->setText(QString::number(double(ends[k])));
    Printon->setChecked(l.Tables.Print != 0);
    m_filling = false;
    EnableEditing(true);
    if (Form2 *canvas = m_context.Canvas) {
        // The first end marker sits up and left of (X1, Y1) and the second just past (X2, Y2); X1
        // = 100.4 rounds to 100 and puts the first marker's left edge at 92.
        const int lefts[] = {int(std::lround(l.X1)) - 8, int(std::lround(l.X2)) + 1};
        const int tops[] = {int(std::lround(l.Y1)) - 8, int(std::lround(l.Y2)) + 1};
        for (int k = 0; k < 2; ++k) {
            canvas->Linend(k)->move(lefts[k], tops[k]);
            canvas->Linend(k)->show();
            canvas->Linend(k)->raise();
        }
    }
}

void Form14::Redraw()
{
    if (Form2 *canvas = m_context.Canvas)
        canvas->Picture1()->Cls();
    Changed(KindLine, m_line);
}

void Form14::T_Change(int k)
{
    Line *line = Chosen();
    if (m_filling || !line)
        return;
    float *ends[] = {&line->X1, &line->Y1, &line->X2, &line->Y2};
    const float value = float(LeadingNumber(T[std::size_t(k)]->text()));
    // An unchanged value, for example "12" retyped as "12a", does not redraw or report a change.
    if (*ends[k] == value)
        return;
    *ends[k] = value;
    Redraw();
}

void Form14::Printon_Click()
{
    Line *line = Chosen();
    if (!line)
        return;
    line->Tables.Print = Printon->isChecked() ? 1 : 0;
    Changed(KindLine, m_line);
}

void Form14::ColorScroll_Change()
{
    const std::vector<quint32> &table = m_design.Settings.ColorTable;
    for (int i = 0; i < SwatchCount; ++i) {
        const int entry = ColorScroll->value() + i;
        // Positions past the end of the colour table show Black rather than reading out of range.
        Colort2[std::size_t(i)]->SetColour(entry < int(table.size()) ? table[std::size_t(entry)] : Black);
    }
}

void Form14::Colort2_Click(int i)
{
    Line *line = Chosen();
    if (!line)
        return;
    // The line takes the colour the swatch shows, which follows the scroll position at the moment
    // of the click.
    line->BorderColor = Colort2[std::size_t(i)]->ColourShown();
    Changed(KindLine, m_line);
}

void Form14::Command2_Click()
{
    Line *line = Chosen();
    // An empty combo text means no row is shown as chosen, so nothing is removed.
    if (Combo1->currentText().isEmpty() || !line)
        return;
    // The line is not deleted; it is given the NotPlaced page and hidden, so LinesOnPage no longer
    // lists it.
    line->Tables.Page = NotPlaced;
    line->Visible = false;
    if (m_position >= 0 && m_position < Combo1->count())
        Combo1->removeItem(m_position);
    Combo1->setCurrentIndex(-1);
    // The number is kept before m_line is reset so that Changed reports the line that was taken
    // off.
    const int removed = m_line;
    m_line = 0;
    EnableEditing(false);
    if (Form2 *canvas = m_context.Canvas) {
        canvas->Linend(0)->hide();
        canvas->Linend(1)->hide();
        canvas->Picture1()->Cls();
    }
    Changed(KindLine, removed);
}

void Form14::Ok_Click() { hide(); }

} // namespace designer::dialogs
