#include "engine/exchange/DelimitedImport.h"

#include "engine/exchange/ImportValues.h"
#include "engine/pdfmail/JpegPicture.h"
#include "platform/Codec.h"
#include "platform/FieldTypes.h"
#include "platform/Files.h"
#include "platform/LocaleDateForms.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"
#include "recordstore/RecordStore.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>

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

// Gives set the text, cut to width where it has one; a text that fits is
// handed on as it is, without a copy.
template <typename Set> void SetCut(const QString &text, int width, Set set)
{
    if (width > 0 && text.size() > width)
        set(text.left(width));
    else
        set(text);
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
    RowImporter(DelimitedImportTarget &t, QString folder, platform::ImportDecoder &decoder)
        : t(t), m_folder(std::move(folder)), m_decoder(decoder)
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
        const std::vector<QString> fields = UniqueNames(t.Objects.FieldTags, 1);
        const std::vector<QString> checks = UniqueNames(t.Objects.CheckTags, 0);
        const std::vector<QString> combos = UniqueNames(t.Objects.ComboTags, 1);
        const std::vector<QString> memos = UniqueNames(t.Objects.MemoTags, 1);
        for (const QString &heading : headings)
            m_columns.push_back({Matching(pictures, heading), Matching(fields, heading), Matching(checks, heading),
                                 Matching(combos, heading), Matching(memos, heading)});
    }

    int columnCount() const { return int(m_columns.size()); }

    void fill(const std::vector<QByteArray> &values)
    {
        const size_t n = std::min(values.size(), m_columns.size());
        for (size_t k = 0; k < n; ++k) {
            const Column &c = m_columns[k];
            if (c.pictures.empty() && c.fields.empty() && c.checks.empty() && c.combos.empty() && c.memos.empty())
                continue; // a column no object takes
            const QString v = WithoutFormulaGuard(m_decoder.text(values[k]));
            for (int i : c.pictures)
                picture(i, v);
            for (int i : c.fields)
                field(i, v);
            for (int i : c.checks)
                if (const std::optional<int> value = CheckValueFromText(v, t.Page.checkAppearance(i))) {
                    t.P.ValueLoadGuard = 1;
                    t.Page.setCheckValue(i, *value);
                    t.P.ValueLoadGuard = 0;
                }
            for (int i : c.combos)
                SetCut(v, t.Page.comboMaxLength(i), [&](const QString &text) { t.Page.setComboText(i, text); });
            for (int i : c.memos)
                SetCut(Newlines(v), t.Page.memoMaxLength(i), [&](const QString &text) { t.Page.setMemoText(i, text); });
        }
    }

private:
    void field(int i, const QString &v)
    {
        const int type = platform::At(t.T.FieldType, i);
        if (platform::IsNumberType(type)) {
            t.Page.setFieldText(i, NumberFieldText(v, t.T.DecimalSeparator));
        } else if (platform::IsDateType(type)) {
            // A cell that names no date leaves the box as the new record
            // gave it.
            if (const std::optional<double> serial = ImportedDate(v)) {
                platform::Put(t.P.FieldDateValue, i, *serial);
                t.Page.setFieldText(i, DateFieldText(*serial));
            }
        } else {
            SetCut(v, t.Page.fieldMaxLength(i), [&](const QString &text) { t.Page.setFieldText(i, text); });
        }
    }

    // A picture field takes a picture file named beside the imported file,
    // drawn over as many pixels as the box has twips and stored as the data
    // set's next picture; any other value leaves it without a file name.
    void picture(int i, const QString &v)
    {
        if (platform::At(t.T.PictureStretched, i) != 1)
            return;
        platform::Put(t.P.PictureFile, i, QString());
        if (platform::FileInFolder(m_folder, v) != platform::FolderFile::Plain)
            return;
        QImageReader reader(m_folder + v);
        reader.setDecideFormatFromContent(true);
        const QImage source = reader.read();
        const QSize size = t.PictureSizeTwips ? t.PictureSizeTwips(i) : QSize();
        if (source.isNull() || size.isEmpty())
            return;
        QImage drawn(size, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(drawn.rect(), source);
        }
        const QString pictures = t.Store.state().Paths.PicturesFolder;
        QString name;
        try {
            name = t.Store.ClaimPictureFile();
            SavePictureAsJpeg(drawn, pictures + name, t.Caption);
        } catch (const platform::RuntimeError &) {
            if (!name.isEmpty() && QFileInfo(pictures + name).size() == 0)
                QFile::remove(pictures + name);
            return;
        }
        platform::Put(t.P.PictureFile, i, name);
        if (t.ShowPicture)
            t.ShowPicture(i, drawn);
    }

    DelimitedImportTarget &t;
    QString m_folder;
    platform::ImportDecoder &m_decoder;
    std::vector<Column> m_columns;
};

} // namespace

void DelimitedRows::open(const QString &path)
{
    m_file.open(path, platform::SharedFile::Access::ReadOnly);
    m_size = m_file.length();
    platform::ImportEncodingCheck check;
    for (m_offset = 0; fill();)
        check.look(m_buf);
    m_decoder = platform::ImportDecoder(check.utf8());
    m_offset = check.markBytes();
    m_buf.clear();
    m_pos = 0;
    m_line = 1;
    m_pendingCr = false;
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

QString ImportClosingText(int added, qint64 replaced)
{
    QString text = added == 0   ? QStringLiteral("No record was added.")
                   : added == 1 ? QStringLiteral("1 record was added.")
                                : QStringLiteral("%1 records were added.").arg(added);
    if (replaced == 1)
        text += QStringLiteral(" 1 character that the data set cannot hold was stored as \"?\".");
    else if (replaced > 1)
        text += QStringLiteral(" %1 characters that the data set cannot hold were stored as \"?\".").arg(replaced);
    return text;
}

ImportOutcome ImportDelimitedText(DelimitedImportTarget &t, const QString &path, bool intoShownRecord)
{
    ImportOutcome outcome;
    // Nothing is imported where nothing could be kept.
    if (t.T.ReadOnlyUser() || t.Store.state().DataReadOnly == 1)
        return outcome;
    DelimitedRows rows(t.T.FieldSeparator.toLatin1() ? t.T.FieldSeparator.toLatin1() : ',');
    QStringList headings;
    try {
        rows.open(path);
        if (!rows.headings(headings))
            return outcome;
    } catch (const platform::RuntimeError &e) {
        outcome.problem = QStringLiteral("The file could not be read (error %1).").arg(e.number());
        return outcome;
    }
    const QFileInfo file(path);
    const platform::DateFormsHeld dateForms; // a column of dates, read and written in one locale
    RowImporter importer(t, file.absolutePath() + u'/', rows.decoder());
    importer.columns(headings);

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

    private:
        DelimitedImportTarget &t;
        DelimitedRows &rows;
        RowImporter &importer;
        ImportOutcome &outcome;
        std::vector<QByteArray> values;
    } source(t, rows, importer, outcome);

    if (intoShownRecord) {
        if (!source.readRow())
            return outcome;
        source.fillPage();
        if (!t.Store.SaveRecord())
            return outcome;
        ++outcome.imported;
    }
    outcome.imported += t.Store.AppendRows(source);
    outcome.replaced = rows.decoder().replaced();
    return outcome;
}

} // namespace engine
