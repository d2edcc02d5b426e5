// Showing one page of the record page, and the clock.

#include "engine/recordpage/Form2.h"

#include "engine/recordpage/Clc.h"
#include "platform/DateSerial.h"
#include "platform/FieldTypes.h"
#include "platform/Format.h"
#include "platform/TableAccess.h"
#include "recordstore/AppTables.h"
#include "recordstore/FieldText.h"
#include "recordstore/PageState.h"

#include <QDateTime>

namespace engine {

namespace {

// An object stands on a page when its entry equals that page or the all-pages marker. An index the
// table does not hold counts as not on the page.
bool OnPage(const std::vector<int> &pages, int i, int page)
{
    if (!platform::InTable(pages, i))
        return false;
    return pages[size_t(i)] == page || pages[size_t(i)] == recordstore::AllPages;
}

// A missing control at that index is skipped.
template <typename T> void ShowIf(const platform::ControlArray<T> &array, int i, bool shown)
{
    if (T *control = array.at(i))
        control->setVisible(shown);
}

using platform::IsDateType;

} // namespace

void Form2::PGE_Click(int page)
{
    // Only pages 0 to 4 are taken, matching the five entries of PageBackColor; anything else
    // changes nothing.
    if (page < 0 || page > 4)
        return;
    P.PageShown = page;
    const platform::ColorNumber back = F.PageBackColor[size_t(page)];
    ApplyBackColor(Client, back);
    Picture1->setBackColor(back);
    Shape1->hide();
    // Every tab is first reset to plain, disabled and button face, and only then is the chosen tab
    // marked, so the reset cannot undo its look.
    for (auto *tab : Pge) {
        tab->setBackColor(platform::SystemColor(platform::ButtonFaceColor));
        tab->setEnabled(false);
        tab->setFontBold(false);
    }
    controls::TabButton *shown = Pge[size_t(page)];
    shown->setFontBold(true);
    shown->setEnabled(true);
    shown->setBackColor(platform::SystemColor(platform::HighlightTextColor));
    shown->raise();
    // Clears the help text under the pointer.
    Title[1]->setCaption(QString());

    for (int i = 0; i <= F.SquareCount; ++i)
        ShowIf(BOXes, i, OnPage(F.SquarePage, i, page));
    for (int i = 0; i <= F.LineCount; ++i)
        ShowIf(LineXY, i, OnPage(F.LinePage, i, page));
    for (int i = 0; i <= T.PictureCount; ++i)
        ShowIf(Pixbox, i, OnPage(T.PicturePage, i, page));
    for (int i = 1; i <= T.FieldCount; ++i) {
        const bool shownHere = OnPage(T.FieldPage, i, page);
        ShowIf(Nameing, i, shownHere);
        // A field's shape is toggled only when its drawn frame is on (-1).
        if (F.Fields.FrameOnTable[size_t(i)] == -1)
            ShowIf(FieldShape, i, shownHere);
        // The calendar drop button exists only for date fields while the calendar is on.
        if (IsDateType(T.FieldType[size_t(i)]) && F.CalendarOn == 1)
            ShowIf(DownB, i, shownHere);
    }
    for (int i = 1; i <= T.ComboCount; ++i) {
        const bool shownHere = OnPage(T.ComboPage, i, page);
        ShowIf(Cb, i, shownHere);
        // Off the page the frame is hidden. On it, the frame shows only with a border style above
        // 0, so a borderless frame stays hidden.
        if (controls::MyFrame *frame = ComboShape.at(i)) {
            if (!shownHere)
                frame->hide();
            else if (frame->BorderStyle() > 0)
                frame->show();
        }
    }
    for (int i = 1; i <= T.MemoCount; ++i) {
        const bool shownHere = OnPage(T.MemoPage, i, page);
        ShowIf(Notes, i, shownHere);
        if (F.Memos.FrameOnTable[size_t(i)] == -1)
            ShowIf(noteShape, i, shownHere);
    }
    for (int i = 0; i <= T.CheckCount; ++i)
        ShowIf(CheckBox, i, OnPage(T.CheckPage, i, page));
    // Labels start at 2, leaving label 1, the help text, alone.
    for (int i = 2; i <= T.LabelCount; ++i)
        ShowIf(Title, i, OnPage(T.LabelPage, i, page));
    // Flow items match the page exactly, with no all-pages marker, and stop at the end of their
    // page table.
    for (int i = 1; i <= P.FlowLabelCount && size_t(i) < P.FlowLabelPage.size(); ++i)
        ShowIf(VFieldsLabs, i, P.FlowLabelPage[size_t(i)] == page);
    for (int i = 1; i <= P.FlowPictureCount && size_t(i) < P.FlowPicturePage.size(); ++i)
        ShowIf(VFieldsPics, i, P.FlowPicturePage[size_t(i)] == page);
    for (int i = 0; i <= T.ButtonCount; ++i)
        ShowIf(Command1, i, OnPage(F.ButtonPage, i, page));
}

// The date label shows the text prepared at the tick before, so it runs a
// second behind the clock (and is empty after the first tick).
void Form2::Timer2_Timer()
{
    const double serial = platform::ToDateSerial(F.now());
    if (LabelControl *date = Title.at(3))
        date->setCaption(F.DateText);
    if (LabelControl *clock = Title.at(2))
        clock->setCaption(platform::FormatDate(serial, QStringLiteral("h:mmam/pm")));
    F.DateText = recordstore::DateStampText(serial, F.DateObjectStyle, F.DateText);
}

// The page is never shown, nor printed or exported, with an empty clock or
// date: the text the first tick would show a second late is made now.
void Form2::StartClock()
{
    F.DateText = recordstore::DateStampText(platform::ToDateSerial(F.now()), F.DateObjectStyle, F.DateText);
    // With DateText filled, this tick sets both labels at once and then prepares the text again.
    Timer2_Timer();
}

// The stopwatch writes its seconds into the focused Field Box.
void Form2::Timer1_Timer()
{
    // Nothing happens without a box at the focus index, a focus index of at least 1, or a started
    // stopwatch.
    TextBoxControl *box = Nameing.at(F.FocusIndex);
    if (!box || F.FocusIndex < 1 || !F.StopwatchStart.isValid())
        return;
    // Elapsed milliseconds over 1000: 3500 ms becomes 3.5 seconds, written with two places.
    box->setText(platform::FixedNumber(F.StopwatchStart.elapsed() / 1000.0, 2));
}

} // namespace engine
