// The calendar of date fields: placed under the field, primed with its
// date, and its date taken back into the field.

#include "engine/recordpage/Form2.h"

#include "engine/recordpage/Clc.h"
#include "engine/recordpage/Form2Entry.h"
#include "formula/FieldEntry.h"
#include "platform/DateSerial.h"
#include "platform/FieldTypes.h"
#include "platform/TableAccess.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"

namespace engine {

namespace {

using platform::At;

using platform::IsDateType;

// The calendar of the date fields as their drop-down buttons open and shut
// it: shown without blocking, owned by the main window.
class FieldCalendar : public controls::DropDownCalendar {
public:
    explicit FieldCalendar(Form2 &form) : m_form(form) {}

    void ShowCalendar() override
    {
        Clc *calendar = m_form.calendar();
        calendar->show();
        calendar->raise();
    }

    void HideCalendar() override
    {
        if (m_form.calendarLoaded())
            m_form.calendar()->hide();
    }

private:
    Form2 &m_form;
};

} // namespace

void Form2::ConnectCalendarButton(int index)
{
    controls::DownButton *down = DownB.at(index);
    if (!down)
        return;
    if (!m_fieldCalendar)
        m_fieldCalendar = std::make_unique<FieldCalendar>(*this);
    down->setCalendar(m_fieldCalendar.get());
    connect(
        down, &controls::DownButton::MouseDown, this,
        [this, index](qint16 &, qint16 &, float &, float &) { DownB_MouseDown(index); }, Qt::DirectConnection);
}

void Form2::DownB_MouseDown(int i)
{
    F.FocusIndex = i;
    TextBoxControl *box = Nameing.at(i);
    controls::DownButton *down = DownB.at(i);
    if (!box || !down)
        return;
    Clc *picker = calendar();
    WireCalendar(picker);
    const QPoint below = box->mapToGlobal(QPoint(0, box->height()));
    picker->move(down->mapToGlobal(QPoint(0, 0)).x(), below.y());
    const QDate date = platform::DateFromSerial(At(P.FieldDateValue, i));
    picker->TheDate(box->text().isEmpty() || !date.isValid() ? QDate::currentDate() : date);
}

void Form2::WireCalendar(Clc *picker)
{
    if (m_wiredCalendar == picker)
        return;
    m_wiredCalendar = picker;
    connect(picker, &Clc::dateChanged, this, &Form2::SetTheDate);
    connect(picker, &Clc::dayPicked, this, [this, picker] {
        if (controls::DownButton *down = DownB.at(F.FocusIndex))
            down->Refresh();
        if (TextBoxControl *box = Nameing.at(F.FocusIndex)) {
            // A box that kept the focus hears of no return from the calendar.
            const bool hadFocus = focusWidget() == box;
            activateWindow();
            box->setFocus();
            if (hadFocus)
                F.CalendarReturn = 0;
        }
        picker->deleteLater(); // the calendar unloads itself
    });
    connect(picker, &Clc::unloaded, this, [this] {
        if (controls::DownButton *down = DownB.at(F.FocusIndex))
            down->Refresh();
    });
}

// The calendar's date goes into the field with the field's day offset, once.
void Form2::SetTheDate()
{
    const int i = F.FocusIndex;
    TextBoxControl *box = Nameing.at(i);
    if (!box || !m_wiredCalendar)
        return;
    entry::LockShownRecord(*this);
    const std::optional<double> value =
        formula::AddDays(platform::ToDateSerial(m_wiredCalendar->GetTheDate()), At(T.FieldDayOffset, i));
    if (!value || !platform::InTable(P.FieldDateValue, i))
        return;
    P.FieldDateValue[size_t(i)] = *value;
    const int type = At(T.FieldType, i);
    if (IsDateType(type))
        box->setText(formula::DateFieldText(type, *value));
    entry::RunFormulas(*this);
    F.CalendarReturn = 1;
    if (m_entryKind == 1 && m_entryIndex == i) {
        // The box being typed into now holds the calendar's date as entered.
        F.FocusText = box->text();
        F.FocusDateValue = *value;
    }
}

void Form2::CloseCalendar()
{
    if (!calendarLoaded())
        return;
    for (int k = 1; k <= DownB.UBound(); ++k)
        if (controls::DownButton *down = DownB.at(k); down && down->IsOpen())
            down->Refresh();
    unloadCalendar();
}

} // namespace engine
