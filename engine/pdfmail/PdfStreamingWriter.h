#pragma once

#include <podofo/podofo.h>

#include "platform/Files.h"

#include <QString>
#include <QTemporaryFile>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace engine {

// Writes a PoDoFo document into its file while it is being made, so that
// memory stays flat however many pages it gets: every stream (page contents,
// pictures, embedded fonts) goes to the file as its data is appended, and
// Flush writes out and frees each finished object the caller does not keep.
// The file goes to a temporary name beside the path and replaces it only at
// Close; a writer dropped before that leaves the old file as it was.
class PdfStreamingWriter : private PoDoFo::PdfVecObjects::Observer, private PoDoFo::PdfVecObjects::StreamFactory {
public:
    // Attaches to the document's objects; the writer must be dropped after
    // the document (or before it is given to another).
    PdfStreamingWriter(PoDoFo::PdfMemDocument &doc, const QString &path);
    ~PdfStreamingWriter() override;

    // Writes and frees every object for which keep answers false.
    template <typename Keep> void Flush(Keep keep)
    {
        closeStream();
        std::vector<PoDoFo::PdfReference> done;
        for (PoDoFo::PdfObject *o : *m_objects)
            if (!keep(o->Reference().ObjectNumber()))
                done.push_back(o->Reference());
        for (const PoDoFo::PdfReference &ref : done)
            writeAndFree(ref);
    }

    // Writes the objects still held, the cross-reference table and the
    // trailer, then puts the file in place. False when anything could not
    // be written (nothing is put in place then).
    bool Close();

    // Streams made from now on are written whole with their dictionaries,
    // for objects that get keys after their data.
    void StreamsInMemory() { m_streamsInMemory = true; }

    // Whether the file has taken every byte so far.
    bool Ok() const { return m_ok; }

private:
    class Device;

    // PdfVecObjects::Observer: a file stream's dictionary is written when
    // its data begins.
    void WriteObject(const PoDoFo::PdfObject *object) override;
    void ParentDestructed() override { m_objects = nullptr; }
    void BeginAppendStream(const PoDoFo::PdfStream *stream) override;
    void EndAppendStream(const PoDoFo::PdfStream *stream) override;
    void Finish() override {}
    // PdfVecObjects::StreamFactory: data straight into the file, except
    // while another stream is open.
    PoDoFo::PdfStream *CreateStream(PoDoFo::PdfObject *parent) override;

    // The cross-reference table, entry by entry as objects are written, in
    // a temporary file: held whole it would grow with the pages.
    class Entries {
    public:
        bool open();
        // Object number's offset in the file.
        void written(quint32 number, quint64 offset);
        // Every entry up to the highest number written; the count.
        quint32 finish();
        // The table's bytes, a block at a time.
        bool copyTo(const std::function<void(const QByteArray &)> &out);

    private:
        void append(quint64 offset, bool used);
        void flushBuffer();

        QTemporaryFile m_file;
        QByteArray m_buffer;
        quint32 m_emitted = 0;              // entries 0 to this - 1 are in the table
        std::map<quint32, quint64> m_waiting; // written past a number not yet written
        std::set<quint32> m_holes;          // in the table as free, may still be written
        bool m_ok = true;
    };

    void closeStream();
    void writeAndFree(const PoDoFo::PdfReference &ref);
    void offsetOf(const PoDoFo::PdfReference &ref);
    void put(const QByteArray &bytes);
    QByteArray serialized(const PoDoFo::PdfObject &object) const;
    void appendValue(QByteArray &out, const PoDoFo::PdfVariant &value) const;

    PoDoFo::PdfMemDocument &m_doc;
    PoDoFo::PdfVecObjects *m_objects;
    platform::ReplacingFile m_file;
    std::unique_ptr<Device> m_device;
    Entries m_entries;
    PoDoFo::PdfObject *m_streamObject = nullptr; // written up to its data
    bool m_streamOpen = false;
    bool m_streamsInMemory = false;
    bool m_ok = true;
};

} // namespace engine
