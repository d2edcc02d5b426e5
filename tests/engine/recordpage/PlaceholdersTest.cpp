#include "engine/recordpage/Placeholders.h"

#include <QStringList>

#include <gtest/gtest.h>

using engine::ExpandPlaceholders;

namespace {

struct Page : engine::PlaceholderValues {
    int record = 12;
    QStringList fields{"", "f1", "f2", "f3"}, combos{"", "c1", "c2"}, memos{"", "m1"};
    QStringList tags{"", "", "", "", "", "", "tag6"}, captions{"", "help", "10:00am", "", "", "00000012", "cap6"};
    QList<int> checks{1, 0};

    int currentRecord() const override { return record; }
    QString programFolder() const override { return "/opt/app"; }
    int fieldCount() const override { return int(fields.size()) - 1; }
    QString fieldText(int n) const override { return fields[n]; }
    int comboCount() const override { return int(combos.size()) - 1; }
    QString comboText(int n) const override { return combos[n]; }
    int memoCount() const override { return int(memos.size()) - 1; }
    QString memoText(int n) const override { return memos[n]; }
    int labelCount() const override { return int(captions.size()) - 1; }
    QString labelTag(int n) const override { return tags[n]; }
    QString labelCaption(int n) const override { return captions[n]; }
    int checkCount() const override { return int(checks.size()) - 1; }
    int checkValue(int n) const override { return checks[n]; }
};

} // namespace

TEST(Placeholders, FormsAndTheirOrder)
{
    Page page;
    struct Case { const char *text, *expanded; };
    const Case cases[] = {
        {"no placeholders", "no placeholders"},
        {"Record ID: id:", "Record 12 12"},
        {"VALID:", "VAL12"},
        {"APATH:/x", "/opt/app/x"},
        {"F1:-f3:", "f1-f3"},
        {"F4: F0: F01:", "F4: F0: F01:"},
        {"C2: M1: m2:", "c2 m1 m2:"},
        {"L6: L6$ L2$ L7$", "tag6 cap6 10:00am L7$"},
        {"a LF$b lf$c", "a \r\nb \r\nc"},
        {"K0:K1:K2:", "10K2:"},
        {"F1", "F1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExpandPlaceholders(c.text, page), c.expanded) << c.text;
}

TEST(Placeholders, ValuesMeetLaterStepsOnly)
{
    Page page;
    page.fields = {"", "C1:", "ID:"};
    page.combos = {"", "F2:"};
    EXPECT_EQ(ExpandPlaceholders("F1:|C1:|F2:", page), "F2:|F2:|ID:")
        << "a field text is expanded by the combo step; a combo text is not by the field step";

    page.fields = {""};
    for (int i = 1; i <= 12; ++i)
        page.fields << QString("v%1").arg(i);
    EXPECT_EQ(ExpandPlaceholders("F10:F1:", page), "v10v1");
    const QString stored = "Record ID:";
    EXPECT_EQ(ExpandPlaceholders(stored, page), "Record 12");
    page.record = 13;
    EXPECT_EQ(ExpandPlaceholders(stored, page), "Record 13") << "the stored text keeps its placeholders";
    EXPECT_EQ(engine::ChosenFolderPrefix("/"), "/");
    EXPECT_EQ(engine::ChosenFolderPrefix("/data"), "/data/");
}

TEST(Placeholders, MarkupTemplatesTakeValuesAsCharacterData)
{
    Page page;
    page.fields[1] = QStringLiteral("Tom & \"Jerry\" <script>it's</script>");
    page.fields[2] = QString::fromUtf8("M\xc3\xbcller\x01\x1b\x7f") + QChar(0) + QChar(0x85) + QStringLiteral("\tx\r\ny");
    page.memos[1] = QStringLiteral("\"><img src=x onerror=alert(1)>");
    const QString text = QStringLiteral("<r id=\"ID:\" f='F1:'>F1:|F2:|M1:</r>LF$");
    const QString markup = QStringLiteral(
        "<r id=\"12\" f='Tom &amp; &quot;Jerry&quot; &lt;script&gt;it&#39;s&lt;/script&gt;'>"
        "Tom &amp; &quot;Jerry&quot; &lt;script&gt;it&#39;s&lt;/script&gt;|") +
        QString::fromUtf8("M\xc3\xbcller") + QStringLiteral("\tx\r\ny|&quot;&gt;&lt;img src=x onerror=alert(1)&gt;</r>\r\n");
    const struct {
        const char *pattern;
        bool escaped;
    } cases[] = {{"*.xml", true}, {"*.HTM", true}, {"*.html", true}, {"*.txt", false}, {"*.xml.txt", false},
                 {"*.rtf", false}};
    for (const auto &c : cases)
        EXPECT_EQ(ExpandPlaceholders(text, page, engine::TemplateValueFilter(c.pattern)),
                  c.escaped ? markup : ExpandPlaceholders(text, page))
            << c.pattern;
}
