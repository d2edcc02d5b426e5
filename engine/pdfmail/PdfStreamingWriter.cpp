#include "engine/pdfmail/PdfStreamingWriter.h"

#include <cstdarg>
#include <cstdio>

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

PdfStreamingWriter::PdfStreamingWriter(PdfMemDocument &doc, const QString &path)
    : m_doc(doc), m_objects(&doc.GetObjects()), m_file(path), m_device(std::make_unique<Device>(*this))
{
    m_ok = m_file.open(QIODevice::WriteOnly);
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
    if (m_file.isOpen())
        m_file.cancelWriting();
}

void PdfStreamingWriter::put(const QByteArray &bytes)
{
    if (m_ok && m_file.write(bytes) != bytes.size())
        m_ok = false;
}

QByteArray PdfStreamingWriter::serialized(const PdfObject &object) const
{
    PdfRefCountedBuffer buffer;
    PdfOutputDevice device(&buffer);
    object.WriteObject(&device, m_doc.GetWriteMode(), nullptr);
    return QByteArray(buffer.GetBuffer(), qsizetype(device.GetLength()));
}

void PdfStreamingWriter::offsetOf(const PdfReference &ref)
{
    const size_t number = ref.ObjectNumber();
    if (m_offsets.size() <= number)
        m_offsets.resize(number + 1, 0);
    m_offsets[number] = m_device->length();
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
    const QByteArray bytes = serialized(*object);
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
    const size_t size = std::max<size_t>(m_offsets.size(), 1);
    trailer.GetDictionary().AddKey(PdfName::KeySize, PdfVariant(pdf_int64(size)));

    // Numbers never written are free, chained from entry 0.
    std::vector<size_t> free;
    for (size_t n = 1; n < size; ++n)
        if (m_offsets[n] == 0)
            free.push_back(n);
    QByteArray table = "xref\n0 " + QByteArray::number(qulonglong(size)) + "\n";
    table.reserve(table.size() + qsizetype(size) * 20);
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 65535 f \n", free.empty() ? size_t(0) : free.front());
    table += entry;
    size_t nextFree = 0;
    for (size_t n = 1; n < size; ++n) {
        if (m_offsets[n] != 0) {
            std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(m_offsets[n]));
        } else {
            ++nextFree;
            std::snprintf(entry, sizeof entry, "%010zu 00001 f \n", nextFree < free.size() ? free[nextFree] : 0);
        }
        table += entry;
    }
    table += "trailer\n" + serialized(trailer) + "\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    m_device->Write(table.constData(), size_t(table.size()));
    m_objects->Detach(this);
    m_objects->SetStreamFactory(nullptr);
    m_objects = nullptr;
    return m_ok && m_file.commit();
}

} // namespace engine
