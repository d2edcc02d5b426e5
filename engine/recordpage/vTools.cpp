/*
 * Runs the flow page's floating tool window for a Form2, keeping its working state in the form's
 * FlowToolState. Size buttons choose the stamp size; stamps show numbered GIF pictures from the
 * application's Images folder, scrolled by PicScroll, and pressing one arms it so the next press
 * on the page places that picture (FlowPageMode 2). The label tool (FlowPageMode 1) shows a
 * formatting strip whose alignment, style, size and colour controls change the selected flow label
 * and the form's caption editor. A reference box sets the record a selected picture leads to.
 * m_filling silences change handlers while controls are filled from code, and m_inResize keeps
 * LayoutStamps and resizeEvent from re-entering each other.
 */
#include "engine/recordpage/vTools.h"

#include "engine/recordpage/FlowGrid.h"
#include "engine/recordpage/Form2.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"
#include "platform/TableAccess.h"
#include "platform/Units.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

#include <limits>

namespace engine {

namespace {

// Design places, in pixels of a 96-dpi screen (twips / 15).
constexpr QSize DesignSize(556, 106);
constexpr int StampLeft = 3;
constexpr int StampTop = 39;
constexpr int StampGap = 2;
constexpr int FirstStampSize = 48;
constexpr int QuarterInch = 24;
constexpr int QuarterInchDrawn = 26; // a quarter-inch stamp is drawn a little larger
constexpr int SmallestFontSize = 6;
constexpr int LargestFontSize = 250;
// SelShape takes this colour while a stamp is armed; StampArmed only checks that the colour is not
// white.
const QColor ArmedFrame(240, 240, 240);

// One stamp-size button: the stamp size in design pixels, which also keys Gsize, its caption,
// tooltip and place.
struct SizeButton {
    int size;
    const char16_t *caption;
    const char *tip;
    QRect place;
};
constexpr SizeButton SizeButtons[] = {
    {19, u"\u00bd", "Size \u00bd cm", {6, 13, 15, 22}},    {38, u"1", "Size 1 cm", {21, 7, 15, 22}},
    {24, u"\u00bc", "Size \u00bc Inch...", {63, 16, 15, 22}}, {48, u"\u00bd", "Size \u00bd Inch", {78, 13, 15, 22}},
    {96, u"1", "Size 1 Inch", {93, 7, 15, 22}},
};

// The swatches' places in the strip, by index: column, row.
constexpr int SwatchPlace[SwatchCount][2] = {
    {0, 0}, {8, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {7, 0}, {1, 0}, {4, 1},
    {2, 1}, {6, 0}, {3, 1}, {7, 1}, {6, 1}, {5, 1}, {1, 1}, {0, 1}, {8, 1},
};

// A transparent, premultiplied canvas, so whatever the pictures leave undrawn shows the window
// behind them.
QImage Canvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage AddLabelPicture()
{
    QImage image = Canvas({25, 25});
    QPainter p(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(2, 2, 16, 20), Qt::AlignCenter, QStringLiteral("A"));
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawLine(19, 6, 19, 14);
    p.drawLine(15, 10, 23, 10);
    return image;
}

QImage DeletePicture()
{
    QImage image = Canvas({25, 26});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 0, 0), 3));
    p.drawLine(7, 7, 18, 19);
    p.drawLine(18, 7, 7, 19);
    return image;
}

// A sunken frame with a clear inside, laid over a tool button.
QImage PressedPicture()
{
    QImage image = Canvas({25, 25});
    QPainter p(&image);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(0, 0, 24, 0);
    p.drawLine(0, 0, 0, 24);
    p.setPen(Qt::white);
    p.drawLine(24, 1, 24, 24);
    p.drawLine(1, 24, 24, 24);
    return image;
}

// Draws four lines of lengths 14, 9, 12 and 7 at y = 2, 6, 10 and 14: alignment 1 ends each line
// at x 14, alignment 2 centres it (a 9-long line starts at x 3), and anything else starts at x 1.
QImage AlignmentPicture(int alignment)
{
    QImage image = Canvas({16, 16});
    QPainter p(&image);
    const int lengths[4] = {14, 9, 12, 7};
    for (int k = 0; k < 4; ++k) {
        const int w = lengths[k];
        const int x = alignment == 1 ? 15 - w : alignment == 2 ? (16 - w) / 2 : 1;
        p.drawLine(x, 2 + 4 * k, x + w - 1, 2 + 4 * k);
    }
    return image;
}

// These picture labels act as buttons through vTools::eventFilter.
QLabel *PictureLabel(QWidget *parent, const QImage &picture, const QRect &place)
{
    auto *label = new QLabel(parent);
    label->setPixmap(QPixmap::fromImage(picture));
    label->setGeometry(place);
    return label;
}

void Fill(QWidget *w, const QColor &color)
{
    // Without auto-fill the palette's Window colour is never painted behind the widget.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}

// The number a text begins with, as a record number: digits only.
double LeadingDigits(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    return platform::ParsePointNumber(digits).value_or(0);
}

} // namespace

vTools::vTools(Form2 &form) : QWidget(&form, Qt::Tool), m_form(form)
{
    // The window is destroyed when closed; it is a Qt::Tool child of the form.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tools"));
    Fill(this, Qt::white);
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(DesignSize);

    // The order matters: BuildStamps creates PicScroll, which is used below and by LayoutStamps,
    // and BuildFormatStrip creates FntSize, which FillFontSizes fills.
    BuildTopStrip();
    BuildFormatStrip();
    BuildStamps();
    PicScroll->setRange(0, 0);
    // Every entry of the library's folder counts, "." and ".." included,
    // so the last scroll position still shows the last picture first.
    const QDir library(libraryFolder());
    if (library.exists()) {
        const qsizetype entries = library.entryList(QDir::AllEntries | QDir::Hidden | QDir::System).size();
        // For example, a folder with 12 entries allows scroll values from 0 to 10; with no folder
        // the range stays 0 to 0.
        PicScroll->setRange(0, int(qMax<qsizetype>(0, entries - 2)));
    }
    LayoutStamps(FirstStampSize);
    FillFontSizes();
}

FlowToolState &vTools::flow() const
{
    // The tool state lives in the form, so the form and this window see the same mode, selection
    // and grid size.
    return m_form.state().Flow;
}

QString vTools::libraryFolder() const
{
    return m_form.tables().AppFolder + QStringLiteral("Images/");
}

int vTools::pixelsToTwips(int pixels) const
{
    // Converts a pixel length to twips, rounding halves to even.
    return int(platform::RoundHalfEven(platform::PixelsToTwips(pixels)));
}

// Construction.

void vTools::BuildTopStrip()
{
    Shape1 = new QWidget(this);
    Fill(Shape1, platform::ColorFromNumber(platform::SystemColor(platform::ButtonFaceColor)));
    // The strip starts wider than the window; resizeEvent sets it to the window's width.
    Shape1->setGeometry(0, 0, 682, 35);

    // A QButtonGroup is exclusive by default, so only one size button stays checked.
    auto *sizes = new QButtonGroup(this);
    for (const SizeButton &b : SizeButtons) {
        auto *button = new QToolButton(this);
        button->setText(QString::fromUtf16(b.caption));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setToolTip(QString::fromUtf8(b.tip));
        button->setGeometry(b.place);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        sizes->addButton(button);
        Gsize[b.size] = button;
        connect(button, &QToolButton::clicked, this, [this, s = b.size] { Gsize_Click(s); });
        // With CustomContextMenu set, a right-click emits customContextMenuRequested, which is
        // used here as the button's right-click.
        connect(button, &QWidget::customContextMenuRequested, this, [this, s = b.size] { Gsize_RightClick(s); });
    }
    // This check matches the size the constructor passes to LayoutStamps.
    Gsize[FirstStampSize]->setChecked(true);
    Lbl[0] = new QLabel(QStringLiteral("cm"), this);
    Lbl[0]->move(39, 19);
    Lbl[1] = new QLabel(QStringLiteral("Inch"), this);
    Lbl[1]->move(111, 19);

    ToolButoon = PictureLabel(this, AddLabelPicture(), {138, 6, 25, 25});
    ToolButoon->setToolTip(QStringLiteral("Add Label..."));
    DelButton = PictureLabel(this, DeletePicture(), {165, 6, 25, 26});
    // ButtonDown is a pressed-look frame that is moved over whichever tool button is currently
    // pressed, and is hidden until then.
    ButtonDown = PictureLabel(this, PressedPicture(), {165, 6, 25, 25});
    ButtonDown->setToolTip(QStringLiteral("Unselect Area..."));
    ButtonDown->hide();
    for (QWidget *w : {static_cast<QWidget *>(ToolButoon), static_cast<QWidget *>(DelButton),
                       static_cast<QWidget *>(ButtonDown)})
        w->installEventFilter(this);

    // The reference caption and box stay hidden until ShowPictureRef shows them for a selected
    // picture.
    Label1 = new QLabel(QStringLiteral("Ref :"), this);
    Label1->move(195, 18);
    Label1->hide();
    GotoR = new QLineEdit(this);
    GotoR->setGeometry(222, 12, 58, 20);
    GotoR->hide();
    GotoR->installEventFilter(this);
    // textChanged also fires for setText from code, so GotoR_Change relies on m_filling to tell
    // the two apart.
    connect(GotoR, &QLineEdit::textChanged, this, &vTools::GotoR_Change);
}

void vTools::BuildFormatStrip()
{
    Fchange = new QWidget(this);
    Fchange->setGeometry(195, 3, 310, 31);
    Fchange->hide();
    auto *alignments = new QButtonGroup(this);
    // Index n is the alignment number passed to Option1_Click and AlignmentPicture (0 left, 1
    // right, 2 centred); the centred button sits in the middle at x 22.
    const int alignLeft[3] = {0, 44, 22}; // left, right, centred
    const char *const alignTips[3] = {"Align Left", "Align Right", "Align Center"};
    for (int n = 0; n < 3; ++n) {
        auto *button = new QToolButton(Fchange);
        button->setCheckable(true);
        button->setIcon(QIcon(QPixmap::fromImage(AlignmentPicture(n))));
        button->setToolTip(QString::fromLatin1(alignTips[n]));
        button->setGeometry(alignLeft[n], 0, 23, 31);
        alignments->addButton(button);
        Option1[size_t(n)] = button;
        connect(button, &QToolButton::clicked, this, [this, n] { Option1_Click(n); });
    }
    auto style = [this](const QString &caption, int left, void (vTools::*handler)()) {
        auto *button = new QToolButton(Fchange);
        button->setText(caption);
        button->setCheckable(true);
        button->setGeometry(left, 0, 19, 31);
        // toggled fires for setChecked from ShowLabelFormat as well as for clicks, so each handler
        // checks m_filling.
        connect(button, &QToolButton::toggled, this, handler);
        return button;
    };
    SBold = style(QStringLiteral("B"), 66, &vTools::SBold_Click);
    sItalic = style(QStringLiteral("I"), 84, &vTools::sItalic_Click);
    sUnder = style(QStringLiteral("U"), 102, &vTools::sUnder_Click);
    QFont boldFont = SBold->font();
    boldFont.setBold(true);
    SBold->setFont(boldFont);

    FntSize = new QComboBox(Fchange);
    FntSize->setEditable(true);
    FntSize->setGeometry(119, 0, 59, 31);
    // editTextChanged fires both while typing and for setEditText in ShowLabelFormat.
    connect(FntSize, &QComboBox::editTextChanged, this, &vTools::FntSize_Change);

    for (int n = 0; n < SwatchCount; ++n) {
        auto *swatch = new QLabel(Fchange);
        Fill(swatch, platform::ColorFromNumber(SwatchColor(n)));
        swatch->setFrameShape(QFrame::Box);
        // Each swatch is 16 pixels wide on a 15-pixel step, so neighbouring frames overlap by one
        // pixel; index 1, at column 8 and row 0, lands at x 294, y 0.
        swatch->setGeometry(174 + 15 * SwatchPlace[n][0], 15 * SwatchPlace[n][1], 16, 16);
        swatch->installEventFilter(this);
        sColor[size_t(n)] = swatch;
    }
}

void vTools::BuildStamps()
{
    SelShape = new QWidget(this);
    Fill(SelShape, Qt::white);
    // SelShape is two pixels larger than a stamp and is moved behind the armed stamp to frame it.
    SelShape->setGeometry(StampLeft, StampTop, FirstStampSize + 2, FirstStampSize + 2);
    for (int i = 0; i < StampCount; ++i) {
        auto *stamp = new ImageControl(this);
        stamp->Stretch = true;
        stamp->BorderStyle = 1;
        stamp->installEventFilter(this);
        vChoose[size_t(i)] = stamp;
    }
    // Lowering SelShape keeps the stamps, which were created after it, drawn on top of the frame.
    SelShape->lower();
    PicScroll = new QScrollBar(Qt::Horizontal, this);
    connect(PicScroll, &QScrollBar::valueChanged, this, &vTools::PicScroll_Change);
}

void vTools::FillFontSizes()
{
    // The sizes the window's font takes exactly.
    QFont probe = font();
    for (int size = SmallestFontSize; size <= LargestFontSize; ++size) {
        probe.setPointSize(size);
        if (probe.pointSize() == size)
            FntSize->addItem(QString::number(size));
    }
    // No size is selected, leaving the box blank until ShowLabelFormat writes the label's size.
    FntSize->setCurrentIndex(-1);
}

// The picture stamps.

void vTools::LayoutStamps(int size)
{
    // Recording the size lets resizeEvent lay the stamps out again at the same size.
    flow().FlowGridSize = size;
    const int drawn = size == QuarterInch ? QuarterInchDrawn : size;
    // Relaying moves every stamp, so any armed stamp is disarmed first.
    MarkNoStamp();
    SelShape->resize(drawn + 2, drawn + 2);
    int left = StampLeft;
    for (int i = 0; i < StampCount; ++i) {
        ImageControl *stamp = vChoose[size_t(i)];
        // Each stamp follows the previous one with a 2-pixel gap; at size 48 the lefts are 3, 53,
        // 103 and so on.
        if (i > 0)
            left = vChoose[size_t(i - 1)]->x() + vChoose[size_t(i - 1)]->width() + StampGap;
        stamp->setGeometry(left, StampTop, drawn, drawn);
        // A stamp whose left edge is still inside the width counts as shown even if it is cut off,
        // and LastVisibleStamp ends as the highest shown index.
        const bool shown = left <= width();
        stamp->setVisible(shown);
        if (shown)
            LastVisibleStamp = i;
    }
    LoadStampPictures();
    PicScroll->setGeometry(0, StampTop + drawn + StampGap, width(), PicScroll->sizeHint().height());
    // ToolsHeight, in twips, is the height from the top down to the scroll bar's bottom edge.
    ToolsHeight = pixelsToTwips(PicScroll->geometry().bottom() + 1);
    // The previous flag is saved and restored so that a call from inside resizeEvent still leaves
    // the guard set for that caller.
    const bool outer = m_inResize;
    m_inResize = true;
    resize(width(), platform::TwipsToPixelsRounded(ToolsHeight));
    m_inResize = outer;
}

void vTools::LoadStampPictures()
{
    const QString folder = libraryFolder();
    for (int i = 0; i <= LastVisibleStamp; ++i) {
        // The picture number is FirstPicture plus the scroll value plus the stamp index; with
        // scroll value 4, stamp 2 shows picture FirstPicture + 6. A missing file leaves the stamp
        // empty.
        const QString file = folder + QString::number(FirstPicture + PicScroll->value() + i) + QStringLiteral(".gif");
        vChoose[size_t(i)]->setPicture(QFileInfo(file).isFile() ? QImage(file) : QImage());
    }
}

void vTools::PicScroll_Change()
{
    LoadStampPictures();
}

bool vTools::StampArmed() const
{
    return SelShape->palette().color(QPalette::Window) != QColor(Qt::white);
}

void vTools::MarkNoStamp()
{
    Fill(SelShape, Qt::white);
}

// Pressing the armed stamp again disarms it; the test is by place, so the
// stamp at the same place after scrolling disarms it too.
void vTools::vChoose_MouseDown(int index)
{
    FlowToolState &f = flow();
    if (index == ChosenStamp && StampArmed()) {
        m_form.SetFlowItemsEnabled(true);
        MarkNoStamp();
        // Mode 0 means no tool is active.
        f.FlowPageMode = 0;
        ChosenStamp = -1;
        return;
    }
    ChosenStamp = index;
    f.FlowPageMode = 2;
    Fill(SelShape, ArmedFrame);
    const ImageControl *stamp = vChoose[size_t(index)];
    SelShape->move(stamp->x() - 2, stamp->y() - 2);
    // The same formula as LoadStampPictures, so the armed number is that of the picture shown on
    // the stamp.
    f.FlowPictureNo = FirstPicture + PicScroll->value() + index;
    // The next press lands on the page itself, which places the picture.
    m_form.SetFlowItemsEnabled(false);
    m_form.BB1->hide();
    m_form.EditLabels->hide();
    Fchange->hide();
}

void vTools::Gsize_Click(int size)
{
    LayoutStamps(size);
}

void vTools::Gsize_RightClick(int size)
{
    // Only the quarter-inch and half-inch buttons do anything on a right-click; each opens a
    // different item of the form's pop-up menu.
    if (size == QuarterInch)
        m_form.PopmenuItem_Click(2);
    else if (size == FirstStampSize)
        m_form.PopmenuItem_Click(3);
}

// The tool buttons.

void vTools::ToolButoon_MouseUp()
{
    m_form.BB1->hide();
    m_form.EditLabels->hide();
    Fchange->show();
    FlowToolState &f = flow();
    // Mode 1 is set before the check below, which may reset it to 0.
    f.FlowPageMode = 1;
    // ButtonDown may sit over either tool button; while it shows anywhere, this release puts the
    // tool away instead.
    if (ButtonDown->isVisible()) {
        // Pressed again: the tool is put away and the items take clicks.
        ButtonDown->hide();
        f.FlowPageMode = 0;
        m_form.SetFlowItemsEnabled(true);
        return;
    }
    ButtonDown->move(ToolButoon->pos());
    ButtonDown->show();
    ButtonDown->raise();
    // Items ignore clicks while the label tool is active.
    m_form.SetFlowItemsEnabled(false);
}

void vTools::ButtonDown_Click()
{
    ButtonDown->hide();
    m_form.SetFlowItemsEnabled(true);
    flow().FlowPageMode = 0;
}

void vTools::DelButton_MouseDown()
{
    // Pressing Delete shows the pressed frame over it; the release deletes the selection.
    ButtonDown->move(DelButton->pos());
    ButtonDown->show();
    ButtonDown->raise();
}

void vTools::DelButton_MouseUp()
{
    m_form.DeleteFlowSelection();
}

// The formatting strip: each change goes to the selected flow label and
// the caption editor; with anything else selected it changes nothing.

void vTools::ShowLabelFormat(const LabelControl &label)
{
    // The flag keeps the toggled and editTextChanged handlers from treating these writes as user
    // changes.
    m_filling = true;
    Fchange->show();
    // The label's Alignment() indexes Option1, so it must be 0, 1 or 2.
    Option1[size_t(label.Alignment())]->setChecked(true);
    FntSize->setEditText(QString::number(qRound(label.font().pointSizeF())));
    sItalic->setChecked(label.font().italic());
    SBold->setChecked(label.font().bold());
    sUnder->setChecked(label.font().underline());
    m_filling = false;
}

void vTools::FntSize_Change()
{
    LabelControl *label = m_form.SelectedFlowLabel();
    // Nothing changes while filling, with no flow label selected, or when the form refuses the
    // change lock.
    if (m_filling || !label || !m_form.LockForFlowChange())
        return;
    const int size = FlowFontSize(FntSize->currentText());
    QFont font = label->font();
    font.setPointSize(size);
    label->setFont(font);
    // The label is resized to its new text size, and the caption editor takes the same point size
    // so the two stay matched.
    label->adjustSize();
    QFont editorFont = m_form.EditLabels->font();
    editorFont.setPointSize(size);
    m_form.EditLabels->setFont(editorFont);
    m_form.FitCaptionEditor();
}

void vTools::Option1_Click(int alignment)
{
    LabelControl *label = m_form.SelectedFlowLabel();
    if (m_filling || !label || !m_form.LockForFlowChange())
        return;
    label->setAlignment(alignment);
    m_form.AlignCaptionEditor(alignment);
}

void vTools::ApplyFontStyle()
{
    LabelControl *label = m_form.SelectedFlowLabel();
    if (m_filling || !label || !m_form.LockForFlowChange())
        return;
    // The same three style flags go to both the label and the caption editor, keeping the two in
    // step.
    for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(m_form.EditLabels)}) {
        QFont font = w->font();
        font.setBold(SBold->isChecked());
        font.setItalic(sItalic->isChecked());
        font.setUnderline(sUnder->isChecked());
        w->setFont(font);
    }
    label->adjustSize();
    m_form.FitCaptionEditor();
}

void vTools::SBold_Click()
{
    ApplyFontStyle();
}

void vTools::sItalic_Click()
{
    ApplyFontStyle();
}

void vTools::sUnder_Click()
{
    ApplyFontStyle();
}

// Swatches are only reached through mouse presses, so unlike the other handlers this one does not
// check m_filling.
void vTools::sColor_Click(int index)
{
    LabelControl *label = m_form.SelectedFlowLabel();
    if (!label || !m_form.LockForFlowChange())
        return;
    label->setForeColor(SwatchColor(index));
}

// The record a selected picture leads to.

void vTools::ShowPictureRef(int recordRef)
{
    m_filling = true;
    GotoR->setText(QString::number(recordRef));
    m_filling = false;
    GotoR->show();
    Label1->show();
}

void vTools::HideReference()
{
    GotoR->hide();
    Label1->hide();
}

void vTools::GotoR_Change()
{
    const FlowItem s = flow().FlowSelection;
    // Only a selected picture with an index of 1 or more has a record reference to change.
    if (m_filling || s.kind != FlowItem::Picture || s.index < 1)
        return;
    const recordstore::RecordStore *store = m_form.recordStore();
    // Without a record store the limit is the largest 32-bit integer.
    const double highest = store ? store->state().RecordCount : std::numeric_limits<qint32>::max();
    double number = LeadingDigits(GotoR->text());
    // A number over the limit is clamped and written back; with 50 records, typing "75" leaves 50
    // in the box. The flag stops that setText from running this handler again.
    if (number > highest) {
        number = highest;
        m_filling = true;
        GotoR->setText(QString::number(qint64(highest)));
        m_filling = false;
    }
    if (!m_form.LockForFlowChange())
        return;
    std::vector<int> &refs = m_form.pageState().FlowItemRecordRef;
    // The number is stored in the page's reference list at the picture's index.
    platform::Put(refs, s.index, int(platform::RoundHalfEven(number)));
}

// Events.

bool vTools::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == GotoR && type == QEvent::KeyPress) {
        // Digits and Backspace only; keys that type nothing pass.
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Returning true swallows the key; digits, Backspace and keys that type no text go
        // through, and Backspace is tested on its own because its text is not empty.
        return !text.isEmpty() && !text[0].isDigit() && key->key() != Qt::Key_Backspace;
    }
    // Each handled press returns true so the stamp, swatch or button does not also process it.
    if (type == QEvent::MouseButtonPress) {
        if (watched == DelButton) {
            DelButton_MouseDown();
            return true;
        }
        for (int i = 0; i < StampCount; ++i)
            if (watched == vChoose[size_t(i)]) {
                vChoose_MouseDown(i);
                return true;
            }
        for (int n = 0; n < SwatchCount; ++n)
            if (watched == sColor[size_t(n)]) {
                sColor_Click(n);
                return true;
            }
    }
    if (type == QEvent::MouseButtonRelease) {
        if (watched == ToolButoon) {
            ToolButoon_MouseUp();
            return true;
        }
        if (watched == DelButton) {
            DelButton_MouseUp();
            return true;
        }
        if (watched == ButtonDown) {
            ButtonDown_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The window never grows taller than its stamps need; the strip and the
// scroll bar take its width, and the stamps are laid out again.
void vTools::resizeEvent(QResizeEvent *event)
{
    // While a resize comes from LayoutStamps or from this handler, only the base handling runs.
    QWidget::resizeEvent(event);
    if (m_inResize)
        return;
    m_inResize = true;
    const int tallest = platform::TwipsToPixelsRounded(ToolsHeight);
    // A zero ToolsHeight sets no cap; otherwise the window is kept no taller than its stamps and
    // scroll bar need.
    if (ToolsHeight > 0 && height() > tallest)
        resize(width(), tallest);
    Shape1->resize(width(), Shape1->height());
    PicScroll->resize(width(), PicScroll->height());
    // Relaying at the current size for the new width also recomputes LastVisibleStamp and
    // ToolsHeight.
    LayoutStamps(flow().FlowGridSize);
    m_inResize = false;
}

} // namespace engine
