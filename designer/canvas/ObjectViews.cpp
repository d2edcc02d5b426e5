#include "designer/canvas/ObjectViews.h"

#include "controls/ComboBorder.h"
#include "controls/MyFrame.h"
#include "controls/OptionBox.h"
#include "designer/canvas/CanvasModel.h"
#include "designer/canvas/Gestures.h"
#include "platform/Rounding.h"
#include "platform/WinColor.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace designer {

namespace {

int Whole(double v) { return int(platform::RoundHalfEven(v)); }

QRect RectOf(const Rect &r) { return QRect(Whole(r.Left), Whole(r.Top), Whole(r.Width), Whole(r.Height)); }

QColor ColourOf(Colour c) { return platform::ColorFromNumber(c); }

QFont FontOf(const FontSpec &font)
{
    QFont f(font.Name.isEmpty() ? QStringLiteral("Arial") : font.Name);
    if (font.Size > 0)
        f.setPointSizeF(font.Size);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    return f;
}

void SetColours(QWidget *w, QPalette::ColorRole backRole, Colour back, QPalette::ColorRole foreRole, Colour fore)
{
    QPalette pal = w->palette();
    pal.setColor(backRole, ColourOf(back));
    pal.setColor(foreRole, ColourOf(fore));
    w->setPalette(pal);
}

// Disabled objects let the pointer through to the page under them.
void SetTakesPointer(QWidget *w, bool enabled)
{
    w->setEnabled(enabled);
    w->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

int LastIndex(int count, int highest) { return std::min(count, highest); }

QImage ScriptPicture()
{
    QImage image(51, 35, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 225));
    QPainter p(&image);
    p.setPen(Qt::darkBlue);
    p.drawRect(0, 0, 50, 34);
    p.setFont(QFont(QStringLiteral("Arial"), 7, QFont::Bold));
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("<HTML>"));
    return image;
}

} // namespace

SquareShape::SquareShape(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SquareShape::Apply(const Square &square)
{
    m_square = square;
    update();
}

void SquareShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const Square &s = m_square;
    QRectF r(0, 0, width(), height());
    if (s.Shape == 1 || s.Shape == 3 || s.Shape == 5) {
        const double side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    const double half = std::max(1, s.BorderWidth) / 2.0;
    const QRectF inner = r.adjusted(half, half, -half, -half);
    auto figure = [&](QPainter &painter) {
        if (s.Shape == 2 || s.Shape == 3)
            painter.drawEllipse(inner);
        else if (s.Shape == 4 || s.Shape == 5)
            painter.drawRoundedRect(inner, 15, 15, Qt::RelativeSize);
        else
            painter.drawRect(inner);
    };
    p.setRenderHint(QPainter::Antialiasing, s.Shape >= 2);
    p.setPen(Qt::NoPen);
    if (s.BackStyle == 1) {
        p.setBrush(ColourOf(s.BackColor));
        figure(p);
    }
    static const Qt::BrushStyle fills[] = {Qt::SolidPattern, Qt::NoBrush,     Qt::HorPattern,   Qt::VerPattern,
                                           Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    const Qt::BrushStyle fill = s.FillStyle >= 0 && s.FillStyle < 8 ? fills[s.FillStyle] : Qt::NoBrush;
    static const Qt::PenStyle borders[] = {Qt::NoPen,          Qt::SolidLine,         Qt::DashLine, Qt::DotLine,
                                           Qt::DashDotLine,    Qt::DashDotDotLine,    Qt::SolidLine};
    const Qt::PenStyle border = s.BorderStyle >= 0 && s.BorderStyle < 7 ? borders[s.BorderStyle] : Qt::SolidLine;
    p.setBrush(fill == Qt::NoBrush ? QBrush() : QBrush(ColourOf(s.FillColor), fill));
    p.setPen(border == Qt::NoPen ? QPen(Qt::NoPen) : QPen(ColourOf(s.BorderColor), std::max(1, s.BorderWidth), border));
    figure(p);
}

ObjectViews::ObjectViews(Design &design, QWidget *page, QWidget *bottomStrip)
    : m_design(design), m_page(page), m_bottom(bottomStrip), m_scriptPicture(ScriptPicture()),
      m_cover(new QWidget(page))
{
    m_cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cover->setFocusPolicy(Qt::NoFocus);
    m_cover->hide();
}

void ObjectViews::RepaintPageWhole()
{
    if (!m_page->isVisible())
        return;
    m_cover->setGeometry(m_page->rect());
    m_cover->show();
    m_cover->hide();
}

ObjectViews::~ObjectViews() = default;

template <typename W>
void ObjectViews::Fit(std::vector<QPointer<W>> &widgets, int count, const std::function<W *(int)> &make, int kind)
{
    const std::size_t wanted = std::size_t(std::max(count, -1) + 1);
    for (std::size_t i = wanted; i < widgets.size(); ++i)
        delete widgets[i].data();
    if (widgets.size() > wanted)
        widgets.resize(wanted);
    for (std::size_t i = 0; i < wanted; ++i) {
        if (i >= widgets.size())
            widgets.emplace_back();
        if (!widgets[i]) {
            W *w = make(int(i));
            w->setMouseTracking(true);
            w->hide();
            widgets[i] = w;
            if (Made && kind != 0)
                Made(kind, int(i), w);
        }
    }
}

void ObjectViews::Rebuild()
{
    const Design &d = m_design;
    QWidget *page = m_page;
    RepaintPageWhole();
    // Creation order is stacking order: squares lowest, then pictures, the
    // boxes over their frames, check boxes, buttons, labels and scripts.
    Fit<SquareShape>(m_squares, LastIndex(d.BOXes.ObjectCount, d.BOXes.HighestIndex()),
                     [page](int) { return new SquareShape(page); }, 0);
    Fit<QLabel>(m_pictures, LastIndex(d.Pixbox.ObjectCount, d.Pixbox.HighestIndex()),
                [page](int) { return new QLabel(page); }, KindPicture);
    Fit<controls::MyFrame>(m_fieldFrames, LastIndex(d.nameing.ObjectCount, d.nameing.HighestIndex()),
                           [page](int) { return new controls::MyFrame(page); }, 0);
    Fit<QLineEdit>(m_fields, LastIndex(d.nameing.ObjectCount, d.nameing.HighestIndex()), [page](int) {
        auto *e = new QLineEdit(page);
        e->setFrame(false);
        return e;
    }, KindField);
    Fit<controls::MyFrame>(m_comboFrames, LastIndex(d.cbedit.ObjectCount, d.cbedit.HighestIndex()),
                           [page](int) { return new controls::MyFrame(page); }, 0);
    Fit<controls::ComboBorder>(m_combos, LastIndex(d.cbedit.ObjectCount, d.cbedit.HighestIndex()),
                               [page](int) { return new controls::ComboBorder(page); }, KindCombo);
    Fit<controls::MyFrame>(m_memoFrames, LastIndex(std::max(d.notes.ObjectCount, DocumentBoxMemo), d.notes.HighestIndex()),
                           [page](int) { return new controls::MyFrame(page); }, 0);
    Fit<QPlainTextEdit>(m_memos, LastIndex(std::max(d.notes.ObjectCount, DocumentBoxMemo), d.notes.HighestIndex()),
                        [page](int) {
                            auto *e = new QPlainTextEdit(page);
                            e->setFrameShape(QFrame::NoFrame);
                            return e;
                        },
                        KindMemo);
    Fit<controls::OptionBox>(m_checks, LastIndex(d.Checkbox.ObjectCount, d.Checkbox.HighestIndex()),
                             [page](int) { return new controls::OptionBox(page); }, KindCheck);
    Fit<QPushButton>(m_buttons, LastIndex(d.Command1.ObjectCount, d.Command1.HighestIndex()), [page](int) {
        auto *b = new QPushButton(page);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::ClickFocus);
        return b;
    }, KindButton);
    QWidget *bottom = m_bottom;
    Fit<QLabel>(m_labels, LastIndex(std::max(d.Title.ObjectCount, RecordNumberLabel), d.Title.HighestIndex()),
                [page, bottom](int i) {
                    auto *l = new QLabel(i == HelpBarLabel ? bottom : page);
                    l->setTextFormat(Qt::PlainText);
                    return l;
                },
                KindLabel);
    Fit<QWidget>(m_handles, LastIndex(d.BOXes.ObjectCount, d.BOXes.HighestIndex()),
                 [page](int) { return new QWidget(page); }, KindSquare);
    Fit<QLabel>(m_scripts, LastIndex(d.DivBox.ObjectCount, d.DivBox.HighestIndex()), [page](int) {
        auto *l = new QLabel(page);
        l->setScaledContents(true);
        return l;
    }, KindScript);

    for (std::size_t i = 0; i < m_fields.size(); ++i)
        ApplyField(int(i));
    for (std::size_t i = 0; i < m_memos.size(); ++i)
        ApplyMemo(int(i));
    for (std::size_t i = 0; i < m_combos.size(); ++i)
        ApplyCombo(int(i));
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
        ApplyPicture(int(i));
    for (std::size_t i = 0; i < m_checks.size(); ++i)
        ApplyCheck(int(i));
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        ApplyLabel(int(i));
    for (std::size_t i = 0; i < m_squares.size(); ++i)
        ApplySquare(int(i));
    for (std::size_t i = 0; i < m_scripts.size(); ++i)
        ApplyScript(int(i));
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        ApplyButton(int(i));
    m_page->update();
}

void ObjectViews::Refresh(int kind, int i)
{
    switch (kind) {
    case KindField: ApplyField(i); break;
    case KindMemo: ApplyMemo(i); break;
    case KindCombo: ApplyCombo(i); break;
    case KindPicture: ApplyPicture(i); break;
    case KindCheck: ApplyCheck(i); break;
    case KindLabel: ApplyLabel(i); break;
    case KindLine: m_page->update(); break;
    case KindSquare: ApplySquare(i); break;
    case KindScript: ApplyScript(i); break;
    case KindButton: ApplyButton(i); break;
    default: break;
    }
}

void ObjectViews::ApplyVisibility()
{
    const Design &d = m_design;
    RepaintPageWhole();
    for (std::size_t i = 0; i < m_squares.size(); ++i) {
        m_squares[i]->setVisible(d.BOXes[int(i)].Visible);
        m_handles[i]->setVisible(d.BOXes[int(i)].Visible);
    }
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
        m_pictures[i]->setVisible(d.Pixbox[int(i)].Visible);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const FieldBox &f = d.nameing[int(i)];
        m_fields[i]->setVisible(f.Visible);
        m_fieldFrames[i]->setVisible(FrameShows(f.Visible, f.Frame));
    }
    for (std::size_t i = 0; i < m_combos.size(); ++i) {
        const ComboBox &c = d.cbedit[int(i)];
        m_combos[i]->setVisible(c.Visible);
        m_comboFrames[i]->setVisible(FrameShows(c.Visible, c.Frame));
    }
    for (std::size_t i = 0; i < m_memos.size(); ++i) {
        const MemoBox &m = d.notes[int(i)];
        m_memos[i]->setVisible(m.Visible);
        if (i < m_memoFrames.size())
            m_memoFrames[i]->setVisible(FrameShows(m.Visible, m.Frame));
    }
    for (std::size_t i = 0; i < m_checks.size(); ++i)
        m_checks[i]->setVisible(d.Checkbox[int(i)].Visible);
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setVisible(d.Command1[int(i)].Visible);
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setVisible(d.Title[int(i)].Visible);
    for (std::size_t i = 0; i < m_scripts.size(); ++i)
        m_scripts[i]->setVisible(d.DivBox[int(i)].Visible);
    m_page->update();
}

void ObjectViews::ApplyHandleStates()
{
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
        SetTakesPointer(m_pictures[i], m_design.Pixbox[int(i)].Enabled);
    for (std::size_t i = 0; i < m_handles.size(); ++i)
        SetTakesPointer(m_handles[i], m_design.BOXes[int(i)].HandleEnabled);
}

QWidget *ObjectViews::Widget(int kind, int i) const
{
    auto at = [i](const auto &v) -> QWidget * {
        return i >= 0 && std::size_t(i) < v.size() ? v[std::size_t(i)].data() : nullptr;
    };
    switch (kind) {
    case KindField: return at(m_fields);
    case KindMemo: return at(m_memos);
    case KindCombo: return at(m_combos);
    case KindPicture: return at(m_pictures);
    case KindCheck: return at(m_checks);
    case KindLabel: return at(m_labels);
    case KindSquare: return at(m_squares);
    case KindScript: return at(m_scripts);
    case KindButton: return at(m_buttons);
    default: return nullptr;
    }
}

controls::MyFrame *ObjectViews::Frame(int kind, int i) const
{
    auto at = [i](const auto &v) -> controls::MyFrame * {
        return i >= 0 && std::size_t(i) < v.size() ? v[std::size_t(i)].data() : nullptr;
    };
    switch (kind) {
    case KindField: return at(m_fieldFrames);
    case KindMemo: return at(m_memoFrames);
    case KindCombo: return at(m_comboFrames);
    default: return nullptr;
    }
}

QWidget *ObjectViews::Handle(int i) const
{
    return i >= 0 && std::size_t(i) < m_handles.size() ? m_handles[std::size_t(i)].data() : nullptr;
}

namespace {

void ApplyFrame(controls::MyFrame *frame, const BoxFrame &f, bool boxVisible)
{
    frame->setGeometry(RectOf(f.Place));
    frame->setBorderColor(f.BorderColor);
    frame->setFillcolor(f.Fillcolor);
    frame->setBorderStyle(f.BorderStyle);
    frame->setVisible(FrameShows(boxVisible, f));
}

} // namespace

void ObjectViews::ApplyField(int i)
{
    const FieldBox &f = m_design.nameing[i];
    QLineEdit *e = m_fields[std::size_t(i)];
    ApplyFrame(m_fieldFrames[std::size_t(i)], f.Frame, f.Visible);
    e->setGeometry(RectOf(f.Place));
    e->setFrame(f.BorderStyle != 0);
    e->setMaxLength(FieldTextLimit(f));
    if (e->text() != f.Text)
        e->setText(f.Text);
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    e->setAlignment((f.Alignment >= 0 && f.Alignment < 3 ? aligns[f.Alignment] : Qt::AlignLeft) | Qt::AlignVCenter);
    e->setToolTip(f.ToolTipText);
    e->setFont(FontOf(f.Font));
    SetColours(e, QPalette::Base, f.BackColor, QPalette::Text, f.ForeColor);
    e->setEnabled(f.Enabled);
    e->setVisible(f.Visible);
}

void ObjectViews::ApplyMemo(int i)
{
    const MemoBox &m = m_design.notes[i];
    QPlainTextEdit *e = m_memos[std::size_t(i)];
    if (std::size_t(i) < m_memoFrames.size())
        ApplyFrame(m_memoFrames[std::size_t(i)], m.Frame, m.Visible);
    e->setGeometry(RectOf(m.Place));
    e->setFrameShape(m.BorderStyle != 0 ? QFrame::Box : QFrame::NoFrame);
    e->setVerticalScrollBarPolicy(m.ScrollBars & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(m.ScrollBars & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setLineWrapMode(m.ScrollBars & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    e->setToolTip(m.ToolTipText);
    e->setFont(FontOf(m.Font));
    SetColours(e, QPalette::Base, m.BackColor, QPalette::Text, m.ForeColor);
    e->setEnabled(m.Enabled);
    e->setVisible(m.Visible);
}

void ObjectViews::ApplyComboLook(controls::ComboBorder &box, const FontSpec &font, int border)
{
    box.setBoxFont({font.Name.isEmpty() ? QStringLiteral("Arial") : font.Name, font.Bold, font.Italic, font.Underline,
                    font.Size});
    box.setFontCharSet(qint16(font.CharSet));
    box.setBorder(qint16(border));
}

void ObjectViews::ApplyCombo(int i)
{
    const ComboBox &c = m_design.cbedit[i];
    controls::ComboBorder *b = m_combos[std::size_t(i)];
    ApplyFrame(m_comboFrames[std::size_t(i)], c.Frame, c.Visible);
    ApplyComboLook(*b, c.Font, c.Border);
    b->setForeColor(c.ForeColor);
    b->setBackColor(c.BackColor);
    b->setMaxLength(qint16(c.MaxLength));
    b->setTextCase(qint16(c.TextCase));
    b->Clear();
    for (const QString &item : c.Items)
        b->AddItem(item);
    b->setText(c.Text);
    b->setToolTip(c.ToolTipText);
    b->move(Whole(c.Place.Left), Whole(c.Place.Top));
    b->resize(Whole(c.Place.Width), b->height());
    b->setEnabled(c.Enabled);
    b->setEnabled2(c.Enabled2);
    b->setVisible(c.Visible);
}

QImage ObjectViews::PictureFor(const Picture &p)
{
    const QString &path = p.Stretch ? m_design.DefaultFieldImagePath : p.PicturePath;
    if (!path.isEmpty()) {
        QImage image(path);
        if (!image.isNull())
            return image;
    }
    return p.Stretch ? QImage() : m_placeholder;
}

void ObjectViews::ApplyPicture(int i)
{
    const Picture &p = m_design.Pixbox[i];
    QLabel *l = m_pictures[std::size_t(i)];
    l->setGeometry(RectOf(p.Place));
    l->setFrameShape(p.BorderStyle != 0 ? QFrame::Box : QFrame::NoFrame);
    l->setFrameShadow(p.Appearance != 0 ? QFrame::Sunken : QFrame::Plain);
    l->setScaledContents(true);
    l->setPixmap(QPixmap::fromImage(PictureFor(p)));
    l->setToolTip(p.ToolTipText);
    SetTakesPointer(l, p.Enabled);
    l->setVisible(p.Visible);
}

void ObjectViews::ApplyCheck(int i)
{
    const CheckBox &c = m_design.Checkbox[i];
    controls::OptionBox *b = m_checks[std::size_t(i)];
    b->setTip(c.Tip);
    b->setTag(c.Tag);
    // A new control shows no check box until its look is set.
    if (b->Appearance() != quint8(c.Appearance) || (c.Appearance < 2 && b->Check1()->isHidden()))
        b->setAppearance(quint8(c.Appearance));
    b->setValue(quint8(c.Value));
    b->move(Whole(c.Place.Left), Whole(c.Place.Top));
    b->setEnabled(c.Enabled);
    b->setVisible(c.Visible);
}

void ObjectViews::ApplyLabel(int i)
{
    Label &t = m_design.Title[i];
    QLabel *l = m_labels[std::size_t(i)];
    l->setText(t.Caption);
    l->setFont(FontOf(t.Font));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, ColourOf(i != 0 && i == m_hoverLabel ? HoverColour(t.ForeColor) : t.ForeColor));
    l->setPalette(pal);
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    l->setAlignment(t.Alignment >= 0 && t.Alignment < 3 ? aligns[t.Alignment] : Qt::AlignLeft);
    l->setToolTip(t.ToolTipText);
    l->adjustSize();
    l->move(Whole(t.Place.Left), Whole(t.Place.Top));
    t.Place.Width = float(l->width());
    t.Place.Height = float(l->height());
    l->setEnabled(t.Enabled);
    l->setVisible(t.Visible);
}

void ObjectViews::ApplySquare(int i)
{
    const Square &s = m_design.BOXes[i];
    m_squares[std::size_t(i)]->Apply(s);
    m_squares[std::size_t(i)]->setGeometry(RectOf(s.Place));
    m_squares[std::size_t(i)]->setVisible(s.Visible);
    QWidget *h = m_handles[std::size_t(i)];
    h->setGeometry(RectOf(s.Place));
    SetTakesPointer(h, s.HandleEnabled);
    h->setVisible(s.Visible);
}

void ObjectViews::ApplyScript(int i)
{
    const Script &s = m_design.DivBox[i];
    QLabel *l = m_scripts[std::size_t(i)];
    l->setGeometry(RectOf(s.Place));
    if (l->pixmap().isNull())
        l->setPixmap(QPixmap::fromImage(m_scriptPicture));
    l->setToolTip(s.ToolTipText);
    l->setEnabled(s.Enabled);
    l->setVisible(s.Visible);
}

void ObjectViews::SetButtonPicture(int i, const QImage &picture)
{
    if (i < 0 || std::size_t(i) >= m_buttons.size())
        return;
    QIcon icon;
    if (!picture.isNull()) {
        const QPixmap pixmap = QPixmap::fromImage(picture);
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            for (const QIcon::State state : {QIcon::Off, QIcon::On})
                icon.addPixmap(pixmap, mode, state);
    }
    m_buttons[std::size_t(i)]->setIcon(icon);
    if (!picture.isNull())
        m_buttons[std::size_t(i)]->setIconSize(picture.size());
}

void ObjectViews::ApplyButton(int i)
{
    const Button &b = m_design.Command1[i];
    QPushButton *w = m_buttons[std::size_t(i)];
    w->setGeometry(RectOf(b.Place));
    w->setText(b.Caption);
    w->setToolTip(b.ToolTipText);
    w->setFont(FontOf(b.Font));
    SetColours(w, QPalette::Button, b.BackColor, QPalette::ButtonText, b.ForeColor);
    w->setChecked(b.Value != 0);
    w->setEnabled(b.Enabled);
    w->setVisible(b.Visible);
}

} // namespace designer
