#include "engine/pdfmail/PdfStreamingWriter.h"

#include "platform/RuntimeError.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <QtEndian>

#include <zlib.h>

namespace engine {

using namespace PoDoFo;

// The output device PoDoFo's file streams append to: the bytes go to the
// file, and the device counts them.
class PdfStreamingWriter::Device : public PdfOutputDevice {
public:
    explicit Device(PdfStreamingWriter &writer) : m_writer(writer) {}

    size_t GetLength() const override { return m_length; }
    size_t Tell() const override { return m_length; }
    void Write(const char *data, size_t length) override
    {
        m_writer.put(QByteArray::fromRawData(data, qsizetype(length)));
        m_length += length;
    }
    void Print(const char *format, ...) override
    {
        va_list args;
        va_start(args, format);
        const int length = std::vsnprintf(nullptr, 0, format, args);
        va_end(args);
        va_start(args, format);
        PrintV(format, length, args);
        va_end(args);
    }
    void PrintV(const char *format, long length, va_list args) override
    {
        if (length <= 0)
            return;
        QByteArray text(length + 1, '\0');
        std::vsnprintf(text.data(), size_t(length + 1), format, args);
        Write(text.constData(), size_t(length));
    }
    void Seek(size_t) override { PODOFO_RAISE_ERROR(ePdfError_NotImplemented); }
    void Flush() override {}

    quint64 length() const { return m_length; }

private:
    PdfStreamingWriter &m_writer;
    quint64 m_length = 0;
};

namespace {

void AppendInteger(QByteArray &out, qint64 n)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end - digits);
}

// A real with six decimals at most, without the zeros that end it.
void AppendReal(QByteArray &out, double r)
{
    char digits[64];
    const std::to_chars_result made = std::to_chars(digits, digits + sizeof digits, r, std::chars_format::fixed, 6);
    if (made.ec != std::errc()) {
        out += '0';
        return;
    }
    const char *end = made.ptr;
    if (std::find(static_cast<const char *>(digits), end, '.') != end) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    out.append(digits, end - digits);
}

// A name, with the bytes a name cannot hold as they are written #xx.
void AppendName(QByteArray &out, const PdfName &name)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    out += '/';
    for (const char c : name.GetName()) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 33 || b > 126 || std::strchr("#()<>[]{}/%", c)) {
            out += '#';
            out += Hex[b >> 4];
            out += Hex[b & 15];
        } else {
            out += c;
        }
    }
}

} // namespace

// A value as PDF text: the writer's own for the kinds every page has in
// numbers (numbers, names, references, arrays, dictionaries), PoDoFo's for
// strings and raw data.
void PdfStreamingWriter::appendValue(QByteArray &out, const PdfVariant &value) const
{
    switch (value.GetDataType()) {
    case ePdfDataType_Bool:
        out += value.GetBool() ? "true" : "false";
        break;
    case ePdfDataType_Number:
        AppendInteger(out, value.GetNumber());
        break;
    case ePdfDataType_Real:
        AppendReal(out, value.GetReal());
        break;
    case ePdfDataType_Name:
        AppendName(out, value.GetName());
        break;
    case ePdfDataType_Reference:
        AppendInteger(out, value.GetReference().ObjectNumber());
        out += ' ';
        AppendInteger(out, value.GetReference().GenerationNumber());
        out += " R";
        break;
    case ePdfDataType_Array: {
        out += '[';
        bool first = true;
        for (const PdfObject &item : value.GetArray()) {
            if (!first)
                out += ' ';
            first = false;
            appendValue(out, item);
        }
        out += ']';
        break;
    }
    case ePdfDataType_Dictionary: {
        out += "<<";
        const TKeyMap &keys = value.GetDictionary().GetKeys();
        // The type first, as readers that glance at a dictionary expect.
        if (const auto type = keys.find(PdfName::KeyType); type != keys.end()) {
            AppendName(out, type->first);
            out += ' ';
            appendValue(out, *type->second);
        }
        for (const auto &[key, item] : keys) {
            if (key == PdfName::KeyType)
                continue;
            AppendName(out, key);
            out += ' ';
            appendValue(out, *item);
        }
        out += ">>";
        break;
    }
    case ePdfDataType_Null:
        out += "null";
        break;
    default: {
        PdfRefCountedBuffer buffer;
        PdfOutputDevice device(&buffer);
        value.Write(&device, m_doc.GetWriteMode(), nullptr);
        out.append(buffer.GetBuffer(), qsizetype(device.GetLength()));
        break;
    }
    }
}

PdfStreamingWriter::PdfStreamingWriter(PdfMemDocument &doc, const QString &path)
    : m_doc(doc), m_objects(&doc.GetObjects()), m_device(std::make_unique<Device>(*this))
{
    m_ok = m_entries.open();
    try {
        m_file.open(path);
    } catch (const platform::RuntimeError &) {
        m_ok = false;
    }
    m_objects->SetCanReuseObjectNumbers(false);
    m_objects->Attach(this);
    m_objects->SetStreamFactory(this);
    // The document's version, at least 1.5 for the object and
    // cross-reference streams, then bytes above 127: the file is binary.
    const int minor = qBound(5, int(doc.GetPdfVersion()) - int(ePdfVersion_1_0), 7);
    const QByteArray header = "%PDF-1." + QByteArray::number(minor) + "\n%\xE2\xE3\xCF\xD3\n";
    m_device->Write(header.constData(), size_t(header.size()));
}

PdfStreamingWriter::~PdfStreamingWriter()
{
    if (m_objects) {
        m_objects->Detach(this);
        m_objects->SetStreamFactory(nullptr);
    }
    // An unfinished file's temporary copy goes with m_file.
}

void PdfStreamingWriter::put(const QByteArray &bytes)
{
    if (!m_ok)
        return;
    try {
        m_file.write(bytes);
    } catch (const platform::RuntimeError &) {
        m_ok = false;
    }
}

QByteArray PdfStreamingWriter::serialized(const PdfObject &object) const
{
    PdfRefCountedBuffer buffer;
    PdfOutputDevice device(&buffer);
    object.WriteObject(&device, m_doc.GetWriteMode(), nullptr);
    return QByteArray(buffer.GetBuffer(), qsizetype(device.GetLength()));
}

namespace {

// Entries placed past a number not yet placed: past this many, the numbers
// not yet placed go into the file as free entries, each mended in place
// when its object comes.
constexpr size_t MostWaiting = 4096;
constexpr qsizetype Block = 1 << 16;

// A cross-reference entry as the temporary file keeps it (little-endian),
// and as a row of the cross-reference stream (big-endian, /W [1 w 2]):
//   offset  size  row size  field
//   0       1     1         type: 0 free, 1 at an offset, 2 in an object stream
//   1       8     w         type 1: the object's offset; type 2: the object
//                           stream's number; type 0: 0 (no free list)
//   9       2     2         type 1: 0 (the generation); type 2: the object's
//                           index in its stream; type 0: the generation a
//                           reuse would take
constexpr qsizetype EntryBytes = 11;
constexpr int Field3Bytes = 2;

// Small objects in one object stream: a reader parses the whole stream for
// any of them, so a stream stays small enough for showing one page.
constexpr size_t MostPacked = 128;
constexpr qsizetype MostPackedBytes = 1 << 15;

// Compresses data with zlib at its fastest (dictionaries compress well all
// the same); each block of output goes to out.
class Deflater {
public:
    Deflater() { m_ok = deflateInit(&m_z, Z_BEST_SPEED) == Z_OK; }
    ~Deflater() { deflateEnd(&m_z); }
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    template <typename Out> bool add(const QByteArray &data, bool last, Out out)
    {
        if (!m_ok)
            return false;
        m_z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
        m_z.avail_in = uInt(data.size());
        char buffer[1 << 14];
        int result = Z_OK;
        do {
            m_z.next_out = reinterpret_cast<Bytef *>(buffer);
            m_z.avail_out = sizeof buffer;
            result = deflate(&m_z, last ? Z_FINISH : Z_NO_FLUSH);
            if (result == Z_STREAM_ERROR)
                return m_ok = false;
            out(QByteArray::fromRawData(buffer, qsizetype(sizeof buffer - m_z.avail_out)));
        } while (m_z.avail_out == 0 || (last && result != Z_STREAM_END));
        return true;
    }

private:
    z_stream m_z{};
    bool m_ok = false;
};

QByteArray Deflated(const QByteArray &data)
{
    QByteArray out;
    Deflater deflater;
    if (!deflater.add(data, true, [&](const QByteArray &block) { out += block; }))
        return {};
    return out;
}

} // namespace

bool PdfStreamingWriter::Entries::open()
{
    m_ok = m_file.open();
    // Entry 0 heads the free list (kept empty: the free numbers are not
    // chained, which readers never follow).
    append({0, 0, 65535});
    return m_ok;
}

QByteArray PdfStreamingWriter::Entries::bytes(const Entry &entry)
{
    QByteArray bytes(EntryBytes, '\0');
    bytes[0] = char(entry.type);
    qToLittleEndian(entry.field2, bytes.data() + 1);
    qToLittleEndian(entry.field3, bytes.data() + 9);
    return bytes;
}

void PdfStreamingWriter::Entries::append(const Entry &entry)
{
    m_buffer += bytes(entry);
    if (entry.type == 0 && m_emitted > 0)
        m_holes.insert(m_emitted);
    ++m_emitted;
    if (m_buffer.size() >= Block)
        flushBuffer();
}

void PdfStreamingWriter::Entries::flushBuffer()
{
    if (m_ok && !m_buffer.isEmpty())
        m_ok = m_file.write(m_buffer) == m_buffer.size();
    m_buffer.clear();
}

void PdfStreamingWriter::Entries::place(quint32 number, const Entry &entry)
{
    if (number < m_emitted) {
        if (m_holes.erase(number) == 0)
            return;
        // A free entry in the file: mended in place.
        flushBuffer();
        const qint64 end = m_file.pos();
        m_ok = m_ok && m_file.seek(qint64(number) * EntryBytes) && m_file.write(bytes(entry)) == EntryBytes &&
               m_file.seek(end);
        return;
    }
    m_waiting[number] = entry;
    if (m_waiting.size() > MostWaiting)
        while (m_emitted < m_waiting.begin()->first)
            append({0, 0, 1});
    while (!m_waiting.empty() && m_waiting.begin()->first == m_emitted) {
        append(m_waiting.begin()->second);
        m_waiting.erase(m_waiting.begin());
    }
}

quint32 PdfStreamingWriter::Entries::finish()
{
    while (!m_waiting.empty()) {
        while (m_emitted < m_waiting.begin()->first)
            append({0, 0, 1});
        append(m_waiting.begin()->second);
        m_waiting.erase(m_waiting.begin());
    }
    flushBuffer();
    return m_emitted;
}

bool PdfStreamingWriter::Entries::rowsTo(int width, const std::function<void(const QByteArray &)> &out)
{
    if (!m_ok || !m_file.seek(0))
        return false;
    const qsizetype rowBytes = 1 + width + Field3Bytes;
    QByteArray above(rowBytes, '\0');
    QByteArray row(rowBytes, '\0');
    QByteArray rows;
    while (!m_file.atEnd()) {
        const QByteArray block = m_file.read(Block - Block % EntryBytes);
        if (block.isEmpty() || block.size() % EntryBytes != 0)
            return false;
        rows.clear();
        rows.reserve(block.size() / EntryBytes * (rowBytes + 1));
        for (qsizetype at = 0; at < block.size(); at += EntryBytes) {
            const char *entry = block.constData() + at;
            const quint64 field2 = qFromLittleEndian<quint64>(entry + 1);
            const quint16 field3 = qFromLittleEndian<quint16>(entry + 9);
            row[0] = entry[0];
            for (int i = 0; i < width; ++i)
                row[1 + i] = char(field2 >> (8 * (width - 1 - i)));
            row[1 + width] = char(field3 >> 8);
            row[2 + width] = char(field3);
            rows += char(2); // "Up"
            for (qsizetype i = 0; i < rowBytes; ++i)
                rows += char(row[i] - above[i]);
            std::swap(row, above);
        }
        out(rows);
    }
    return true;
}

void PdfStreamingWriter::offsetOf(const PdfReference &ref)
{
    m_entries.written(ref.ObjectNumber(), m_device->length());
}

void PdfStreamingWriter::WriteObject(const PdfObject *object)
{
    // The dictionary is final now: its stream data follows at once.
    closeStream();
    offsetOf(object->Reference());
    QByteArray bytes = serialized(*object);
    static const QByteArray end("endobj\n");
    if (bytes.endsWith(end))
        bytes.chop(end.size());
    bytes += "stream\n";
    m_device->Write(bytes.constData(), size_t(bytes.size()));
    m_streamObject = const_cast<PdfObject *>(object);
}

void PdfStreamingWriter::BeginAppendStream(const PdfStream *stream)
{
    if (dynamic_cast<const PdfFileStream *>(stream))
        m_streamOpen = true;
}

void PdfStreamingWriter::EndAppendStream(const PdfStream *stream)
{
    if (dynamic_cast<const PdfFileStream *>(stream))
        m_streamOpen = false;
}

PdfStream *PdfStreamingWriter::CreateStream(PdfObject *parent)
{
    if (m_streamOpen || m_streamsInMemory)
        return new PdfMemStream(parent);
    return new PdfFileStream(parent, m_device.get());
}

// Ends the stream last written and frees its object (its length object is
// written later, with the other small objects).
void PdfStreamingWriter::closeStream()
{
    if (!m_streamObject)
        return;
    static const char end[] = "\nendstream\nendobj\n";
    m_device->Write(end, sizeof end - 1);
    delete m_objects->RemoveObject(m_streamObject->Reference(), false);
    m_streamObject = nullptr;
}

void PdfStreamingWriter::writeAndFree(const PdfReference &ref)
{
    PdfObject *object = m_objects->GetObject(ref);
    if (!object)
        return;
    int packed = OtherPack;
    if (const auto marked = m_onOpening.find(ref.ObjectNumber()); marked != m_onOpening.end()) {
        packed = marked->second;
        m_onOpening.erase(marked);
    }
    if (object->HasStream() && dynamic_cast<PdfFileStream *>(object->GetStream())) {
        // A file stream whose data never began: its dictionary and empty
        // data, as any stream.
        object->GetStream()->BeginAppend();
        object->GetStream()->EndAppend();
        closeStream();
        return;
    }
    if (object->HasStream() || ref.GenerationNumber() != 0) {
        // Neither goes into an object stream.
        offsetOf(ref);
        const QByteArray bytes = serialized(*object);
        m_device->Write(bytes.constData(), size_t(bytes.size()));
    } else {
        pack(m_packs[size_t(packed)], ref.ObjectNumber(), *object);
    }
    delete m_objects->RemoveObject(ref, false);
}

void PdfStreamingWriter::pack(Pack &into, quint32 number, const PdfObject &object)
{
    if (!into.objects.isEmpty())
        into.objects += '\n';
    AppendInteger(into.numbers, number);
    into.numbers += ' ';
    AppendInteger(into.numbers, into.objects.size());
    into.numbers += ' ';
    appendValue(into.objects, object);
    into.members.push_back(number);
    if (into.members.size() >= MostPacked || into.objects.size() >= MostPackedBytes)
        writePack(into);
}

// The packed objects as one compressed object stream.
void PdfStreamingWriter::writePack(Pack &pack)
{
    if (pack.members.empty())
        return;
    closeStream();
    const quint32 number = newNumber();
    const QByteArray data = Deflated(pack.numbers + pack.objects);
    if (data.isEmpty())
        m_ok = false;
    QByteArray bytes;
    AppendInteger(bytes, number);
    bytes += " 0 obj\n<</Type /ObjStm/N ";
    AppendInteger(bytes, qint64(pack.members.size()));
    bytes += "/First ";
    AppendInteger(bytes, pack.numbers.size());
    bytes += "/Filter /FlateDecode/Length ";
    AppendInteger(bytes, data.size());
    bytes += ">>\nstream\n";
    bytes += data;
    bytes += "\nendstream\nendobj\n";
    m_entries.written(number, m_device->length());
    m_device->Write(bytes.constData(), size_t(bytes.size()));
    for (size_t i = 0; i < pack.members.size(); ++i)
        m_entries.packed(pack.members[i], number, quint16(i));
    pack.numbers.clear();
    pack.objects.clear();
    pack.members.clear();
}

// A number no object of the document has: taken from the document, so
// that it gives it to no other.
quint32 PdfStreamingWriter::newNumber()
{
    const PdfReference made = m_objects->CreateObject()->Reference();
    delete m_objects->RemoveObject(made, false);
    return made.ObjectNumber();
}

namespace {

int BytesFor(quint64 n)
{
    int bytes = 1;
    while (bytes < 8 && n >> (8 * bytes) != 0)
        ++bytes;
    return bytes;
}

} // namespace

// The cross-reference stream, which also carries the trailer's keys, and
// the end of the file.
void PdfStreamingWriter::writeCrossReference()
{
    const quint32 number = newNumber();
    const quint64 offset = m_device->length();
    m_entries.written(number, offset);
    const quint32 size = m_entries.finish();
    const int width = BytesFor(std::max<quint64>(offset, size));

    // Compressed into a temporary file first: its length goes before it.
    QTemporaryFile data;
    Deflater deflater;
    bool kept = data.open();
    const auto keep = [&](const QByteArray &block) {
        if (data.write(block) != block.size())
            kept = false;
    };
    bool deflated = true;
    const bool read = kept && m_entries.rowsTo(width, [&](const QByteArray &rows) {
        if (!deflater.add(rows, false, keep))
            deflated = false;
    });
    if (!read || !deflated || !deflater.add(QByteArray(), true, keep) || !kept) {
        m_ok = false;
        return;
    }

    PdfObject trailer(*m_doc.GetTrailer());
    PdfDictionary &t = trailer.GetDictionary();
    t.AddKey(PdfName::KeyType, PdfName("XRef"));
    t.AddKey(PdfName::KeySize, PdfVariant(pdf_int64(size)));
    PdfArray widths;
    for (const int w : {1, width, Field3Bytes})
        widths.push_back(PdfVariant(pdf_int64(w)));
    t.AddKey("W", widths);
    t.AddKey(PdfName::KeyFilter, PdfName("FlateDecode"));
    PdfDictionary predictor;
    predictor.AddKey("Predictor", PdfVariant(pdf_int64(12)));
    predictor.AddKey("Columns", PdfVariant(pdf_int64(1 + width + Field3Bytes)));
    t.AddKey("DecodeParms", predictor);
    t.AddKey(PdfName::KeyLength, PdfVariant(pdf_int64(data.size())));
    QByteArray head;
    AppendInteger(head, number);
    head += " 0 obj\n";
    appendValue(head, trailer);
    head += "\nstream\n";
    m_device->Write(head.constData(), size_t(head.size()));
    if (!data.seek(0)) {
        m_ok = false;
        return;
    }
    while (!data.atEnd()) {
        const QByteArray block = data.read(Block);
        if (block.isEmpty()) {
            m_ok = false;
            return;
        }
        m_device->Write(block.constData(), size_t(block.size()));
    }
    const QByteArray tail = "\nendstream\nendobj\nstartxref\n" + QByteArray::number(offset) + "\n%%EOF\n";
    m_device->Write(tail.constData(), size_t(tail.size()));
}

bool PdfStreamingWriter::Close()
{
    if (!m_objects)
        return false;
    Flush([](quint32) { return false; });
    for (Pack &p : m_packs)
        writePack(p);
    writeCrossReference();
    m_objects->Detach(this);
    m_objects->SetStreamFactory(nullptr);
    m_objects = nullptr;
    if (!m_ok)
        return false;
    try {
        m_file.commit();
        return true;
    } catch (const platform::RuntimeError &) {
        return false;
    }
}

} // namespace engine
