// Memo Boxes and their frames.

#include "engine/startup/Sections.h"

namespace engine::sections {

namespace {

// Stores the memo count and sizes the page, lock and tab-order tables and the form's memo tables
// from it. SizeTable makes entries 0 to n, so the one-based index k used by ReadMemoBoxes reaches
// n.
void SizeMemoTables(BuildContext &c, int n)
{
    c.T.MemoCount = n;
    SizeTable(c.T.MemoPage, n);
    SizeTable(c.T.MemoLock, n);
    SizeTable(c.T.MemoTabOrder, n);
    c.F.Memos.sizeTo(n);
}

// Frames by style: below 6 three pixels out on the left, one on the other
// sides; 6 two pixels out; above 6 three pixels out.
QRectF FrameRect(int style, const QRectF &memo)
{
    // px is one screen pixel in twips, so each frame stands a fixed number of pixels outside the
    // memo at any scale. For example, with px 15 and style 6, a memo at (1000, 500) of 2000 by 800
    // gets a frame at (970, 470) of 2060 by 860.
    const double px = PixelTwips();
    if (style < 6)
        return QRectF(memo.left() - 3 * px, memo.top() - px, memo.width() + 4 * px, memo.height() + 2 * px);
    if (style == 6)
        return memo.adjusted(-2 * px, -2 * px, 2 * px, 2 * px);
    return memo.adjusted(-3 * px, -3 * px, 3 * px, 3 * px);
}

} // namespace

void ReadMemoBoxes(BuildContext &c)
{
    const auto &memos = c.def.MemoBoxes;
    const int n = int(memos.size());
    SizeMemoTables(c, n);
    // Memo boxes are one-based: definition entry i - 1 fills index i of every table, and index 0
    // keeps what SizeTable gave it.
    for (int i = 1; i <= n; ++i) {
        const definition::MemoBox &m = memos[size_t(i - 1)];
        const size_t k = size_t(i);
        c.T.MemoPage[k] = m.Page;
        // Memo 1 is already on the form; only later memos are loaded as new Notes instances.
        MemoControl *memo = i == 1 ? c.form.Notes[1] : c.form.Notes.Load(i);
        c.T.MemoLock[k] = m.Lock;
        c.F.Memos.PrintTable[k] = m.Print;
        c.F.Memos.NoSearchTable[k] = m.NoSearch;
        RaiseLastPage(c.F, m.Page);
        memo->MaxLength = m.MaxLength;
        memo->setForeColor(platform::ColorNumber(m.ForeColor));
        SetFont(c, memo, m.FontName, m.FontSize, m.FontBold, m.FontItalic);
        memo->setBackColor(platform::ColorNumber(m.BackColor));
        // The table reads the colour back from the control after setBackColor, and the frame below
        // is filled with that same value.
        c.F.Memos.BackColorTable[k] = memo->BackColor();
        memo->Tag = m.Tag;
        c.T.MemoTabOrder[k] = m.TabOrder;
        PutHelpText(c, c.F.Memos.HelpTextTable, i, memo, m.HelpText);
        const QRectF rect(m.Left, m.Top, m.Width, m.Height);
        SetTwipsRect(memo, rect);
        memo->setBorder(m.BorderStyle, m.Appearance);
        // A frame that is on is stored as -1 and one that is off as 0.
        c.F.Memos.FrameOnTable[k] = m.FrameOn ? -1 : 0;
        if (m.FrameOn) {
            controls::MyFrame *frame = c.form.noteShape.Load(i);
            frame->setBorderStyle(m.FrameStyle);
            frame->setBorderColor(platform::ColorNumber(m.FrameColor));
            SetTwipsRect(frame, FrameRect(m.FrameStyle, rect));
            frame->setFillcolor(memo->BackColor());
            // The frame is shown and raised before the memo is raised at the end of the loop, so
            // the memo lies over its own frame.
            frame->show();
            frame->raise();
        }
        c.form.ConnectMemo(i);
        memo->raise();
    }
}

} // namespace engine::sections
