#pragma once

#include <podofo/podofo.h>

#include "platform/Files.h"

#include <QString>
#include <QTemporaryFile>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace engine {

// Writes a PoDoFo document into its file while it is being made, so that
// memory stays flat however many pages it gets: every stream (page contents,
// pictures, embedded fonts) goes to the file as its data is appended, and
// Flush writes out and frees each finished object the caller does not keep.
// The small objects (dictionaries, arrays, numbers) are packed a batch at a
// time into compressed object streams, found through a cross-reference
// stream: a reader then reads a batch with one look-up and one parse.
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

    // Marks an object that readers read as soon as they open the file (a
    // form field, its widgets): it is packed with the others of its kind,
    // apart from the pages', which a reader reads only when it shows them.
    // A parent, which readers read again for each of its widgets, goes with
    // the other parents: going back to it then parses no widget again.
    void ReadOnOpening(const PoDoFo::PdfReference &ref, bool parent = false)
    {
        m_onOpening[ref.ObjectNumber()] = parent ? ParentsPack : OpeningPack;
    }

    // Writes the objects still held and the cross-reference stream with the
    // trailer's keys, then puts the file in place. False when anything could
    // not be written (nothing is put in place then).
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

    // The cross-reference entries, one by one as objects are written, in
    // a temporary file: held whole they would grow with the pages.
    class Entries {
    public:
        bool open();
        // Object number's offset in the file.
        void written(quint32 number, quint64 offset) { place(number, {1, offset, 0}); }
        // Object number is the index-th of object stream pack.
        void packed(quint32 number, quint32 pack, quint16 index) { place(number, {2, pack, index}); }
        // Every entry up to the highest number placed; the count.
        quint32 finish();
        // The entries as the rows of a cross-reference stream whose second
        // field is width bytes wide, each row led by the PNG "Up" predictor's
        // tag and told as its difference to the row above; a block at a time.
        bool rowsTo(int width, const std::function<void(const QByteArray &)> &out);

    private:
        struct Entry {
            quint8 type = 0; // 0 free, 1 at an offset, 2 in an object stream
            quint64 field2 = 0;
            quint16 field3 = 0;
        };
        static QByteArray bytes(const Entry &entry);
        void place(quint32 number, const Entry &entry);
        void append(const Entry &entry);
        void flushBuffer();

        QTemporaryFile m_file;
        QByteArray m_buffer;
        quint32 m_emitted = 0;              // entries 0 to this - 1 are in the file
        std::map<quint32, Entry> m_waiting; // placed past a number not yet placed
        std::set<quint32> m_holes;          // in the file as free, may still be placed
        bool m_ok = true;
    };

    // Small objects on their way into one object stream.
    struct Pack {
        QByteArray numbers; // pairs of object number and offset in objects
        QByteArray objects;
        std::vector<quint32> members;
    };

    void closeStream();
    void writeAndFree(const PoDoFo::PdfReference &ref);
    void pack(Pack &into, quint32 number, const PoDoFo::PdfObject &object);
    void writePack(Pack &pack);
    quint32 newNumber();
    void writeCrossReference();
    void offsetOf(const PoDoFo::PdfReference &ref);
    void put(const QByteArray &bytes);
    QByteArray serialized(const PoDoFo::PdfObject &object) const;
    void appendValue(QByteArray &out, const PoDoFo::PdfVariant &value) const;

    PoDoFo::PdfMemDocument &m_doc;
    PoDoFo::PdfVecObjects *m_objects;
    platform::ReplacingFile m_file;
    std::unique_ptr<Device> m_device;
    Entries m_entries;
    // What a reader reads on opening the file, the parents among it, and
    // the rest.
    enum { OpeningPack, ParentsPack, OtherPack };
    std::array<Pack, 3> m_packs;
    std::unordered_map<quint32, int> m_onOpening; // the pack of each marked object
    PoDoFo::PdfObject *m_streamObject = nullptr; // written up to its data
    bool m_streamOpen = false;
    bool m_streamsInMemory = false;
    bool m_ok = true;
};

} // namespace engine
