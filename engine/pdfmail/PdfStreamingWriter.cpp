#include "engine/pdfmail/PdfStreamingWriter.h"

#include "platform/RuntimeError.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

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
    // The document's version, then bytes above 127: the file is binary.
    const int minor = qBound(0, int(doc.GetPdfVersion()) - int(ePdfVersion_1_0), 7);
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

// Written objects held back behind a number not yet written: past this
// many, the numbers not yet written go into the table as free entries,
// each mended in place when its object comes.
constexpr size_t MostWaiting = 4096;
constexpr qsizetype EntryBytes = 20;
constexpr qsizetype TableBlock = 1 << 16;

QByteArray Entry(quint64 offset, bool used)
{
    char entry[32];
    if (used)
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
    else
        std::snprintf(entry, sizeof entry, "0000000000 %05d f \n", offset == 0 ? 65535 : 1);
    return QByteArray(entry, EntryBytes);
}

} // namespace

bool PdfStreamingWriter::Entries::open()
{
    m_ok = m_file.open();
    // Entry 0 heads the free list (kept empty: the free numbers are not
    // chained, which readers never follow).
    append(0, false);
    return m_ok;
}

void PdfStreamingWriter::Entries::append(quint64 offset, bool used)
{
    m_buffer += Entry(offset, used);
    if (!used && m_emitted > 0)
        m_holes.insert(m_emitted);
    ++m_emitted;
    if (m_buffer.size() >= TableBlock)
        flushBuffer();
}

void PdfStreamingWriter::Entries::flushBuffer()
{
    if (m_ok && !m_buffer.isEmpty())
        m_ok = m_file.write(m_buffer) == m_buffer.size();
    m_buffer.clear();
}

void PdfStreamingWriter::Entries::written(quint32 number, quint64 offset)
{
    if (number < m_emitted) {
        if (m_holes.erase(number) == 0)
            return;
        // A free entry in the table: mended in place.
        flushBuffer();
        const qint64 end = m_file.pos();
        m_ok = m_ok && m_file.seek(qint64(number) * EntryBytes) && m_file.write(Entry(offset, true)) == EntryBytes &&
               m_file.seek(end);
        return;
    }
    m_waiting[number] = offset;
    if (m_waiting.size() > MostWaiting)
        while (m_emitted < m_waiting.begin()->first)
            append(0, false);
    while (!m_waiting.empty() && m_waiting.begin()->first == m_emitted) {
        append(m_waiting.begin()->second, true);
        m_waiting.erase(m_waiting.begin());
    }
}

quint32 PdfStreamingWriter::Entries::finish()
{
    while (!m_waiting.empty()) {
        while (m_emitted < m_waiting.begin()->first)
            append(0, false);
        append(m_waiting.begin()->second, true);
        m_waiting.erase(m_waiting.begin());
    }
    flushBuffer();
    return m_emitted;
}

bool PdfStreamingWriter::Entries::copyTo(const std::function<void(const QByteArray &)> &out)
{
    if (!m_ok || !m_file.seek(0))
        return false;
    while (!m_file.atEnd()) {
        const QByteArray block = m_file.read(TableBlock);
        if (block.isEmpty())
            return false;
        out(block);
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
    if (object->HasStream() && dynamic_cast<PdfFileStream *>(object->GetStream())) {
        // A file stream whose data never began: its dictionary and empty
        // data, as any stream.
        object->GetStream()->BeginAppend();
        object->GetStream()->EndAppend();
        closeStream();
        return;
    }
    offsetOf(ref);
    QByteArray bytes;
    if (object->HasStream()) {
        bytes = serialized(*object);
    } else {
        bytes.reserve(256);
        AppendInteger(bytes, ref.ObjectNumber());
        bytes += ' ';
        AppendInteger(bytes, ref.GenerationNumber());
        bytes += " obj\n";
        appendValue(bytes, *object);
        bytes += "\nendobj\n";
    }
    m_device->Write(bytes.constData(), size_t(bytes.size()));
    delete m_objects->RemoveObject(ref, false);
}

bool PdfStreamingWriter::Close()
{
    if (!m_objects)
        return false;
    Flush([](quint32) { return false; });
    PdfObject trailer(*m_doc.GetTrailer());
    const quint64 xref = m_device->length();
    const quint32 size = m_entries.finish();
    trailer.GetDictionary().AddKey(PdfName::KeySize, PdfVariant(pdf_int64(size)));
    const QByteArray head = "xref\n0 " + QByteArray::number(size) + "\n";
    m_device->Write(head.constData(), size_t(head.size()));
    if (!m_entries.copyTo([this](const QByteArray &block) { m_device->Write(block.constData(), size_t(block.size())); }))
        m_ok = false;
    const QByteArray tail = "trailer\n" + serialized(trailer) + "\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    m_device->Write(tail.constData(), size_t(tail.size()));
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
