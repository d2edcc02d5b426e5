#include "engine/pdfmail/PdfStreamingWriter.h"
#include "tests/support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
        engine::PdfStreamingWriter writer(doc, path);
        PdfObject *object = doc.GetObjects().CreateObject();
        PdfDictionary &d = object->GetDictionary();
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
    const double expected[] = {0.5, -1.25, 3, 0, 0, 123456.789};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(reals[i].toDouble(), expected[i]) << i;
    EXPECT_EQ(test["/Big"].toDouble(), -9007199254740993.0);
    EXPECT_EQ(test["/Text"].toString(), "(a) \\ b");
    EXPECT_EQ(test["/On"].toBool(), true);
    EXPECT_TRUE(test["/None"].isNull());
    EXPECT_EQ(test["/Nested"].toArray()[0].toArray().size(), 0);
    EXPECT_EQ(test["/Nested"].toArray()[1].toObject()["/Ref"].toString(), "1 0 R");
}
