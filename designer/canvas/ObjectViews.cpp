/*
 * Builds and keeps the Qt widgets that show a design's objects on a canvas split into page panes.
 * Each kind of object has its own vector of widgets. Rebuild sizes these vectors with Fit, fills
 * each widget from its design record through the Apply methods, and places it in a pane with
 * Settle. A widget moved to a new pane is queued in m_moved until Restack puts it back in creation
 * order using m_made; StackLineLayers then places each page's line layer. m_palettes is set only
 * while Rebuild applies objects, so widgets of one parent, class and colour pair can share a
 * palette. ApplyLabel writes the measured caption size back into the design.
 */
#include "designer/canvas/ObjectViews.h"

#include "controls/ComboBorder.h"
#include "controls/MyFrame.h"
#include "controls/OptionBox.h"
#include "designer/canvas/CanvasModel.h"
#include "designer/canvas/Gestures.h"
#include "designer/canvas/PageSurface.h"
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
#include <array>
#include <map>
#include <unordered_set>

namespace designer {

namespace {

int Whole(double v) { return int(platform::RoundHalfEven(v)); }

// Each of the four values is rounded on its own, so the right edge is not always the rounded sum
// of Left and Width.
QRect RectOf(const Rect &r) { return QRect(Whole(r.Left), Whole(r.Top), Whole(r.Width), Whole(r.Height)); }

QColor ColourOf(Colour c) { return platform::ColorFromNumber(c); }

// An empty name falls back to Arial, and a size of zero or less keeps QFont's default point size.
QFont FontOf(const FontSetting &font)
{
    QFont f(font.Name.isEmpty() ? QStringLiteral("Arial") : font.Name);
    if (font.Size > 0)
        f.setPointSizeF(font.Size);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    return f;
}

// A tip is sent to the widget as an event: only a new one is set.
void SetTip(QWidget *w, const QString &tip)
{
    if (w->toolTip() != tip)
        w->setToolTip(tip);
}

// Disabled objects let the pointer through to the page under them.
void SetTakesPointer(QWidget *w, bool enabled)
{
    w->setEnabled(enabled);
    w->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

// Fit builds one widget more than this result. For example, a count of 3 with a highest index of 5
// gives 3, so four widgets are built for indices 0 to 3.
int LastIndex(int count, int highest) { return std::min(count, highest); }

// Built once in the constructor and reused by every script view: a 51 by 35 pale yellow picture
// with a dark blue border around its edge and bold text centred in it.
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

void ObjectViews::SetColours(QWidget *w, bool enabled, QPalette::ColorRole roleA, const QColor &a,
                             QPalette::ColorRole roleB, const QColor &b)
{
    // An enabled widget paints with the active and inactive colours alone:
    // where they are the wanted ones already, its palette stays as it is.
    const QPalette &now = w->palette();
    const auto shows = [&now](QPalette::ColorRole role, const QColor &c) {
        return now.color(QPalette::Active, role) == c && now.color(QPalette::Inactive, role) == c;
    };
    if (enabled && shows(roleA, a) && shows(roleB, b))
        return;
    const auto made = [&] {
        QPalette pal = w->palette();
        pal.setColor(roleA, a);
        pal.setColor(roleB, b);
        return pal;
    };
    // Outside Rebuild there is no cache, so each widget gets its own changed copy of its palette.
    if (!m_palettes) {
        w->setPalette(made());
        return;
    }
    // The first widget with a given key builds the palette from its own palette. Later widgets
    // with that key take the same palette, including whatever other roles the first one had.
    const auto [shared, fresh] =
        m_palettes->try_emplace(PaletteKey{w->parentWidget(), w->metaObject(), roleA, a.rgba(), roleB, b.rgba()});
    if (fresh)
        shared->second = made();
    w->setPalette(shared->second);
}

// Only the last setting is kept. A run of objects with the same font reuses one QFont, and the
// returned reference changes at the next call with a different setting.
const QFont &ObjectViews::FontFor(const FontSetting &setting)
{
    if (!m_lastFont || setting != m_lastFont->first)
        m_lastFont.emplace(setting, FontOf(setting));
    return m_lastFont->second;
}

QSize ObjectViews::CaptionSize(const QLabel &label)
{
    // What the label's own size hint comes to for a plain-text caption with
    // no frame, margin, indent or wrapping, measured once rather than three
    // times and with no style polish first: the text's bounding box laid
    // out in 2000 pixels, centring left out. An empty caption takes a
    // character's room.
    const QFontMetrics metrics = label.fontMetrics();
    if (label.text().isEmpty())
        return QSize(metrics.averageCharWidth(), metrics.lineSpacing());
    // The centring bits are removed so that only left, right, top or bottom alignment affects the
    // measure; tab expansion is added.
    const int flags = int(label.alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextExpandTabs;
    return metrics.boundingRect(0, 0, 2000, 2000, flags, label.text()).size();
}

SquareShape::SquareShape(QWidget *parent) : QWidget(parent)
{
    // The shape takes no pointer, so clicks reach its handle or the page beneath it.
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
    // Shapes 1, 3 and 5 draw in the largest square centred in the widget. For example, a 100 by 60
    // widget draws in a 60 by 60 square spanning x from 20 to 80.
    if (s.Shape == 1 || s.Shape == 3 || s.Shape == 5) {
        const double side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    // The outline is inset by half the border width so that the stroke stays inside the widget,
    // and a width of zero or less counts as 1. For example, a border of 4 insets the shape by 2.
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
    // Shapes 2 and above are antialiased.
    p.setRenderHint(QPainter::Antialiasing, s.Shape >= 2);
    p.setPen(Qt::NoPen);
    // The background is painted in a first pass only when BackStyle is 1. The fill pattern and
    // border are then drawn over it in a second pass.
    if (s.BackStyle == 1) {
        p.setBrush(ColourOf(s.BackColor));
        figure(p);
    }
    static const Qt::BrushStyle fills[] = {Qt::SolidPattern, Qt::NoBrush,     Qt::HorPattern,   Qt::VerPattern,
                                           Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // A FillStyle outside 0 to 7 gives no fill, and so does index 1. A BorderStyle outside 0 to 6
    // gives a solid line, and index 0 gives no pen.
    const Qt::BrushStyle fill = s.FillStyle >= 0 && s.FillStyle < 8 ? fills[s.FillStyle] : Qt::NoBrush;
    static const Qt::PenStyle borders[] = {Qt::NoPen,          Qt::SolidLine,         Qt::DashLine, Qt::DotLine,
                                           Qt::DashDotLine,    Qt::DashDotDotLine,    Qt::SolidLine};
    const Qt::PenStyle border = s.BorderStyle >= 0 && s.BorderStyle < 7 ? borders[s.BorderStyle] : Qt::SolidLine;
    p.setBrush(fill == Qt::NoBrush ? QBrush() : QBrush(ColourOf(s.FillColor), fill));
    p.setPen(border == Qt::NoPen ? QPen(Qt::NoPen) : QPen(ColourOf(s.BorderColor), std::max(1, s.BorderWidth), border));
    figure(p);
}

ObjectViews::ObjectViews(Design &design, PageSurface *page, QWidget *bottomStrip)
    : m_design(design), m_page(page), m_bottom(bottomStrip), m_scriptPicture(ScriptPicture()),
      m_cover(new QWidget(page))
{
    // The cover stays hidden and takes neither pointer nor focus; RepaintPageWhole only flashes
    // it.
    m_cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cover->setFocusPolicy(Qt::NoFocus);
    m_cover->hide();
}

void ObjectViews::RepaintPageWhole()
{
    // Showing and at once hiding a child the size of the page makes Qt repaint the area it
    // covered. Nothing is done while the page is not visible.
    if (!m_page->isVisible())
        return;
    m_cover->setGeometry(m_page->rect());
    m_cover->show();
    m_cover->hide();
}

ObjectViews::~ObjectViews() = default;

template <typename W>
void ObjectViews::Fit(std::vector<QPointer<W>> &widgets, int count, const std::function<W *(QWidget *)> &make, int kind,
                      const std::function<int(int)> &home, Stack stack)
{
    // Any count of -1 or less yields no widgets, and a count of n yields n + 1.
    const std::size_t wanted = std::size_t(std::max(count, -1) + 1);
    // Widgets past the wanted number are deleted. A slot whose widget was already deleted holds
    // null, and deleting null does nothing.
    for (std::size_t i = wanted; i < widgets.size(); ++i)
        delete widgets[i].data();
    if (widgets.size() > wanted)
        widgets.resize(wanted);
    for (std::size_t i = 0; i < wanted; ++i) {
        if (i >= widgets.size())
            widgets.emplace_back();
        if (!widgets[i]) {
            // Made in a pane not shown, a widget shows with its pane, as a
            // plain window's widgets do with theirs; in the shown pane it
            // waits hidden for its object to be applied.
            W *w = make(PaneFor(home(int(i))));
            // Mouse tracking lets pointer moves reach the widget even when no button is pressed.
            w->setMouseTracking(true);
            widgets[i] = w;
            // Only widgets stacked on top are recorded in m_made; Restack relies on their creation
            // order.
            if (stack == Stack::Top)
                m_made.emplace_back(w);
            // Frames and squares pass kind 0, so they are not reported through Made. Handles pass
            // KindSquare.
            if (Made && kind != 0)
                Made(kind, int(i), w);
        }
    }
}

// Returns -1 when the object follows the shown page. Indices below FirstShownByPage(kind) always
// return -1. Others return their Tables.Page, or -1 when that page is outside 0 to PageCount - 1.
template <typename T> int ObjectViews::HomeOf(const KindTable<T> &table, int kind, int i) const
{
    if (i < FirstShownByPage(kind))
        return -1;
    const int entry = table[i].Tables.Page;
    return entry >= 0 && entry < PageCount ? entry : -1;
}

// A home of -1 maps to the pane of the page now shown.
QWidget *ObjectViews::PaneFor(int home) const { return m_page->Pane(home >= 0 ? home : m_shownPage); }

void ObjectViews::Settle(QWidget *w, int home, bool shown, bool onPage, Stack stack)
{
    // An object with a page always goes to that page's pane. An object without a page moves to the
    // shown pane only while it is shown; otherwise it stays where it is.
    QWidget *pane = home >= 0 || shown ? PaneFor(home) : w->parentWidget();
    if (w->parentWidget() != pane) {
        w->setParent(pane);
        // A bottom widget goes under its new siblings straight away. The others wait in m_moved
        // for Restack.
        if (stack == Stack::Bottom)
            w->lower();
        else
            m_moved.push_back(w);
    }
    // A widget on another page uses onPage instead of shown, so it can be marked visible and then
    // appear when its pane is shown.
    const bool visible = home < 0 || home == m_shownPage ? shown : onPage;
    // Show is called only on a hidden widget, so repeated settling does not show it again.
    if (!visible)
        w->hide();
    else if (w->isHidden())
        PageSurface::ShowWithPage(w);
}

void ObjectViews::Restack()
{
    if (m_moved.empty())
        return;
    // m_moved is cleared at this point, so a second call does nothing until more widgets move.
    const std::unordered_set<QWidget *> moved(m_moved.begin(), m_moved.end());
    m_moved.clear();
    // From the last made back: each moved widget goes under the nearest
    // widget made after it in its pane.
    std::array<QWidget *, PageCount> above{};
    // above[p] holds the last widget seen in pane p, which is the nearest one made after the
    // current widget. A moved widget with nothing made after it stays on top, where setParent left
    // it.
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) {
        QWidget *w = it->data();
        if (!w)
            continue;
        for (int p = 0; p < PageCount; ++p) {
            // Widgets outside the page panes, such as the help bar label in the bottom strip, are
            // skipped.
            if (w->parentWidget() != m_page->Pane(p))
                continue;
            if (above[std::size_t(p)] && moved.contains(w))
                w->stackUnder(above[std::size_t(p)]);
            above[std::size_t(p)] = w;
            break;
        }
    }
}

void ObjectViews::SettleFrame(controls::MyFrame *frame, int home, bool boxVisible, const BoxFrame &f)
{
    // The frame shows when FrameShows passes for the box's visibility. Its on-page flag is
    // FrameShows as if the box were visible.
    Settle(frame, home, FrameShows(boxVisible, f), FrameShows(true, f));
}

void ObjectViews::Rebuild(int page)
{
    Design &d = m_design;
    // A page number outside the range is clamped to the nearest valid page.
    m_shownPage = std::clamp(page, 0, PageCount - 1);
    RepaintPageWhole();
    // Builds the home lookup for each kind; any other kind falls back to the button table.
    const auto homes = [this, &d](int kind) -> std::function<int(int)> {
        switch (kind) {
        case KindField: return [this, &d](int i) { return HomeOf(d.nameing, KindField, i); };
        case KindMemo: return [this, &d](int i) { return HomeOf(d.notes, KindMemo, i); };
        case KindCombo: return [this, &d](int i) { return HomeOf(d.cbedit, KindCombo, i); };
        case KindPicture: return [this, &d](int i) { return HomeOf(d.Pixbox, KindPicture, i); };
        case KindCheck: return [this, &d](int i) { return HomeOf(d.Checkbox, KindCheck, i); };
        case KindLabel: return [this, &d](int i) { return HomeOf(d.Title, KindLabel, i); };
        case KindSquare: return [this, &d](int i) { return HomeOf(d.BOXes, KindSquare, i); };
        case KindScript: return [this, &d](int i) { return HomeOf(d.DivBox, KindScript, i); };
        default: return [this, &d](int i) { return HomeOf(d.Command1, KindButton, i); };
        }
    };
    // Creation order is stacking order: squares lowest, then pictures, the
    // boxes over their frames, check boxes, buttons, labels and scripts.
    Fit<SquareShape>(m_squares, LastIndex(d.BOXes.ObjectCount, d.BOXes.HighestIndex()),
                     [](QWidget *pane) { return new SquareShape(pane); }, 0, homes(KindSquare), Stack::Bottom);
    Fit<QLabel>(m_pictures, LastIndex(d.Pixbox.ObjectCount, d.Pixbox.HighestIndex()),
                [](QWidget *pane) { return new QLabel(pane); }, KindPicture, homes(KindPicture), Stack::Bottom);
    Fit<controls::MyFrame>(m_fieldFrames, LastIndex(d.nameing.ObjectCount, d.nameing.HighestIndex()),
                           [](QWidget *pane) { return new controls::MyFrame(pane); }, 0, homes(KindField));
    Fit<QLineEdit>(m_fields, LastIndex(d.nameing.ObjectCount, d.nameing.HighestIndex()), [](QWidget *pane) {
        auto *e = new QLineEdit(pane);
        e->setFrame(false);
        return e;
    }, KindField, homes(KindField));
    Fit<controls::MyFrame>(m_comboFrames, LastIndex(d.cbedit.ObjectCount, d.cbedit.HighestIndex()),
                           [](QWidget *pane) { return new controls::MyFrame(pane); }, 0, homes(KindCombo));
    Fit<controls::ComboBorder>(m_combos, LastIndex(d.cbedit.ObjectCount, d.cbedit.HighestIndex()),
                               [](QWidget *pane) { return new controls::ComboBorder(pane); }, KindCombo,
                               homes(KindCombo));
    // At least the DocumentBoxMemo memo is built even when ObjectCount is lower, but never past
    // HighestIndex.
    Fit<controls::MyFrame>(m_memoFrames, LastIndex(std::max(d.notes.ObjectCount, DocumentBoxMemo), d.notes.HighestIndex()),
                           [](QWidget *pane) { return new controls::MyFrame(pane); }, 0, homes(KindMemo));
    Fit<QPlainTextEdit>(m_memos, LastIndex(std::max(d.notes.ObjectCount, DocumentBoxMemo), d.notes.HighestIndex()),
                        [](QWidget *pane) {
                            auto *e = new QPlainTextEdit(pane);
                            e->setFrameShape(QFrame::NoFrame);
                            return e;
                        },
                        KindMemo, homes(KindMemo));
    Fit<controls::OptionBox>(m_checks, LastIndex(d.Checkbox.ObjectCount, d.Checkbox.HighestIndex()),
                             [](QWidget *pane) { return new controls::OptionBox(pane); }, KindCheck, homes(KindCheck));
    Fit<QPushButton>(m_buttons, LastIndex(d.Command1.ObjectCount, d.Command1.HighestIndex()), [](QWidget *pane) {
        auto *b = new QPushButton(pane);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::ClickFocus);
        return b;
    }, KindButton, homes(KindButton));
    // The help bar label stands in the bottom strip.
    Fit<QLabel>(m_labels, LastIndex(std::max(d.Title.ObjectCount, RecordNumberLabel), d.Title.HighestIndex()),
                [](QWidget *pane) {
                    auto *l = new QLabel(pane);
                    l->setTextFormat(Qt::PlainText);
                    return l;
                },
                KindLabel, homes(KindLabel));
    // Fit made this label in a pane, so it is moved into the bottom strip. SettleLabel never
    // settles it, so it stays there.
    if (m_labels.size() > std::size_t(HelpBarLabel) && m_labels[HelpBarLabel]->parentWidget() != m_bottom)
        m_labels[HelpBarLabel]->setParent(m_bottom);
    // Handles are made last but with Stack::Bottom, so they are not recorded in m_made.
    Fit<QWidget>(m_handles, LastIndex(d.BOXes.ObjectCount, d.BOXes.HighestIndex()),
                 [](QWidget *pane) { return new QWidget(pane); }, KindSquare, homes(KindSquare), Stack::Bottom);
    Fit<QLabel>(m_scripts, LastIndex(d.DivBox.ObjectCount, d.DivBox.HighestIndex()), [](QWidget *pane) {
        auto *l = new QLabel(pane);
        l->setScaledContents(true);
        return l;
    }, KindScript, homes(KindScript));

    // The map lives only while the Apply loops run. m_palettes is reset to null before the map
    // goes out of scope, so a later Refresh never uses it.
    std::map<PaletteKey, QPalette> palettes;
    m_palettes = &palettes;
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
    m_palettes = nullptr;
    // Drops entries for widgets that Fit deleted, so m_made does not grow across rebuilds.
    std::erase_if(m_made, [](const QPointer<QWidget> &w) { return w.isNull(); });
    // Restack runs after the Apply calls, because their Settle calls may have moved widgets into
    // new panes.
    Restack();
    m_page->ShowPane(m_shownPage);
    // The line layers are placed last, after Restack, so they see the final stacking order.
    StackLineLayers();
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
    // Lines have no widget of their own; only the page is repainted.
    case KindLine: m_page->update(); break;
    case KindSquare:
        ApplySquare(i);
        // Applying a square can change its stacking, and the line layers are placed relative to
        // the squares.
        StackLineLayers();
        break;
    case KindScript: ApplyScript(i); break;
    case KindButton: ApplyButton(i); break;
    default: break;
    }
    // Covers any pane change made by the Apply call's Settle.
    Restack();
}

void ObjectViews::ShowPage(int page)
{
    const Design &d = m_design;
    m_shownPage = std::clamp(page, 0, PageCount - 1);
    // Pictures and squares that come along from another page go under the
    // page's objects: squares lowest, each under its handle.
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
        Settle(m_pictures[i], HomeOf(d.Pixbox, KindPicture, int(i)), d.Pixbox[int(i)].Visible, true, Stack::Bottom);
    // When both the handle and the square change panes, the handle is lowered first and then the
    // square, so the square ends under its handle.
    for (std::size_t i = 0; i < m_squares.size(); ++i) {
        const int home = HomeOf(d.BOXes, KindSquare, int(i));
        Settle(m_handles[i], home, d.BOXes[int(i)].Visible, true, Stack::Bottom);
        Settle(m_squares[i], home, d.BOXes[int(i)].Visible, true, Stack::Bottom);
    }
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const FieldBox &f = d.nameing[int(i)];
        const int home = HomeOf(d.nameing, KindField, int(i));
        SettleFrame(m_fieldFrames[i], home, f.Visible, f.Frame);
        Settle(m_fields[i], home, f.Visible, true);
    }
    for (std::size_t i = 0; i < m_combos.size(); ++i) {
        const ComboBox &c = d.cbedit[int(i)];
        const int home = HomeOf(d.cbedit, KindCombo, int(i));
        SettleFrame(m_comboFrames[i], home, c.Visible, c.Frame);
        Settle(m_combos[i], home, c.Visible, true);
    }
    for (std::size_t i = 0; i < m_memos.size(); ++i) {
        const MemoBox &m = d.notes[int(i)];
        const int home = HomeOf(d.notes, KindMemo, int(i));
        if (i < m_memoFrames.size())
            SettleFrame(m_memoFrames[i], home, m.Visible, m.Frame);
        Settle(m_memos[i], home, m.Visible, true);
    }
    for (std::size_t i = 0; i < m_checks.size(); ++i)
        Settle(m_checks[i], HomeOf(d.Checkbox, KindCheck, int(i)), d.Checkbox[int(i)].Visible, true);
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        Settle(m_buttons[i], HomeOf(d.Command1, KindButton, int(i)), d.Command1[int(i)].Visible, true);
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        SettleLabel(int(i));
    for (std::size_t i = 0; i < m_scripts.size(); ++i)
        Settle(m_scripts[i], HomeOf(d.DivBox, KindScript, int(i)), d.DivBox[int(i)].Visible, true);
    Restack();
    m_page->ShowPane(m_shownPage);
    StackLineLayers();
    m_page->update();
}

void ObjectViews::SettleLabel(int i)
{
    const Label &t = m_design.Title[i];
    QLabel *l = m_labels[std::size_t(i)];
    // The help bar label stays in the bottom strip; only its visibility follows the design.
    if (i == HelpBarLabel)
        l->setVisible(t.Visible);
    else
        Settle(l, HomeOf(m_design.Title, KindLabel, i), t.Visible, true);
}

// Only pictures and square handles are updated here. A disabled one lets clicks through to the
// page.
void ObjectViews::ApplyHandleStates()
{
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
        SetTakesPointer(m_pictures[i], m_design.Pixbox[int(i)].Enabled);
    for (std::size_t i = 0; i < m_handles.size(); ++i)
        SetTakesPointer(m_handles[i], m_design.BOXes[int(i)].HandleEnabled);
}

QWidget *ObjectViews::Widget(int kind, int i) const
{
    // An index out of range or a deleted widget gives null. Lines and unknown kinds also give
    // null.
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
    // Only fields, memos and combo boxes have frames; other kinds give null.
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

void ApplyFrame(controls::MyFrame *frame, const BoxFrame &f)
{
    // The frame takes its geometry from its own Place, separate from the box's Place.
    frame->setGeometry(RectOf(f.Place));
    frame->setBorderColor(f.BorderColor);
    frame->setFillcolor(f.Fillcolor);
    frame->setBorderStyle(f.BorderStyle);
}

} // namespace

void ObjectViews::ApplyField(int i)
{
    const FieldBox &f = m_design.nameing[i];
    QLineEdit *e = m_fields[std::size_t(i)];
    const int home = HomeOf(m_design.nameing, KindField, i);
    // The frame is applied and settled before the box itself.
    ApplyFrame(m_fieldFrames[std::size_t(i)], f.Frame);
    SettleFrame(m_fieldFrames[std::size_t(i)], home, f.Visible, f.Frame);
    e->setGeometry(RectOf(f.Place));
    e->setFrame(f.BorderStyle != 0);
    // A new limit lays the text out again.
    if (e->maxLength() != FieldTextLimit(f))
        e->setMaxLength(FieldTextLimit(f));
    // Text is set only when it differs, because setText also resets the cursor and the undo
    // history.
    if (e->text() != f.Text)
        e->setText(f.Text);
    // Alignment 0 is left, 1 is right and 2 is centred; any other value is left. The text is
    // always centred vertically.
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    e->setAlignment((f.Alignment >= 0 && f.Alignment < 3 ? aligns[f.Alignment] : Qt::AlignLeft) | Qt::AlignVCenter);
    SetTip(e, f.ToolTipText);
    e->setFont(FontFor(f.Font));
    // Colours are set before enabling, because SetColours skips its work only for an enabled
    // widget whose palette already matches.
    SetColours(e, f.Enabled, QPalette::Base, ColourOf(f.BackColor), QPalette::Text, ColourOf(f.ForeColor));
    e->setEnabled(f.Enabled);
    Settle(e, home, f.Visible, true);
}

void ObjectViews::ApplyMemo(int i)
{
    const MemoBox &m = m_design.notes[i];
    QPlainTextEdit *e = m_memos[std::size_t(i)];
    const int home = HomeOf(m_design.notes, KindMemo, i);
    if (std::size_t(i) < m_memoFrames.size()) {
        ApplyFrame(m_memoFrames[std::size_t(i)], m.Frame);
        SettleFrame(m_memoFrames[std::size_t(i)], home, m.Visible, m.Frame);
    }
    e->setGeometry(RectOf(m.Place));
    e->setFrameShape(m.BorderStyle != 0 ? QFrame::Box : QFrame::NoFrame);
    // Bit value 2 turns on the vertical bar. Bit value 1 turns on the horizontal bar and stops
    // wrapping. For example, 3 gives both bars and no wrap; 2 gives a vertical bar with wrapping
    // at the widget's width.
    e->setVerticalScrollBarPolicy(m.ScrollBars & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(m.ScrollBars & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setLineWrapMode(m.ScrollBars & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    SetTip(e, m.ToolTipText);
    e->setFont(FontFor(m.Font));
    SetColours(e, m.Enabled, QPalette::Base, ColourOf(m.BackColor), QPalette::Text, ColourOf(m.ForeColor));
    e->setEnabled(m.Enabled);
    Settle(e, home, m.Visible, true);
}

void ObjectViews::ApplyComboLook(controls::ComboBorder &box, const FontSetting &font, int border)
{
    // Falls back to Arial like FontOf, but passes the size on as it is, even when it is zero.
    box.setBoxFont({font.Name.isEmpty() ? QStringLiteral("Arial") : font.Name, font.Bold, font.Italic, font.Underline,
                    font.Size});
    box.setFontCharSet(qint16(font.CharSet));
    box.setBorder(qint16(border));
}

void ObjectViews::ApplyCombo(int i)
{
    const ComboBox &c = m_design.cbedit[i];
    controls::ComboBorder *b = m_combos[std::size_t(i)];
    const int home = HomeOf(m_design.cbedit, KindCombo, i);
    ApplyFrame(m_comboFrames[std::size_t(i)], c.Frame);
    SettleFrame(m_comboFrames[std::size_t(i)], home, c.Visible, c.Frame);
    ApplyComboLook(*b, c.Font, c.Border);
    b->setForeColor(c.ForeColor);
    b->setBackColor(c.BackColor);
    b->setMaxLength(qint16(c.MaxLength));
    b->setTextCase(qint16(c.TextCase));
    // Items are cleared and added again on each apply. The text is set after them.
    b->Clear();
    for (const QString &item : c.Items)
        b->AddItem(item);
    b->setText(c.Text);
    SetTip(b, c.ToolTipText);
    // Only the position and width come from Place; the control keeps its own height.
    b->move(Whole(c.Place.Left), Whole(c.Place.Top));
    b->resize(Whole(c.Place.Width), b->height());
    b->setEnabled(c.Enabled);
    b->setEnabled2(c.Enabled2);
    Settle(b, home, c.Visible, true);
}

QImage ObjectViews::PictureFor(const Picture &p)
{
    // Stretched pictures use the design's default image path and show nothing if it fails to load.
    // Others use their own path and fall back to m_placeholder. The image is read from disk on
    // each call.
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
    SetTip(l, p.ToolTipText);
    SetTakesPointer(l, p.Enabled);
    Settle(l, HomeOf(m_design.Pixbox, KindPicture, i), p.Visible, true, Stack::Bottom);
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
    // Only the position comes from Place; the control keeps its own size.
    b->move(Whole(c.Place.Left), Whole(c.Place.Top));
    b->setEnabled(c.Enabled);
    Settle(b, HomeOf(m_design.Checkbox, KindCheck, i), c.Visible, true);
}

void ObjectViews::ApplyLabel(int i)
{
    Label &t = m_design.Title[i];
    QLabel *l = m_labels[std::size_t(i)];
    l->setText(t.Caption);
    l->setFont(FontFor(t.Font));
    // Label 0 never takes the hover colour.
    const QColor fore = ColourOf(i != 0 && i == m_hoverLabel ? HoverColour(t.ForeColor) : t.ForeColor);
    // The same colour is given for both roles, so only WindowText changes.
    SetColours(l, t.Enabled, QPalette::WindowText, fore, QPalette::WindowText, fore);
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    l->setAlignment(t.Alignment >= 0 && t.Alignment < 3 ? aligns[t.Alignment] : Qt::AlignLeft);
    SetTip(l, t.ToolTipText);
    // Text, font and alignment must be set first, because CaptionSize measures them.
    l->resize(CaptionSize(*l));
    l->move(Whole(t.Place.Left), Whole(t.Place.Top));
    // The design's size follows the measured caption, so the stored Width and Height change with
    // each apply.
    t.Place.Width = float(l->width());
    t.Place.Height = float(l->height());
    l->setEnabled(t.Enabled);
    SettleLabel(i);
}

void ObjectViews::ApplySquare(int i)
{
    const Square &s = m_design.BOXes[i];
    const int home = HomeOf(m_design.BOXes, KindSquare, i);
    m_squares[std::size_t(i)]->Apply(s);
    m_squares[std::size_t(i)]->setGeometry(RectOf(s.Place));
    QWidget *h = m_handles[std::size_t(i)];
    // The handle covers the same rectangle as the square.
    h->setGeometry(RectOf(s.Place));
    SetTakesPointer(h, s.HandleEnabled);
    // The handle is settled before the square, so a square moved to another pane ends under its
    // handle.
    Settle(h, home, s.Visible, true, Stack::Bottom);
    Settle(m_squares[std::size_t(i)], home, s.Visible, true, Stack::Bottom);
}

void ObjectViews::StackLineLayers()
{
    // The handles draw nothing and the layer takes no pointer: where they
    // stand does not matter.
    std::unordered_set<const QObject *> squares;
    for (const QPointer<SquareShape> &square : m_squares)
        squares.insert(square.data());
    for (int p = 0; p < PageCount; ++p) {
        QWidget *layer = m_page->LineLayer(p);
        // Children stand in their stacking order, the lowest first.
        const QObjectList &children = m_page->Pane(p)->children();
        QWidget *above = nullptr;
        bool overSquare = false;
        // Walks from the top child down. above ends as the lowest widget over the topmost square.
        // For example, with children [square, layer, picture, field], the walk sets above to field
        // and then picture, skips the layer and stops at the square, so the layer goes just under
        // the picture, directly over the square.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (squares.contains(*it)) {
                overSquare = true;
                break;
            }
            if (*it != layer && (*it)->isWidgetType())
                above = static_cast<QWidget *>(*it);
        }
        // A pane with no square gets its layer at the bottom. When the topmost child is a square,
        // the layer is raised over everything.
        if (!overSquare)
            layer->lower();
        else if (above)
            layer->stackUnder(above);
        else
            layer->raise();
    }
}

void ObjectViews::ApplyScript(int i)
{
    const Script &s = m_design.DivBox[i];
    QLabel *l = m_scripts[std::size_t(i)];
    l->setGeometry(RectOf(s.Place));
    // The picture is set only once. Scaled contents, set when the label is made, stretch it to
    // Place.
    if (l->pixmap().isNull())
        l->setPixmap(QPixmap::fromImage(m_scriptPicture));
    SetTip(l, s.ToolTipText);
    l->setEnabled(s.Enabled);
    Settle(l, HomeOf(m_design.DivBox, KindScript, i), s.Visible, true);
}

void ObjectViews::SetButtonPicture(int i, const QImage &picture)
{
    // An index out of range is ignored.
    if (i < 0 || std::size_t(i) >= m_buttons.size())
        return;
    QIcon icon;
    if (!picture.isNull()) {
        const QPixmap pixmap = QPixmap::fromImage(picture);
        // The same pixmap is added for every mode and state, so the button shows it unchanged when
        // disabled, active or checked.
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            for (const QIcon::State state : {QIcon::Off, QIcon::On})
                icon.addPixmap(pixmap, mode, state);
    }
    m_buttons[std::size_t(i)]->setIcon(icon);
    // A null picture clears the icon but leaves the icon size as it was.
    if (!picture.isNull())
        m_buttons[std::size_t(i)]->setIconSize(picture.size());
}

void ObjectViews::ApplyButton(int i)
{
    const Button &b = m_design.Command1[i];
    QPushButton *w = m_buttons[std::size_t(i)];
    w->setGeometry(RectOf(b.Place));
    w->setText(b.Caption);
    SetTip(w, b.ToolTipText);
    w->setFont(FontFor(b.Font));
    SetColours(w, b.Enabled, QPalette::Button, ColourOf(b.BackColor), QPalette::ButtonText, ColourOf(b.ForeColor));
    // Buttons are made checkable, so a nonzero Value shows them pressed.
    w->setChecked(b.Value != 0);
    w->setEnabled(b.Enabled);
    Settle(w, HomeOf(m_design.Command1, KindButton, i), b.Visible, true);
}

} // namespace designer
