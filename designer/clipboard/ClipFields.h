#pragma once

#include "designer/clipboard/DesignClip.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace designer::clipboard::detail {

// Writing a record: the fields joined by ",". Numbers use "." whatever the
// locale, so that a fraction never adds a field.
class RecordWriter {
public:
    explicit RecordWriter(const char *kindWord);
    RecordWriter &number(double value);
    RecordWriter &whole(qint64 value);
    RecordWriter &colour(quint32 value); // signed 32-bit decimal
    RecordWriter &flag(bool value);      // "True" / "False"
    RecordWriter &text(const QString &value); // escaped
    // Ends the line; trailingComma for the combo box's record.
    QString line(bool trailingComma = false) const;

private:
    QStringList m_fields;
};

// Reading a record: each field converts on its own, and a field that is
// missing or does not convert answers nothing, so its step is skipped.
class RecordFields {
public:
    explicit RecordFields(QStringList parts) : m_parts(std::move(parts)) {}
    int size() const { return int(m_parts.size()); }

    std::optional<double> number(int k) const;
    // A place on the page plus the paste's offset, as a Single.
    std::optional<float> coordinate(int k, double offset) const;
    // A width or height: not negative.
    std::optional<float> size(int k) const;
    // A font size in points: above 0.
    std::optional<float> fontSize(int k) const;
    // A whole number in [low, high], halves to the even neighbour.
    std::optional<qint32> whole(int k, qint32 low, qint32 high) const;
    std::optional<qint32> byte(int k) const { return whole(k, 0, 255); }
    std::optional<qint32> int16(int k) const { return whole(k, -32768, 32767); }
    std::optional<quint32> colour(int k) const;
    std::optional<bool> flag(int k) const;
    // The field unescaped.
    std::optional<QString> text(int k) const;
    // A font name: not empty.
    std::optional<QString> fontName(int k) const;
    // A date-time value: the fixed ISO form, else the regional one.
    std::optional<double> dateTime(int k) const;

private:
    const QString *raw(int k) const { return k >= 0 && k < m_parts.size() ? &m_parts[k] : nullptr; }
    QStringList m_parts;
};

// A date-time value in the fixed form the clip writes: the date alone
// ("2026-12-13") when the time of day is midnight, the time alone
// ("08:30:00") when the day count is 0, otherwise both joined by "T".
QString DateTimeText(double serial);

// The running paste, as each kind's reader gets it.
struct PasteRun {
    Design &design;
    DesignerState &state;
    const PasteHooks &hooks;
    PasteOutcome &outcome;
    double dx = 0; // added to every x
    double dy = 0; // added to every y
    bool group = false;
    // The limit messages already shown in this paste.
    QSet<int> limitsShown;

    // Appends a control to the selection.
    void append(GroupArray array, int i) { state.SelectionGroup.push_back({array, i}); }
    // Shows a language text once per paste.
    void showOnce(int text);
};

// The readers, one per kind. Each makes one object at the kind's next
// index, or refuses the record at the kind's limit. PasteField answers
// false when the field boxes' limit ends the paste.
bool PasteField(PasteRun &run, const RecordFields &f);
void PasteMemo(PasteRun &run, const RecordFields &f);
void PasteCombo(PasteRun &run, const RecordFields &f);
void PastePicture(PasteRun &run, const RecordFields &f);
void PasteCheck(PasteRun &run, const RecordFields &f);
void PasteLabel(PasteRun &run, const RecordFields &f);
void PasteLine(PasteRun &run, const RecordFields &f);
void PasteSquare(PasteRun &run, const RecordFields &f);
void PasteButton(PasteRun &run, const RecordFields &f);
void PasteScript(PasteRun &run, const RecordFields &f);

} // namespace designer::clipboard::detail
