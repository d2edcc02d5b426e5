/*
 * Runs the print set-up dialog. It builds picture buttons, paper and printer lists, a range and a
 * copies box, then sets each choice on the shared print surface as it is clicked. ShowModal calls
 * Prepare before exec: Prepare fills the printer list, reselects the stored printer, lists the
 * paper codes the printer accepts, and then applies the stored paper, duplex, orientation, colour
 * and quality. Print writes every current printer value to the settings store and clears
 * PrintCancelled. Cancel, Escape and closing the window set it back to 1. Range choices go into
 * the shared PrintState and the two range edits, which callers read afterwards.
 */
#include "engine/reports/Printformer.h"

#include "platform/MsgBox.h"
#include "platform/NumberReading.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>

namespace reports {

namespace {

// Paper code n has its name at index n - 1, so the table covers codes 1 to 41 and code 0 (Custom)
// has no entry here.
const char *const PaperNames[41] = {
    "Letter, 8\u00bd x 11 in.", "Letter Small, 8\u00bd x 11 in.", "Tabloid, 11 x 17 in.", "Ledger, 17 x 11 in.",
    "Legal, 8\u00bd x 14 in.", "Statement, 5\u00bd x 8\u00bd in.", "Executive, 7\u00bd x 10\u00bd in.",
    "A3, 297 x 420 mm", "A4, 210 x 297 mm", "A4 Small, 210x297 mm", "A5, 148 x 210 mm", "B4, 250 x 354 mm",
    "B5, 182 x 257 mm", "Folio, 8\u00bd x 13 in.", "Quarto, 215 x 275 mm", "10 x 14 in.", "11 x 17 in.",
    "Note, 8\u00bd x 11 in.", "Envelope #9, 3 7/8 x 8 7/8 in.", "Envelope #10, 4 1/8 x 9\u00bd in.",
    "Envelope #11, 4\u00bd x 10 3/8 in.", "Envelope #12, 4\u00bd x 11 in.", "Envelope #14, 5 x 11\u00bd in.",
    "C size sheet", "D size sheet", "E size sheet", "Envelope DL, 110 x 220 mm", "Envelope C5, 162 x 229 mm",
    "Envelope C3, 324 x 458 mm", "Envelope C4, 229 x 324 mm", "Envelope C6, 114 x 162 mm",
    "Envelope C65, 114 x 229 mm", "Envelope B4, 250 x 353 mm", "Envelope B5, 176 x 250 mm",
    "Envelope B6, 176 x 125 mm", "Envelope, 110 x 230 mm", "Envelope Monarch, 3 7/8 x 7\u00bd in.",
    "Envelope, 3 5/8 x 6\u00bd in.", "U.S. Standard Fanfold, 14 7/8 x 11 in.",
    "German Standard Fanfold, 8\u00bd x 12 in.", "German Legal Fanfold, 8\u00bd x 13 in.",
};

const QString Section = QStringLiteral("Settings");

// Simple drawings for the choice pictures.
QPixmap PagePicture(int width, int height)
{
    // A page outline with ruled lines every 4 pixels from y = 5. For the 34-pixel-high portrait
    // picture that gives lines at 5, 9, …, 29: seven lines.
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(0, 0, width - 1, height - 1);
    for (int y = 5; y < height - 4; y += 4)
        p.drawLine(4, y, width - 5, y);
    return pixmap;
}

// Dots get denser as the level rises. Level 1 gives a step of 5 and four dots per row at 2, 7, 12
// and 17. Level 4 gives a step of 2 and ten dots per row.
QPixmap QualityPicture(int level)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    const int step = 6 - level;
    for (int y = 2; y < 22; y += step)
        for (int x = 2; x < 22; x += step)
            p.drawPoint(x, y);
    p.drawRect(0, 0, 23, 23);
    return pixmap;
}

QPixmap ColourPicture(bool colour)
{
    // The three 8-pixel bands cover the whole 24-pixel width, so the pixmap needs no fill first.
    QPixmap pixmap(24, 24);
    QPainter p(&pixmap);
    const QColor colours[3] = {colour ? Qt::red : Qt::darkGray, colour ? Qt::green : Qt::gray,
                               colour ? Qt::blue : Qt::lightGray};
    for (int i = 0; i < 3; ++i)
        p.fillRect(i * 8, 0, 8, 24, colours[i]);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 23, 23);
    return pixmap;
}

// The mark sits 3 pixels outside the picture on every side and starts hidden. It is created after
// its picture, so it lies on top of it. Being transparent to the mouse lets clicks still reach the
// picture beneath.
QFrame *Mark(QWidget *parent, const QRect &around)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    frame->setGeometry(around.adjusted(-3, -3, 3, 3));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->hide();
    return frame;
}

// Runs a handler when a box loses the focus.
class FocusOut : public QObject {
public:
    // The filter is parented to the watched edit, so it is deleted together with that edit.
    FocusOut(QObject *parent, std::function<void()> handler) : QObject(parent), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_handler();
        // Returning false lets the edit handle its own focus-out as usual.
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

QString PaperSizeName(int code)
{
    // Out-of-range codes, including 0 for Custom, give an empty name.
    if (code < 1 || code > 41)
        return {};
    return QString::fromUtf8(PaperNames[code - 1]);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Any mouse button's release counts as a click.
    QLabel::mouseReleaseEvent(event);
    emit Click();
}

Printformer::Printformer(platform::PrintSurface &printer, PrintState &state, PrintformerContext context,
                         QWidget *parent)
    : QDialog(parent), m_printer(printer), m_state(state), m_context(std::move(context))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    build();
}

void Printformer::build()
{
    QFont font(m_context.UiFontName);
    font.setPointSizeF(8.25);
    setFont(font);
    setFixedSize(321, 217);
    setWindowTitle(m_context.AppMessages[46]);

    // Index 0 of these control arrays is never filled. Buttons and marks run from 1, matching the
    // values the printer takes for orientation, colour and (negated) quality.
    for (int i = 1; i <= 2; ++i) {
        PorL[size_t(i)] = new PictureButton(this);
        PorL[size_t(i)]->setPixmap(i == 1 ? PagePicture(26, 34) : PagePicture(34, 26));
        PorL[size_t(i)]->setGeometry(i == 1 ? QRect(12, 12, 26, 34) : QRect(48, 16, 34, 26));
        PorL[size_t(i)]->setToolTip(m_context.AppMessages[size_t(48 + i)]);
        ShapL[size_t(i)] = Mark(this, PorL[size_t(i)]->geometry());
        connect(PorL[size_t(i)], &PictureButton::Click, this, [this, i] { PorL_Click(i); });
    }
    for (int i = 1; i <= 4; ++i) {
        DPIBox[size_t(i)] = new PictureButton(this);
        DPIBox[size_t(i)]->setPixmap(QualityPicture(i));
        DPIBox[size_t(i)]->setGeometry(100 + (i - 1) * 30, 16, 24, 24);
        DPIBox[size_t(i)]->setToolTip(m_context.AppMessages[size_t(52 + i)]);
        DPIFram[size_t(i)] = Mark(this, DPIBox[size_t(i)]->geometry());
        connect(DPIBox[size_t(i)], &PictureButton::Click, this, [this, i] { DPIBox_Click(i); });
    }
    for (int i = 1; i <= 2; ++i) {
        DPIColorIt[size_t(i)] = new PictureButton(this);
        DPIColorIt[size_t(i)]->setPixmap(ColourPicture(i == 2));
        DPIColorIt[size_t(i)]->setGeometry(236 + (i - 1) * 30, 16, 24, 24);
        DPIColorIt[size_t(i)]->setToolTip(m_context.AppMessages[size_t(56 + i)]);
        DPIcolorFram[size_t(i)] = Mark(this, DPIColorIt[size_t(i)]->geometry());
        connect(DPIColorIt[size_t(i)], &PictureButton::Click, this, [this, i] { DPIColorIt_Click(i); });
    }

    auto *paper = new QGroupBox(this);
    paper->setGeometry(8, 54, 206, 46);
    Combo2 = new QComboBox(paper);
    Combo2->setGeometry(8, 14, 190, 22);
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });

    Check1 = new QCheckBox(QStringLiteral("Duplex"), this);
    Check1->setGeometry(222, 58, 92, 20);
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    PageScl = new QCheckBox(QStringLiteral("Rescale"), this);
    PageScl->setGeometry(222, 80, 92, 20);
    PageScl->setToolTip(QStringLiteral("Re-Scale content to fit selected page size..."));

    // One digits-only validator is shared by the two range edits and the copies edit. It is owned
    // by the dialog, so it outlives all three.
    const auto digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    Frame2 = new QGroupBox(m_context.AppMessages[47], this);
    Frame2->setGeometry(8, 104, 206, 64);
    for (int b = 0; b < 2; ++b) {
        Text1[size_t(b)] = new QLineEdit(Frame2);
        Text1[size_t(b)]->setGeometry(8 + b * 80, 26, 66, 22);
        Text1[size_t(b)]->setMaxLength(10);
        Text1[size_t(b)]->setAlignment(Qt::AlignCenter);
        Text1[size_t(b)]->setValidator(digits);
        // Each range edit checks both bounds when it loses focus, not while typing.
        Text1[size_t(b)]->installEventFilter(new FocusOut(Text1[size_t(b)], [this] { RangeLostFocus(); }));
    }
    auto *dash = new QLabel(QStringLiteral("\u2013"), Frame2);
    dash->setGeometry(76, 26, 10, 22);
    dash->setAlignment(Qt::AlignCenter);
    Check2 = new QCheckBox(Frame2);
    Check2->setGeometry(170, 28, 24, 20);
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });

    Frame3 = new QGroupBox(m_context.AppMessages[48], this);
    Frame3->setGeometry(222, 104, 92, 64);
    Copying = new QLineEdit(QStringLiteral("1"), Frame3);
    Copying->setGeometry(10, 26, 44, 22);
    Copying->setMaxLength(3);
    Copying->setAlignment(Qt::AlignCenter);
    Copying->setValidator(digits);
    VScroll1 = new QScrollBar(Qt::Vertical, Frame3);
    VScroll1->setGeometry(58, 22, 16, 30);
    VScroll1->setRange(1, 999);
    VScroll1->setValue(1);
    // The scroll bar only writes into the copies edit. Its 1 to 999 range matches the edit's
    // three-digit limit.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { Copying->setText(QString::number(v)); });

    Combo1 = new QComboBox(this);
    Combo1->setGeometry(8, 182, 170, 24);
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    Command1 = new QPushButton(m_context.AppMessages[59], this);
    Command1->setGeometry(184, 182, 62, 26);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &Printformer::Command1_Click);
    Command2 = new QPushButton(m_context.AppCaptions[1], this);
    Command2->setGeometry(252, 182, 62, 26);
    connect(Command2, &QPushButton::clicked, this, &Printformer::Command2_Click);
    // These group boxes and buttons are set to the dialog font again after they are created.
    for (QWidget *w : {static_cast<QWidget *>(Frame2), static_cast<QWidget *>(Frame3),
                       static_cast<QWidget *>(Combo1), static_cast<QWidget *>(Command1),
                       static_cast<QWidget *>(Command2)})
        w->setFont(font);
}

int Printformer::StoredNumber(const QString &key, int fallback) const
{
    const QVariant stored = platform::GetSetting(m_context.AppName, Section, key);
    if (!stored.isValid())
        return fallback;
    // A value that is present is read as text, turned into a number and rounded to a whole number.
    // A missing key returns fallback unchanged.
    return Whole(platform::Val(stored.toString()));
}

QString Printformer::StoredPrinter() const
{
    // With nothing stored, the current device name is the default, so Prepare then leaves the
    // printer alone.
    return platform::GetSetting(m_context.AppName, Section, QStringLiteral("PrinterSet"), m_printer.DeviceName())
        .toString();
}

void Printformer::ShowModal(QWidget *window)
{
    const platform::DialogOver over(*this, window);
    Prepare();
    // PrintCancelled is reset before each showing, so only a press of Print during this showing
    // can leave it at 0.
    PrintCancelled = 1;
    exec();
}

void Printformer::Prepare()
{
    m_preparing = true;
    Combo1->clear();
    Combo1->addItems(m_printer.PrinterNames());
    const QString stored = StoredPrinter();
    // The printer is switched only when the stored name differs. A name that cannot be selected is
    // reported, and the list then shows whatever device is still current.
    if (stored != m_printer.DeviceName())
        ChoosePrinter(stored);
    Combo1->setCurrentIndex(Combo1->findText(m_printer.DeviceName()));

    // The paper list is built by trying codes on the printer. The stored paper is applied only
    // after that, and the combo then shows the printer's resulting paper code.
    AllPagerSizes();
    const int paper = StoredNumber(QStringLiteral("PaperSize"), 1);
    // Stored code 0 means Custom: the paper is sized to the record page's surface in twips.
    if (paper == 0)
        m_printer.SetCustomPaper(m_context.PageSurfaceTwips.width(), m_context.PageSurfaceTwips.height());
    else
        m_printer.SetPaperSize(paper);
    Combo2->setCurrentIndex(Combo2->findData(m_printer.PaperSize()));

    // Duplex value 2 ticks the box. Setting the check fires Check1_Click, which tries that duplex
    // on the printer and clears the box if the printer refuses.
    Check1->setChecked(StoredNumber(QStringLiteral("PrinterDuplex"), m_printer.Duplex()) == 2);
    PorL_Click(StoredNumber(QStringLiteral("PrinterO"), m_printer.Orientation()));
    DPIColorIt_Click(StoredNumber(QStringLiteral("PrinterColor"), m_printer.ColorMode()));
    for (int i = 1; i <= 4; ++i)
        DPIFram[size_t(i)]->hide();
    const int quality = StoredNumber(QStringLiteral("PrinterQty"), m_printer.PrintQuality());
    m_printer.SetPrintQuality(quality);
    // Quality is stored as a negative level. For example, -3 shows the third mark. Any other
    // value, such as a positive resolution, leaves all four marks hidden.
    if (quality >= -4 && quality <= -1)
        DPIFram[size_t(-quality)]->show();
    m_preparing = false;
}

void Printformer::AllPagerSizes()
{
    Combo2->clear();
    // A code is listed only when SetPaperSize accepts it, with the code as item data. Custom (code
    // 0) is always appended last. Events are processed, with user input excluded, so the wait
    // cursor appears before the probing starts.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (int code = 1; code <= 41; ++code)
        if (m_printer.SetPaperSize(code))
            Combo2->addItem(PaperSizeName(code), code);
    Combo2->addItem(m_context.AppTitle + QStringLiteral(", Custom"), 0);
    QGuiApplication::restoreOverrideCursor();
}

void Printformer::ChoosePrinter(const QString &name)
{
    if (m_printer.SelectPrinter(name))
        return;
    // Message 18 has its '*' replaced by the printer name.
    QString text = m_context.AppMessages[18];
    text.replace(u'*', name);
    platform::MsgBox(text, platform::vbExclamation, m_context.AppTitle);
}

void Printformer::Combo1_Click()
{
    ChoosePrinter(Combo1->currentText());
    // The combo is reselected from the printer's actual device, so a refused choice snaps back.
    // The paper list is then rebuilt for the new printer.
    Combo1->setCurrentIndex(Combo1->findText(m_printer.DeviceName()));
    AllPagerSizes();
    Combo2->setCurrentIndex(Combo2->findData(m_printer.PaperSize()));
}

void Printformer::Combo2_Click()
{
    const int code = Combo2->currentData().toInt();
    if (code == 0)
        m_printer.SetCustomPaper(m_context.PageSurfaceTwips.width(), m_context.PageSurfaceTwips.height());
    else
        m_printer.SetPaperSize(code);
    // The combo follows the paper the printer actually took. If that code is not in the list,
    // findData gives -1 and the combo shows no selection.
    Combo2->setCurrentIndex(Combo2->findData(m_printer.PaperSize()));
}

void Printformer::showMark(std::array<QFrame *, 3> &marks, int index)
{
    // Only entries 1 and 2 are used. Any other index, as PorL_Click's 0, leaves both marks hidden.
    marks[1]->hide();
    marks[2]->hide();
    if (index == 1 || index == 2)
        marks[size_t(index)]->show();
}

void Printformer::PorL_Click(int index)
{
    if (index != 1 && index != 2)
        return;
    // Values other than 1 and 2 are ignored without touching the printer.
    m_printer.SetOrientation(index);
    showMark(ShapL, 0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The mark comes back only if the printer reports an orientation after the change.
    if (m_printer.Orientation() > 0)
        showMark(ShapL, index);
}

void Printformer::DPIBox_Click(int index)
{
    // All quality marks are hidden first, so an index outside 1 to 4 clears the marks without
    // changing the printer.
    for (int i = 1; i <= 4; ++i)
        DPIFram[size_t(i)]->hide();
    if (index < 1 || index > 4)
        return;
    // Qualities are stored on the printer as negative levels, -1 to -4.
    m_printer.SetPrintQuality(-index);
    DPIFram[size_t(index)]->show();
}

void Printformer::DPIColorIt_Click(int index)
{
    if (index != 1 && index != 2)
        return;
    if (m_printer.ColorMode() != index)
        m_printer.SetColorMode(index);
    showMark(DPIcolorFram, index);
}

void Printformer::Check1_Click()
{
    const bool wanted = Check1->isChecked();
    // A refused setting, or a printer reporting duplex 0, unticks the box. Signals are blocked so
    // the unticking does not call this handler again.
    if (!m_printer.SetDuplex(wanted ? 2 : 1) || m_printer.Duplex() == 0) {
        const QSignalBlocker block(Check1);
        Check1->setChecked(false);
    }
}

void Printformer::Check2_Click()
{
    // Missing callbacks fall back to record 1, page 0 and a record count of 0.
    const int current = m_context.CurrentRecord ? m_context.CurrentRecord() : 1;
    if (Check2->isChecked()) {
        // Ticked: both ends of the page range become the shown page, and both range edits show the
        // current record.
        m_state.PrintPageFrom = m_state.PrintPageTo = m_context.ShownPage ? m_context.ShownPage() : 0;
        Text1[0]->setText(QString::number(current));
        Text1[1]->setText(QString::number(current));
    } else {
        // Unticked: the pages run from 0 to LastPage, and the records from 1 to the record count.
        m_state.PrintPageFrom = 0;
        m_state.PrintPageTo = m_context.LastPage;
        Text1[0]->setText(QStringLiteral("1"));
        Text1[1]->setText(QString::number(m_context.RecordCount ? m_context.RecordCount() : 0));
    }
}

int Printformer::rangeValue(int box) const
{
    return Whole(platform::Val(Text1[size_t(box)]->text()));
}

void Printformer::RangeLostFocus()
{
    // The order of the steps matters. First the start is raised to 1 and lowered to the end. Then
    // the end is capped at RangeLimit and raised to the start. For example, 0 to 20 with a limit
    // of 12 becomes 1 to 12.
    if (rangeValue(0) < 1)
        Text1[0]->setText(QStringLiteral("1"));
    if (rangeValue(0) > rangeValue(1))
        Text1[0]->setText(Text1[1]->text());
    if (rangeValue(1) > RangeLimit)
        Text1[1]->setText(QString::number(RangeLimit));
    if (rangeValue(0) > rangeValue(1))
        Text1[1]->setText(Text1[0]->text());
}

void Printformer::Command1_Click()
{
    // Every setting is taken from the printer itself, not from the controls, except the printer
    // name. It is saved so the next showing, and later prints, start from these values.
    const QString &app = m_context.AppName;
    platform::SaveSetting(app, Section, QStringLiteral("PrinterSet"), Combo1->currentText());
    platform::SaveSetting(app, Section, QStringLiteral("PrinterDuplex"), QString::number(m_printer.Duplex()));
    platform::SaveSetting(app, Section, QStringLiteral("PrinterO"), QString::number(m_printer.Orientation()));
    platform::SaveSetting(app, Section, QStringLiteral("PrinterColor"), QString::number(m_printer.ColorMode()));
    platform::SaveSetting(app, Section, QStringLiteral("PrinterQty"), QString::number(m_printer.PrintQuality()));
    platform::SaveSetting(app, Section, QStringLiteral("PaperSize"), QString::number(m_printer.PaperSize()));
    // Custom paper is re-sized to the record page before printing.
    if (m_printer.PaperSize() == 0)
        m_printer.SetCustomPaper(m_context.PageSurfaceTwips.width(), m_context.PageSurfaceTwips.height());
    PrintCancelled = 0;
    accept();
}

void Printformer::Command2_Click()
{
    reject();
}

void Printformer::reject()
{
    // Escape and Cancel both arrive here, so any dismissal other than Print leaves PrintCancelled
    // at 1.
    PrintCancelled = 1;
    QDialog::reject();
}

void Printformer::closeEvent(QCloseEvent *event)
{
    // The title-bar close button counts as a cancel too.
    PrintCancelled = 1;
    QDialog::closeEvent(event);
}

} // namespace reports
