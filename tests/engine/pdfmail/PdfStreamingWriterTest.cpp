/*
 * Tests PdfStreamingWriter, which is built on a PoDoFo PdfMemDocument and a path, writes the
 * document's objects to that file and finishes it in Close, which reports success. Each test makes
 * its objects inside a block, so the writer and the document are gone before the file is read back
 * through qpdf and pdfinfo. The first test checks how values are written; the second checks
 * packing into object streams, the cross-reference stream, Flush with a predicate, and the
 * grouping asked for through ReadOnOpening.
 */
#include "engine/pdfmail/PdfStreamingWriter.h"
#include "tests/support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace PoDoFo;

// The values objects are written with read back as they were made: names
// with bytes a name cannot hold as they are, reals, numbers, strings,
// references, nested arrays and dictionaries.
TEST(PdfStreamingWriter, ObjectsReadBackAsTheyWereMade)
{
    testsupport::TempDir dir;
    const QString path = dir.file("values.pdf");
    {
        PdfMemDocument doc;
        // The writer is attached to the document before any object is made in it.
        engine::PdfStreamingWriter writer(doc, path);
        PdfObject *object = doc.GetObjects().CreateObject();
        PdfDictionary &d = object->GetDictionary();
        // Space, parentheses and slash have to be escaped in a name; they read back as #20, #28,
        // #29 and #2f.
        d.AddKey("Odd Name(x)", PdfName("a b/c"));
        PdfArray reals;
        for (const double r : {0.5, -1.25, 3.0, 0.0, 1e-7, 123456.789})
            reals.push_back(PdfVariant(r));
        d.AddKey("Reals", reals);
        d.AddKey("Big", PdfVariant(pdf_int64(-9007199254740993LL)));
        d.AddKey("Text", PdfString("(a) \\ b"));
        d.AddKey("On", PdfVariant(true));
        d.AddKey("None", PdfVariant());
        PdfDictionary inner;
        inner.AddKey("Ref", doc.GetCatalog()->Reference());
        PdfArray nested;
        nested.push_back(PdfArray());
        nested.push_back(inner);
        d.AddKey("Nested", nested);
        // Linking the object from the catalog makes it reachable in the written file.
        doc.GetCatalog()->GetDictionary().AddKey("Test", object->Reference());
        ASSERT_TRUE(writer.Close());
    }
    const QByteArray check = testsupport::ProgramOutput("qpdf", {"--check", path});
    EXPECT_TRUE(check.contains("No syntax or stream encoding errors")) << check.toStdString();
    const QJsonObject objects =
        QJsonDocument::fromJson(testsupport::ProgramOutput("qpdf", {"--json=1", "--json-key=objects", path}))
            .object()["objects"]
            .toObject();
    QJsonObject test;
    for (const QJsonValue &o : objects)
        if (o.toObject().contains("/Reals"))
            test = o.toObject();
    ASSERT_FALSE(test.isEmpty()) << QJsonDocument(objects).toJson().toStdString();
    EXPECT_EQ(test["/Odd#20Name#28x#29"].toString(), "/a#20b#2fc");
    const QJsonArray reals = test["/Reals"].toArray();
    ASSERT_EQ(reals.size(), 6);
    // 1e-7 reads back as 0, so reals keep only a few decimal places, while 123456.789 comes back
    // whole.
    const double expected[] = {0.5, -1.25, 3, 0, 0, 123456.789};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(reals[i].toDouble(), expected[i]) << i;
    // The value lies beyond the integers a double holds exactly, so it is compared as the nearest
    // double that qpdf's JSON gives.
    EXPECT_EQ(test["/Big"].toDouble(), -9007199254740993.0);
    EXPECT_EQ(test["/Text"].toString(), "(a) \\ b");
    EXPECT_EQ(test["/On"].toBool(), true);
    EXPECT_TRUE(test["/None"].isNull());
    EXPECT_EQ(test["/Nested"].toArray()[0].toArray().size(), 0);
    // The catalog is object 1 in the written file.
    EXPECT_EQ(test["/Nested"].toArray()[1].toObject()["/Ref"].toString(), "1 0 R");
}

// Thousands of small objects go into object streams found through a
// cross-reference stream; one kept to the end, behind thousands of later
// numbers, is still found; a stream stays a plain object. Objects marked
// as read on opening share no object stream with the others, nor parents
// with their widgets.
TEST(PdfStreamingWriter, SmallObjectsArePackedAndFoundThroughACrossReferenceStream)
{
    testsupport::TempDir dir;
    const QString path = dir.file("packed.pdf");
    // 6000 objects fill more than three object streams and take object numbers above 4096.
    constexpr int Count = 6000;
    QMap<int, QString> kind; // object number: what it was marked as
    int late = 0, streamed = 0;
    {
        PdfMemDocument doc;
        engine::PdfStreamingWriter writer(doc, path);
        doc.CreatePage(PdfRect(0, 0, 200, 100));
        PdfObject *kept = doc.GetObjects().CreateObject();
        kept->GetDictionary().AddKey("Late", PdfString("kept to the end"));
        // The kept object is made before the 6000 others, so every number after it belongs to an
        // object written earlier than it.
        late = int(kept->Reference().ObjectNumber());
        doc.GetCatalog()->GetDictionary().AddKey("Late", kept->Reference());
        PdfArray all;
        for (int i = 0; i < Count; ++i) {
            PdfObject *o = doc.GetObjects().CreateObject();
            o->GetDictionary().AddKey("N", PdfVariant(pdf_int64(i)));
            const int n = int(o->Reference().ObjectNumber());
            // Every tenth object is marked as a parent, each other multiple of three as a widget,
            // and the rest are left unmarked and recorded as page.
            if (i % 10 == 0) {
                writer.ReadOnOpening(o->Reference(), true);
                kind[n] = "parent";
            } else if (i % 3 == 0) {
                writer.ReadOnOpening(o->Reference());
                kind[n] = "widget";
            } else {
                kind[n] = "page";
            }
            all.push_back(o->Reference());
        }
        PdfObject *list = doc.GetObjects().CreateObject(all);
        doc.GetCatalog()->GetDictionary().AddKey("All", list->Reference());
        PdfObject *stream = doc.GetObjects().CreateObject();
        // A content stream, which the check below expects to find outside every object stream.
        stream->GetStream()->Set("0 0 m 10 10 l S");
        streamed = int(stream->Reference().ObjectNumber());
        const quint32 catalog = doc.GetCatalog()->Reference().ObjectNumber();
        // The predicate picks the late object, the catalog and the numbers below 3; these are the
        // ones Flush holds back while it writes the rest, so the late object is written only by
        // Close.
        writer.Flush([&](quint32 n) { return n == quint32(late) || n == catalog || n < 3; });
        ASSERT_TRUE(writer.Close());
    }
    const QByteArray check = testsupport::ProgramOutput("qpdf", {"--check", path});
    EXPECT_TRUE(check.contains("No syntax or stream encoding errors")) << check.toStdString();
    const QString info = QString::fromUtf8(testsupport::ProgramOutput("pdfinfo", {path}));
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    // Cross-reference streams and object streams need PDF 1.5.
    EXPECT_TRUE(info.contains(QRegularExpression("PDF version:\\s+1\\.5"))) << info.toStdString();
    const QByteArray raw = testsupport::ReadAll(path);
    EXPECT_TRUE(raw.contains("/Type /XRef")) << "a cross-reference stream";
    // With a cross-reference stream the file has no classic trailer keyword.
    EXPECT_FALSE(raw.contains("\ntrailer")) << "no cross-reference table";

    const QMap<int, int> packs = testsupport::PdfObjectStreams(path);
    EXPECT_TRUE(packs.contains(late));
    EXPECT_FALSE(packs.contains(streamed)) << "a stream is no object stream's";
    QMap<int, QSet<QString>> kindsIn;
    for (auto it = kind.cbegin(); it != kind.cend(); ++it) {
        // Every marked or unmarked object must have gone into an object stream.
        ASSERT_TRUE(packs.contains(it.key())) << it.key();
        kindsIn[packs[it.key()]].insert(it.value());
    }
    EXPECT_GT(kindsIn.size(), 3) << "object streams stay small";
    for (auto it = kindsIn.cbegin(); it != kindsIn.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << "object stream " << it.key() << " mixes " << it.value().values().join(", ").toStdString();

    const QJsonObject objects =
        QJsonDocument::fromJson(testsupport::ProgramOutput("qpdf", {"--json=1", "--json-key=objects", path}))
            .object()["objects"]
            .toObject();
    EXPECT_EQ(objects[QString("%1 0 R").arg(late)].toObject()["/Late"].toString(), "kept to the end");
    // The catalog's /All entry is a reference string, which is itself the key of the array object.
    const QJsonArray all = objects[objects["1 0 R"].toObject()["/All"].toString()].toArray();
    ASSERT_EQ(all.size(), Count);
    // Indexes on either side of 128 and 4096, and the last one, must each find their own object.
    for (const int i : {0, 1, 127, 128, 4095, 4096, Count - 1})
        EXPECT_EQ(objects[all[i].toString()].toObject()["/N"].toInt(), i) << i;
}
