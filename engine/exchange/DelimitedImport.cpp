#include "engine/exchange/DelimitedImport.h"

#include "engine/exchange/ImportValues.h"
#include "engine/pdfmail/JpegPicture.h"
#include "platform/Codec.h"
#include "platform/DateFormat.h"
#include "platform/FieldTypes.h"
#include "platform/Files.h"
#include "platform/LocaleDateForms.h"
#include "platform/NumberFormat.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"
#include "platform/Units.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"
#include "recordstore/RecordStore.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr qint64 BlockBytes = 1 << 20;
constexpr char Quote = '"';

// Where each heading's objects are: indices per kind.
struct Column {
    std::vector<int> pictures, fields, checks, combos, memos;
};

std::vector<int> Matching(const std::vector<QString> &names, const QString &heading)
{
    std::vector<int> out;
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].isEmpty() && names[i] == heading)
            out.push_back(int(i));
    return out;
}

// The values changed to fit that the closing message names one by one.
constexpr size_t NamedNotes = 12;

// A day as the closing words name it, with the month's name, so that it
// reads one way only ("3 April 1975").
QString NamedDay(double serial)
{
    return platform::FormatDate(serial, QStringLiteral("d mmmm yyyy"));
}

// Each CR LF as LF, in place.
QString Newlines(QString text)
{
    const qsizetype first = text.indexOf(u'\r');
    if (first < 0)
        return text;
    QChar *const data = text.data();
    const qsizetype size = text.size();
    qsizetype out = first;
    for (qsizetype k = first; k < size; ++k)
        if (!(data[k] == u'\r' && k + 1 < size && data[k + 1] == u'\n'))
            data[out++] = data[k];
    text.truncate(out);
    return text;
}

class RowImporter {
public:
    RowImporter(DelimitedImportTarget &t, QString folder, platform::ImportDecoder &decoder, ImportOutcome &outcome)
        : t(t), m_folder(std::move(folder)), m_decoder(decoder), m_outcome(outcome)
    {
    }

    void columns(const QStringList &headings)
    {
        const std::vector<QString> pictures = [&] {
            std::vector<QString> names;
            for (const QString &name : t.Objects.PictureNames)
                names.push_back(name.toUpper());
            return names;
        }();
        std::vector<QString> fields = UniqueNames(t.Objects.FieldTags, 1);
        // An "N/A" box holds the user's own value, kept in the settings
        // file and not in the records: no import changes it.
        for (size_t i = 0; i < fields.size(); ++i)
            if (platform::At(t.T.FieldNA, int(i)) != 0)
                fields[i].clear();
        const std::vector<QString> checks = UniqueNames(t.Objects.CheckTags, 0);
        const std::vector<QString> combos = UniqueNames(t.Objects.ComboTags, 1);
        const std::vector<QString> memos = UniqueNames(t.Objects.MemoTags, 1);
        m_headings = headings;
        for (const QString &heading : headings)
            m_columns.push_back({Matching(pictures, heading), Matching(fields, heading), Matching(checks, heading),
                                 Matching(combos, heading), Matching(memos, heading)});
    }

    int columnCount() const { return int(m_columns.size()); }

    // Whether any heading names an object that its values would go into.
    bool namesAnObject() const
    {
        return std::any_of(m_columns.begin(), m_columns.end(), [](const Column &c) {
            return !c.pictures.empty() || !c.fields.empty() || !c.checks.empty() || !c.combos.empty() ||
                   !c.memos.empty();
        });
    }

    // The row about to be filled: its number from 1 and the line it begins on.
    void beginRow(qint64 row, qint64 line)
    {
        m_row = row;
        m_line = line;
    }

    // Field boxes the store emptied because the record could not hold
    // their values.
    void emptied(const std::vector<int> &fields)
    {
        for (int i : fields) {
            const QString tag = platform::At(t.Objects.FieldTags, i).toUpper();
            const qsizetype column = m_headings.indexOf(tag);
            note(column, column >= 0 ? valueAt(column) : QString(), ValueChange::TooLarge, QString(), tag);
        }
    }

    void fill(const std::vector<QByteArray> &values)
    {
        m_values = &values;
        const size_t n = std::min(values.size(), m_columns.size());
        for (size_t k = 0; k < n; ++k) {
            const Column &c = m_columns[k];
            if (c.pictures.empty() && c.fields.empty() && c.checks.empty() && c.combos.empty() && c.memos.empty())
                continue; // a column no object takes
            const QString v = WithoutFormulaGuard(m_decoder.text(values[k]));
            for (int i : c.pictures)
                picture(int(k), i, v);
            for (int i : c.fields)
                field(int(k), i, v);
            for (int i : c.checks) {
                const ImportedCheck check = CheckForBox(v, t.Page.checkAppearance(i));
                if (check.change != ValueChange::None)
                    note(int(k), v, check.change, check.value ? QString::number(*check.value) : QString());
                if (check.value) {
                    t.P.ValueLoadGuard = 1;
                    t.Page.setCheckValue(i, *check.value);
                    t.P.ValueLoadGuard = 0;
                }
            }
            for (int i : c.combos)
                setCut(int(k), v, t.Page.comboMaxLength(i), [&](const QString &text) { t.Page.setComboText(i, text); });
            for (int i : c.memos)
                setCut(int(k), Newlines(v), t.Page.memoMaxLength(i),
                       [&](const QString &text) { t.Page.setMemoText(i, text); });
        }
    }

    // After the rows: the doubtful numbers read before the file showed its
    // numbers written the other way round are told.
    void finish()
    {
        if (!m_otherForm)
            return;
        m_outcome.doubtful = m_doubtful;
        m_outcome.doubtfulNotes = std::move(m_doubtfulNotes);
    }

private:
    void field(int column, int i, const QString &v)
    {
        const int type = platform::At(t.T.FieldType, i);
        if (platform::IsNumberType(type)) {
            // A file writes its numbers one way: once one number shows the
            // other way round, numbers either way reads are read so too.
            ImportedNumber number = NumberForField(v, type, t.T.DecimalSeparator, m_otherForm);
            if (number.form == platform::NumberForm::Other)
                m_otherForm = true;
            if (number.change == ValueChange::NoNumberForm) {
                note(column, v, number.change, QString());
                return; // the box is left as the bad value found it
            }
            if (number.change != ValueChange::None)
                note(column, v, number.change, number.text);
            else if (number.form == platform::NumberForm::Either)
                doubt(column, v, number.text, type);
            t.Page.setFieldText(i, std::move(number.text));
        } else if (platform::IsDateType(type)) {
            // A cell that names no date leaves the box as the new record
            // gave it.
            const ImportedDay day = DateForField(v);
            if (day.serial) {
                platform::Put(t.P.FieldDateValue, i, *day.serial);
                t.Page.setFieldText(i, DateFieldText(*day.serial));
                if (day.change != ValueChange::None)
                    NoteDate(m_outcome, noteAt(column, v), day);
            } else if (!QStringView(v).trimmed().isEmpty()) {
                note(column, v, ValueChange::NotADate, QString());
            }
        } else {
            setCut(column, v, t.Page.fieldMaxLength(i), [&](const QString &text) { t.Page.setFieldText(i, text); });
        }
    }

    // Gives set the text, cut to width where it has one; a text that fits
    // is handed on as it is, without a copy.
    template <typename Set> void setCut(int column, const QString &text, int width, Set set)
    {
        if (width > 0 && text.size() > width) {
            note(column, text, ValueChange::Cut, QString::number(width));
            set(text.left(width));
        } else {
            set(text);
        }
    }

    QString valueAt(qsizetype k) const
    {
        return m_values && size_t(k) < m_values->size() ? m_decoder.text((*m_values)[size_t(k)]) : QString();
    }

    // A note on the value of the row being filled, in column or, where no
    // heading names it, under name.
    ImportNote noteAt(qsizetype column, const QString &value, const QString &name = QString()) const
    {
        ImportNote n;
        n.row = m_row;
        n.line = m_line;
        n.column = column >= 0 && column < m_headings.size() ? m_headings[column] : name;
        n.value = value;
        return n;
    }

    void note(qsizetype column, const QString &value, ValueChange change, const QString &taken,
              const QString &name = QString())
    {
        ImportNote n = noteAt(column, value, name);
        n.change = change;
        n.taken = taken;
        NoteChange(m_outcome, std::move(n));
    }

    // A number either way reads, read the locale's way: kept with what the
    // other way would have read, in case the file turns out to write its
    // numbers so.
    void doubt(qsizetype column, const QString &value, const QString &taken, int type)
    {
        ++m_doubtful;
        if (m_doubtfulNotes.size() >= NamedNotes)
            return;
        const QString other = NumberForField(value, type, t.T.DecimalSeparator, true).text;
        ImportNote n = noteAt(column, value);
        n.taken = taken;
        n.other = other;
        m_doubtfulNotes.push_back(std::move(n));
    }

    // A picture field takes a picture file named beside the imported file,
    // sized to the box as Insert Picture sizes it (its proportions kept)
    // and stored as the data set's next picture; any other value leaves it
    // without a file name, and a value that names a file which is not
    // brought in is named in the closing words. A name with a folder is
    // not read: a file of rows may come from anyone, and its rows must not
    // bring the user's other pictures into a data set others see.
    void picture(int column, int i, const QString &v)
    {
        if (platform::At(t.T.PictureStretched, i) != 1)
            return;
        platform::Put(t.P.PictureFile, i, QString());
        const QString name = v.trimmed();
        if (name.isEmpty())
            return;
        if (!platform::IsBareFileName(name)) {
            skipped(column, v, PictureSkip::WithFolder);
            return;
        }
        // Read once, without following a link put in the file's place
        // after it was checked.
        std::optional<QByteArray> bytes = platform::ReadFileInFolder(m_folder, name);
        if (!bytes) {
            const bool linked = platform::IsLinkedFile(platform::FileInFolder(m_folder, name));
            skipped(column, v, linked ? PictureSkip::Linked : PictureSkip::NotThere);
            return;
        }
        QBuffer buffer(&*bytes);
        QImageReader reader(&buffer);
        reader.setDecideFormatFromContent(true);
        const QImage source = reader.read();
        const QSize twips = t.PictureSizeTwips ? t.PictureSizeTwips(i) : QSize();
        const QSize size(platform::TwipsToPixelsRounded(twips.width()), platform::TwipsToPixelsRounded(twips.height()));
        if (size.isEmpty())
            return;
        if (source.isNull()) {
            skipped(column, v, PictureSkip::NotAPicture);
            return;
        }
        const QImage drawn = ComposeFieldPicture(source, size, true);
        const QString pictures = t.Store.state().Paths.PicturesFolder;
        QString stored;
        try {
            stored = t.Store.ClaimPictureFile();
            SavePictureAsJpeg(drawn, pictures + stored, t.Caption);
        } catch (const platform::RuntimeError &e) {
            if (!stored.isEmpty())
                t.Store.DropUnsavedPicture(stored);
            skipped(column, v, PictureSkip::NotStored, e.number());
            return;
        }
        platform::Put(t.P.PictureFile, i, stored);
        if (t.ShowPicture)
            t.ShowPicture(i, drawn);
    }

    // Once a row and column, however many pictures the heading names.
    void skipped(int column, const QString &value, PictureSkip why, int error = 0)
    {
        std::vector<PictureNote> &notes = m_outcome.pictureNotes;
        const QString heading = column < m_headings.size() ? m_headings[column] : QString();
        if (m_lastSkip == std::pair(m_row, column))
            return;
        m_lastSkip = {m_row, column};
        ++m_outcome.picturesSkipped;
        if (notes.size() < NamedNotes)
            notes.push_back({m_row, m_line, heading, value, why, error});
    }

    DelimitedImportTarget &t;
    QString m_folder;
    platform::ImportDecoder &m_decoder;
    ImportOutcome &m_outcome;
    std::vector<Column> m_columns;
    QStringList m_headings;
    const std::vector<QByteArray> *m_values = nullptr;
    qint64 m_row = 0;
    qint64 m_line = 0;
    std::pair<qint64, int> m_lastSkip{-1, -1}; // the row and column of the last picture skipped
    bool m_otherForm = false; // a number only the other way round reads was met
    qint64 m_doubtful = 0;
    std::vector<ImportNote> m_doubtfulNotes;
};

} // namespace

bool DelimitedRows::open(const QString &path)
{
    m_file.open(path, platform::SharedFile::Access::ReadOnly);
    m_size = m_file.length();
    platform::ImportEncodingCheck check;
    for (m_offset = 0; fill();) {
        if (std::memchr(m_buf.constData(), 0, size_t(m_buf.size())))
            return false;
        check.look(m_buf);
    }
    m_decoder = platform::ImportDecoder(check.utf8());
    m_offset = check.markBytes();
    m_buf.clear();
    m_pos = 0;
    m_line = 1;
    m_pendingCr = false;
    return true;
}

bool DelimitedRows::fill()
{
    if (m_offset >= m_size)
        return false;
    m_buf.resize(qsizetype(std::min(BlockBytes, m_size - m_offset)));
    const qint64 got = m_file.readAt(m_offset, m_buf.data(), m_buf.size());
    m_buf.resize(qsizetype(got));
    m_offset += got;
    m_pos = 0;
    return got > 0;
}

void DelimitedRows::keep(char c)
{
    if (m_into->size() < m_maxValue)
        m_into->append(c);
}

void DelimitedRows::keep(const char *bytes, qsizetype count)
{
    // Into the room the value has: appending goes the long way of an insert.
    const qsizetype had = m_into->size();
    const qsizetype kept = std::min(count, m_maxValue - had);
    if (kept <= 0)
        return;
    m_into->resize(had + kept);
    std::memcpy(m_into->data() + had, bytes, size_t(kept));
}

bool DelimitedRows::headings(QStringList &names)
{
    QByteArray line;
    bool any = false;
    for (;;) {
        if (m_pos >= m_buf.size() && !fill())
            break;
        any = true;
        const char c = m_buf[m_pos++];
        if (c == '\r' || c == '\n') {
            m_pendingCr = c == '\r';
            ++m_line;
            break;
        }
        if (c != Quote && line.size() < m_maxValue)
            line.append(c);
    }
    if (!any)
        return false;
    names = platform::ImportDecoder(m_decoder.utf8()).text(line).toUpper().split(QChar::fromLatin1(m_sep));
    return true;
}

DelimitedRows::Result DelimitedRows::next(std::vector<QByteArray> &values, int maxValues)
{
    // The caller's vector is kept from row to row and each value is read
    // straight into the room its slot already has, so a row costs no
    // allocations once the rows stop growing.
    size_t count = 0;
    State state = State::ValueStart;
    bool stretch = false;
    bool rowStarted = false;
    const auto beginValue = [&] {
        if (int(count) < maxValues) {
            if (count == values.size())
                values.emplace_back();
            m_into = &values[count];
        } else {
            m_into = &m_value; // read over
        }
        m_into->resize(0);
    };
    const auto finishValue = [&] {
        if (m_into != &m_value && m_into->isEmpty())
            *m_into = QByteArray(); // an empty value stays a null one
        if (int(count) < maxValues)
            ++count;
    };
    const auto endValue = [&] {
        finishValue();
        beginValue();
    };
    const auto endRow = [&] {
        finishValue();
        values.resize(count);
        return Result::Row;
    };
    beginValue();
    for (;;) {
        if (m_pos >= m_buf.size() && !fill())
            break;
        // Inside a value, the bytes up to the next one that means anything
        // are kept at once.
        if (rowStarted && !m_pendingCr && (state == State::Quoted || state == State::Plain)) {
            const bool *stops = state == State::Plain && !stretch ? m_plainStops.data() : m_quotedStops.data();
            const char *data = m_buf.constData();
            qsizetype end = m_pos;
            while (end < m_buf.size() && !stops[uchar(data[end])])
                ++end;
            if (end > m_pos) {
                keep(data + m_pos, end - m_pos);
                m_pos = end;
                continue;
            }
        }
        const char c = m_buf[m_pos++];
        if (m_pendingCr) {
            m_pendingCr = false;
            if (c == '\n')
                continue;
        }
        if (c == '\r' || c == '\n') {
            m_pendingCr = c == '\r';
            if (state == State::QuotedQuote)
                state = State::Plain, stretch = false;
            else if (state == State::PlainQuote)
                state = State::Plain, stretch = !stretch;
            ++m_line;
            if (state == State::Quoted || stretch) {
                keep('\r');
                keep('\n');
                continue;
            }
            if (!rowStarted)
                continue; // an empty line is no row
            return endRow();
        }
        if (!rowStarted) {
            rowStarted = true;
            m_rowLine = m_line;
        }
        switch (state) {
        case State::ValueStart:
            if (c == Quote) {
                state = State::Quoted;
                continue;
            }
            state = State::Plain;
            if (c != m_sep) {
                --m_pos; // read again with the plain bytes after it, in one run
                continue;
            }
            break;
        case State::Quoted:
            if (c == Quote)
                state = State::QuotedQuote;
            else
                keep(c);
            continue;
        case State::QuotedQuote:
            if (c == Quote) {
                keep(Quote);
                state = State::Quoted;
                continue;
            }
            state = State::Plain; // the quoted value closed; the rest follows the plain rule
            stretch = false;
            break;
        case State::PlainQuote:
            state = State::Plain;
            if (c == Quote) {
                keep(Quote);
                continue;
            }
            stretch = !stretch;
            break;
        case State::Plain:
            break;
        }
        // Plain text.
        if (c == Quote)
            state = State::PlainQuote;
        else if (c == m_sep && !stretch) {
            endValue();
            state = State::ValueStart;
        } else
            keep(c);
    }
    // The end of the file.
    if (state == State::QuotedQuote)
        state = State::Plain, stretch = false;
    else if (state == State::PlainQuote)
        state = State::Plain, stretch = !stretch;
    if (!rowStarted) {
        values.clear();
        return Result::End;
    }
    if (state == State::Quoted || stretch) {
        values.resize(count);
        return Result::OpenQuote;
    }
    return endRow();
}

std::vector<QString> UniqueNames(const std::vector<QString> &tags, int first)
{
    std::vector<QString> names(tags.size());
    // Objects sharing a tag, found through a map rather than by comparing
    // every pair: the first of a shared tag is numbered when the second is
    // met, so the numbers follow index order as the pairwise walk gives.
    QHash<QString, int> seen;
    for (size_t i = size_t(std::max(first, 0)); i < tags.size(); ++i)
        seen[tags[i]] += 1;
    int counter = 1;
    for (size_t i = size_t(std::max(first, 0)); i < tags.size(); ++i) {
        names[i] = tags[i].toUpper();
        if (seen.value(tags[i]) > 1)
            names[i] += u'_' + QString::number(++counter);
    }
    return names;
}

QString ImportClosingText(int added, qint64 replaced, int filled)
{
    QString text = added == 0 && filled > 0 ? QString()
                   : added == 0             ? QStringLiteral("No record was added.")
                   : added == 1             ? QStringLiteral("1 record was added.")
                                            : QStringLiteral("%1 records were added.").arg(added);
    if (filled > 0)
        text = (text.isEmpty() ? QString() : text + u' ') +
               QStringLiteral("The data set's only record was filled from the first row.");
    if (replaced == 1)
        text += QStringLiteral(" 1 character that the data set cannot hold was stored as \"?\".");
    else if (replaced > 1)
        text += QStringLiteral(" %1 characters that the data set cannot hold were stored as \"?\".").arg(replaced);
    return text;
}

namespace {

// A value named in the closing words by its beginning.
QString Shortened(const QString &value)
{
    return value.size() > 24 ? value.left(21) + QStringLiteral("...") : value;
}

// Where a named value stands: its row, the line the row begins on, and
// its column.
QString RowPlace(qint64 row, qint64 line, const QString &column)
{
    return QStringLiteral("\nRow %1 (line %2), %3: ").arg(QString::number(row), QString::number(line), column);
}

QString NotePlace(const ImportNote &n)
{
    if (!n.file.isEmpty())
        return QStringLiteral("\nFile %1, %2: ").arg(n.file, n.column);
    if (n.row == 0)
        return QStringLiteral("\n%1: ").arg(n.column);
    return RowPlace(n.row, n.line, n.column);
}

// The line after the named ones, when more were counted than named.
QString MoreThanNamed(qint64 counted, size_t named)
{
    return counted > qint64(named) ? QStringLiteral("\n... and %1 more.").arg(counted - qint64(named)) : QString();
}

// A file that holds NUL bytes: no record is made from it.
QString NotTextProblem(const QString &fileName)
{
    return QStringLiteral("%1 is not delimited text: it holds NUL bytes, which no text file holds. It may be a "
                          "worksheet, a picture or a program, or text saved as UTF-16. Nothing was imported.")
        .arg(fileName);
}

// A file none of whose headings names an object: no record is made from it.
QString NoHeadingNamesABoxProblem(const QString &fileName)
{
    return QStringLiteral("No heading in the first line of %1 names a box of this form, so none of its values "
                          "would go into a record. The first line of a file to import names the boxes its columns "
                          "fill, as the first line of an export does. Nothing was imported.")
        .arg(fileName);
}

// The decimal sign of numbers written the other way round.
QChar OtherDecimalSign()
{
    return platform::DecimalSeparator() == u',' ? u'.' : u',';
}

} // namespace

void NoteChange(ImportOutcome &outcome, ImportNote note)
{
    ++outcome.changed;
    if (outcome.notes.size() < NamedNotes)
        outcome.notes.push_back(std::move(note));
}

// The day it was read as, and the other order's day, are written out only
// for the notes the closing words name.
void NoteDate(ImportOutcome &outcome, ImportNote note, const ImportedDay &day)
{
    note.change = day.change;
    if (outcome.notes.size() < NamedNotes && day.serial) {
        note.taken = NamedDay(*day.serial);
        if (day.other)
            note.other = NamedDay(*day.other);
    }
    NoteChange(outcome, std::move(note));
}

QString PassedOverFilesText(const std::vector<PassedOverFile> &files)
{
    QStringList namingNothing;
    qint64 namingNothingCount = 0;
    QString unread;
    qint64 unreadCount = 0;
    for (const PassedOverFile &f : files) {
        if (f.error == 0) {
            if (++namingNothingCount <= qint64(NamedNotes))
                namingNothing << f.name;
        } else if (++unreadCount <= qint64(NamedNotes)) {
            unread += QStringLiteral("\n%1 (error %2)").arg(f.name, QString::number(f.error));
        }
    }
    QString text;
    if (namingNothingCount == 1)
        text = QStringLiteral("%1 names none of this form's boxes: no complete element of it bears a box's name, "
                              "so nothing of it would go into a record. Nothing was imported from it.")
                   .arg(namingNothing[0]);
    else if (namingNothingCount > 1)
        text = QStringLiteral("%1 files name none of this form's boxes: no complete element of them bears a box's "
                              "name, so nothing of them would go into a record. Nothing was imported from them:\n")
                   .arg(namingNothingCount) +
               namingNothing.join(QStringLiteral(", ")) + MoreThanNamed(namingNothingCount, NamedNotes);
    if (unreadCount > 0) {
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += (unreadCount == 1 ? QStringLiteral("1 file could not be read; nothing was imported from it:")
                                  : QStringLiteral("%1 files could not be read; nothing was imported from them:")
                                        .arg(unreadCount)) +
                unread + MoreThanNamed(unreadCount, NamedNotes);
    }
    return text;
}

QString ChangedValuesText(const ImportOutcome &outcome)
{
    QString text;
    if (outcome.changed > 0) {
        text = outcome.changed == 1
                   ? QStringLiteral("1 value was changed so that its box could take it:")
                   : QStringLiteral("%1 values were changed so that their boxes could take them:").arg(outcome.changed);
    }
    for (const ImportNote &n : outcome.notes) {
        const QString value = Shortened(n.value);
        QString what;
        switch (n.change) {
        case ValueChange::NotANumber:
            what = QStringLiteral("\"%1\" is not a number; %2 was stored.").arg(value, n.taken.isEmpty() ? "0" : n.taken);
            break;
        case ValueChange::Rounded:
            what = QStringLiteral("%1 was rounded to %2.").arg(value, n.taken);
            break;
        case ValueChange::TooLarge:
            what = value.isEmpty() ? QStringLiteral("the value is more than the box can hold; it was left empty.")
                                   : QStringLiteral("%1 is more than the box can hold; it was left empty.").arg(value);
            break;
        case ValueChange::Cut:
            what = QStringLiteral("\"%1\" was cut to the box's %2 characters.").arg(value, n.taken);
            break;
        case ValueChange::NotADate:
            what = QStringLiteral("\"%1\" is not a date; the box keeps the new record's date.").arg(value);
            break;
        case ValueChange::CheckTaken:
            what = QStringLiteral("\"%1\" was taken as %2.").arg(value, n.taken);
            break;
        case ValueChange::NotACheck:
            what = QStringLiteral("\"%1\" is no check value; the box keeps its default.").arg(value);
            break;
        case ValueChange::OtherForm:
            what = QStringLiteral("%1 is written with \"%2\" as the decimal sign; it was read as %3.")
                       .arg(value, OtherDecimalSign(), n.taken.isEmpty() ? "0" : n.taken);
            break;
        case ValueChange::NoNumberForm:
            what = QStringLiteral("\"%1\" cannot be read as a number: its \".\" and \",\" stand where no number "
                                  "has them; the box was left as it was.")
                       .arg(value);
            break;
        case ValueChange::DayFirstDate:
            what = QStringLiteral("%1 is written day first, as a date with \".\" is; it was read as %2.")
                       .arg(value, n.taken);
            break;
        case ValueChange::YearFirstDate:
            what = QStringLiteral("%1 is written year first; it was read as %2.").arg(value, n.taken);
            break;
        case ValueChange::OtherSeparatorDate:
            what = QStringLiteral("%1 is written with another separator than this computer writes in dates, which "
                                  "does not tell whether the day or the month comes first; it was read as this "
                                  "computer writes dates, as %2")
                       .arg(value, n.taken) +
                   (n.other.isEmpty() ? QStringLiteral(".")
                                      : QStringLiteral("; the other way round it is %1.").arg(n.other));
            break;
        case ValueChange::None:
            continue;
        }
        text += NotePlace(n) + what;
    }
    text += MoreThanNamed(outcome.changed, outcome.notes.size());
    if (outcome.doubtful > 0) {
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += QStringLiteral("The file writes numbers with \"%1\" as the decimal sign. ").arg(OtherDecimalSign()) +
                (outcome.doubtful == 1
                     ? QStringLiteral("Before its first such number, 1 number that reads either way was read as "
                                      "this computer writes numbers; check it:")
                     : QStringLiteral("Before its first such number, %1 numbers that read either way were read as "
                                      "this computer writes numbers; check them:")
                           .arg(outcome.doubtful));
        for (const ImportNote &n : outcome.doubtfulNotes)
            text += NotePlace(n) + QStringLiteral("%1 was read as %2; written the other way round it is %3.")
                                       .arg(Shortened(n.value), n.taken.isEmpty() ? "0" : n.taken,
                                            n.other.isEmpty() ? "0" : n.other);
        text += MoreThanNamed(outcome.doubtful, outcome.doubtfulNotes.size());
    }
    return text;
}

QString SkippedPicturesText(const ImportOutcome &outcome)
{
    if (outcome.picturesSkipped == 0)
        return {};
    QString text = outcome.picturesSkipped == 1
                       ? QStringLiteral("1 picture that a row named was not brought in; its record has none:")
                       : QStringLiteral("%1 pictures that rows named were not brought in; their records have none:")
                             .arg(outcome.picturesSkipped);
    for (const PictureNote &n : outcome.pictureNotes) {
        const QString value = n.value.size() > 40 ? QStringLiteral("...") + n.value.right(37) : n.value;
        QString why;
        switch (n.why) {
        case PictureSkip::WithFolder:
            why = QStringLiteral("\"%1\" gives a folder with the name. Only pictures in the imported file's own "
                                 "folder are read: copy the picture there and give its name alone.")
                      .arg(value);
            break;
        case PictureSkip::NotThere:
            why = QStringLiteral("\"%1\" is not a file of the imported file's folder.").arg(value);
            break;
        case PictureSkip::Linked:
            why = QStringLiteral("\"%1\" is a link to another file, and links are not followed: copy the picture "
                                 "itself into the imported file's folder.")
                      .arg(value);
            break;
        case PictureSkip::NotAPicture:
            why = QStringLiteral("\"%1\" could not be read as a picture.").arg(value);
            break;
        case PictureSkip::NotStored:
            why = QStringLiteral("\"%1\" could not be stored in the pictures folder (error %2).")
                      .arg(value, QString::number(n.error));
            break;
        }
        text += RowPlace(n.row, n.line, n.column) + why;
    }
    text += MoreThanNamed(outcome.picturesSkipped, outcome.pictureNotes.size());
    return text;
}

ImportOutcome ImportDelimitedText(DelimitedImportTarget &t, const QString &path, bool intoShownRecord)
{
    ImportOutcome outcome;
    // Nothing is imported where nothing could be kept.
    if (t.T.ReadOnlyUser() || t.Store.state().DataReadOnly == 1)
        return outcome;
    // What an earlier import left when it was ended before its records
    // were stored.
    t.Store.ClearUnsavedPictures();
    DelimitedRows rows(t.T.FieldSeparator.toLatin1() ? t.T.FieldSeparator.toLatin1() : ',');
    QStringList headings;
    try {
        if (!rows.open(path)) {
            outcome.problem = NotTextProblem(QFileInfo(path).fileName());
            return outcome;
        }
        if (!rows.headings(headings))
            return outcome;
    } catch (const platform::RuntimeError &e) {
        outcome.problem = QStringLiteral("The file could not be read (error %1).").arg(e.number());
        return outcome;
    }
    const QFileInfo file(path);
    const platform::DateFormsHeld dateForms; // a column of dates, read and written in one locale
    RowImporter importer(t, file.absolutePath() + u'/', rows.decoder(), outcome);
    importer.columns(headings);
    // A file meant for another form (or no table at all) would give only
    // records as empty as new ones, which the user may have no way to
    // remove.
    if (!importer.namesAnObject()) {
        outcome.problem = NoHeadingNamesABoxProblem(file.fileName());
        return outcome;
    }

    // Rows read one at a time, each filled into the page the store has
    // cleared for it.
    class Rows : public recordstore::RecordStore::RowSource {
    public:
        Rows(DelimitedImportTarget &t, DelimitedRows &rows, RowImporter &importer, ImportOutcome &outcome)
            : t(t), rows(rows), importer(importer), outcome(outcome)
        {
        }
        bool readRow() override
        {
            if (t.Progress && !t.Progress->step(rows.bytesRead(), rows.fileSize()))
                return false;
            DelimitedRows::Result result;
            try {
                result = rows.next(values, importer.columnCount());
            } catch (const platform::RuntimeError &e) {
                outcome.problem = QStringLiteral("The file could not be read after line %1 (error %2); the rows "
                                                 "before it were imported.")
                                      .arg(rows.rowLine())
                                      .arg(e.number());
                return false;
            }
            if (result == DelimitedRows::Result::Row)
                importer.beginRow(++row, rows.rowLine());
            if (result == DelimitedRows::Result::OpenQuote)
                outcome.problem = QStringLiteral("A quoted value that begins on line %1 is not closed before the "
                                                 "end of the file: that row was not imported, the rows before it "
                                                 "were.")
                                      .arg(rows.rowLine());
            return result == DelimitedRows::Result::Row;
        }
        void fillPage() override
        {
            importer.fill(values);
            if (t.Store.hooks().RunFieldFormulas)
                t.Store.hooks().RunFieldFormulas();
        }
        void fieldsEmptied(const std::vector<int> &fields) override { importer.emptied(fields); }

    private:
        DelimitedImportTarget &t;
        DelimitedRows &rows;
        RowImporter &importer;
        ImportOutcome &outcome;
        std::vector<QByteArray> values;
        qint64 row = 0;
    } source(t, rows, importer, outcome);

    const auto finish = [&] {
        importer.finish();
        outcome.replaced = rows.decoder().replaced();
        // The boxes show the last record as typed values are shown (a
        // currency with its decimals and grouping), not as the file wrote
        // them.
        if (outcome.imported > 0)
            t.Store.LoadRecord();
        return outcome;
    };
    if (intoShownRecord) {
        if (!source.readRow())
            return finish();
        source.fillPage();
        if (!t.Store.SaveRecord())
            return finish();
        ++outcome.imported;
        ++outcome.filled;
    }
    outcome.imported += t.Store.AppendRows(source);
    return finish();
}

} // namespace engine
