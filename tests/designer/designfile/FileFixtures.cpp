/*
 * Writes design files item by item through a StreamWriter in the layout of a chosen format number,
 * giving reader and writer checks bytes built apart from the production writer. WriteDesign fixes
 * the section order: settings, count, template square, squares, lines, picture head, pictures,
 * fields, labels, then the later sections. Each Write function includes items depending on
 * FixtureFile::Version or on the item's own page. While writing, text, file and count record the
 * offset of each text length, file length and count in Texts, Files and Counts. The fuzz checks
 * use those offsets to damage exactly those places. SameBytes compares results and reports the
 * first differing byte.
 */
#include "FileFixtures.h"

#include "platform/Codec.h"
#include "tests/support/TestSupport.h"

namespace fixtures {

::testing::AssertionResult SameBytes(const QByteArray &actual, const QByteArray &expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    // Walks to the first index where the arrays differ or the shorter one ends; when one is a
    // prefix of the other, that index is the shorter size.
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    // Dumps up to 48 bytes starting 16 before the difference, clamped at 0, so the difference sits
    // near the start of each dump.
    const qsizetype from = qMax<qsizetype>(0, at - 16);
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size() << ", first difference at byte " << at
           << "\n  actual:   " << testsupport::Hex(actual.mid(from, 48)).toStdString()
           << "\n  expected: " << testsupport::Hex(expected.mid(from, 48)).toStdString();
}

void FixtureFile::text(const QString &v)
{
    // The offset is taken before writing, so it points at the text's two-byte length.
    Texts.push_back(m_w.position());
    // Text is converted to code page bytes before it is stored.
    m_w.designString(platform::ToCodePage(v), "");
}

void FixtureFile::file(const QByteArray &v)
{
    Files.push_back(m_w.position());
    m_w.embeddedFile(v, "");
}

void FixtureFile::count(int v)
{
    Counts.push_back(m_w.position());
    // Writes an ordinary Int16 slot; recording its offset is the only difference from int16.
    int16(v);
}

void WriteSettings(FixtureFile &f, const SettingsItems &s)
{
    // Each "v > n" test writes items only formats after n hold, and items gated on higher numbers
    // come earlier in the block.
    const int v = f.Version;
    f.text(s.Header);
    f.text(s.Title);
    f.byte(s.Language);
    f.text(s.Font);
    f.int16(s.Charset);
    // The format number itself is stored inside the settings.
    f.int16(v);
    if (v > 18)
        f.text(s.IndexCaption);
    if (v > 16) {
        // The icon's length is a Long slot recorded among the counts, so the fuzz can damage it;
        // size() gives the current offset.
        f.Counts.push_back(f.size());
        // The stored value is the icon's last index, its size minus one: the 10 bytes of
        // "ICON-BYTES" store 9. The bytes then follow raw, with no count of their own.
        f.int32(s.Icon.size() - 1);
        f.raw(s.Icon);
    }
    if (v > 15) {
        // Ten triples of texts, of which only the first holds the Plate values; the other nine are
        // empty texts of two bytes each.
        for (int i = 0; i < 10; ++i) {
            f.text(i == 0 ? s.Plate[0] : QString());
            f.text(i == 0 ? s.Plate[1] : QString());
            f.text(i == 0 ? s.Plate[2] : QString());
        }
        f.text(s.ExportExtension);
        for (qint64 colour : s.PageColours)
            f.int32(colour);
    }
    if (v > 11) {
        f.int32(s.SessionDate);
        f.boolean(s.Landscape);
    }
    if (v > 8)
        f.int16(s.Calendar);
    f.int16(s.Pattern);
    f.int32(s.ScrollColour);
    // A fixed zero Int16 slot sits between the scroll colour and the strip width.
    f.int16(0);
    f.single(s.StripWidth);
    f.int16(s.DateStyle);
    f.single(s.ScrollBarLeft);
    f.single(s.LowerStripTop);
    f.single(s.ScrollBarHeight);
    f.single(s.WindowHeight);
    f.single(s.WindowWidth);
    f.text(s.About);
    f.text(s.Tile);
    f.boolean(s.CalculatorMenu);
    f.int16(s.Calculator);
    f.int16(s.AboutBox);
    f.boolean(s.AboutMenu);
    f.int16(s.HelpFile);
    f.text(s.HelpPath);
    f.text(s.Password);
}

void WriteSquare(FixtureFile &f, const SquareItems &s)
{
    f.int16(s.Page);
    f.byte(s.Print);
    // The Visible slot is written only for an item on page 0.
    if (s.Page == 0)
        f.boolean(s.Visible);
    f.int32(s.Back);
    f.int32(s.Border);
    f.int32(s.Fill);
    f.int16(s.Shape);
    f.int16(s.BorderWidth);
    f.int16(s.FillStyle);
    f.int16(s.BorderStyle);
    f.single(s.Width);
    f.single(s.Height);
    f.single(s.Top);
    f.single(s.Left);
}

void WriteLine(FixtureFile &f, const LineItems &l)
{
    f.int16(l.Page);
    if (l.Page == 0)
        f.boolean(l.Visible);
    f.single(l.X1);
    f.single(l.Y1);
    f.single(l.X2);
    f.single(l.Y2);
    f.int32(l.Colour);
    f.byte(l.Print);
}

void WritePictureHead(FixtureFile &f, const QString &defaultImage)
{
    // Formats before 10 have no picture head at all.
    if (f.Version < 10)
        return;
    f.int16(0);
    f.text(QStringLiteral("/icons/app.ico"));
    f.text(defaultImage);
}

void WritePicture(FixtureFile &f, const PictureItems &p)
{
    if (f.Version >= 17)
        f.text(p.FieldName);
    f.int16(p.Page);
    if (p.Page == 0)
        f.boolean(p.Visible);
    f.byte(p.Print);
    f.single(p.Height);
    f.single(p.Width);
    f.text(p.FileName);
    // The embedded file follows only from format 15, and only when a file name was stored.
    if (f.Version >= 15 && !p.FileName.isEmpty())
        f.file(p.File);
    f.single(p.Top);
    f.single(p.Left);
    f.text(p.Help);
    f.int16(p.Appearance);
    f.boolean(p.Stretch);
    f.int16(p.Border);
    if (f.Version >= 13)
        f.text(p.Link);
}

void WriteField(FixtureFile &f, const FieldItems &x)
{
    const int v = f.Version;
    if (v >= 19)
        f.byte(x.Chart);
    if (v >= 18)
        f.boolean(x.NA);
    // Formats up to 18 hold one extra text here, which the fixture fills with a fixed value.
    if (v <= 18)
        f.text(QStringLiteral("old text"));
    f.int16(x.Page);
    if (v >= 11)
        f.byte(x.NoDefaultDate);
    if (x.Page == 0)
        f.boolean(x.Visible);
    f.byte(x.Lock);
    f.int16(x.Print);
    if (v >= 14)
        f.byte(x.NoSearch);
    f.single(x.Width);
    f.single(x.Height);
    f.int32(x.Length);
    f.single(x.Top);
    f.single(x.Left);
    f.text(x.Font);
    f.int32(x.Fore);
    f.boolean(x.Bold);
    f.boolean(x.Italic);
    f.int32(x.Back);
    f.single(x.Size);
    f.text(x.Name);
    if (v >= 4)
        f.int16(x.Tab);
    f.int16(x.Appearance);
    f.int16(x.Border);
    // Frame style and colour exist only for flat field boxes (Appearance 0), and only from format
    // 8.
    if (x.Appearance == 0 && v >= 8) {
        f.int32(x.FrameStyle);
        f.int32(x.FrameColour);
    }
    f.int16(x.Alignment);
    f.text(x.Help);
    f.int16(x.DayOffset);
    f.byte(x.TextCase);
    f.byte(x.Type);
    f.text(x.Formula);
    if (v >= 16)
        f.text(x.Text);
}

void WriteLabel(FixtureFile &f, const LabelItems &l)
{
    if (f.Version > 4)
        f.int16(l.Alignment);
    f.int16(l.Page);
    if (l.Page == 0)
        f.boolean(l.Visible);
    f.byte(l.Print);
    f.text(l.Font);
    f.boolean(l.Italic);
    f.boolean(l.Bold);
    if (f.Version > 1)
        f.boolean(l.Underline);
    f.single(l.Size);
    f.int32(l.Colour);
    f.single(l.Left);
    f.single(l.Top);
    f.text(l.Caption);
    f.text(l.Tag);
    f.text(l.Tooltip);
}

FixtureFile WriteDesign(int version, const DesignItems &items)
{
    FixtureFile f(version);
    WriteSettings(f, items.Settings);
    // The count holds the number of given squares. The template square on page 5 always follows
    // it, before the given ones.
    f.count(int(items.Squares.size()));
    SquareItems templateSquare;
    templateSquare.Page = 5;
    WriteSquare(f, templateSquare);
    for (const SquareItems &s : items.Squares)
        WriteSquare(f, s);
    // Lines and pictures store their number minus one, so two lines write 1 and no lines write -1.
    // Fields and labels store their number as it is.
    f.count(int(items.Lines.size()) - 1);
    for (const LineItems &l : items.Lines)
        WriteLine(f, l);
    WritePictureHead(f, items.DefaultImage);
    f.count(int(items.Pictures.size()) - 1);
    for (const PictureItems &p : items.Pictures)
        WritePicture(f, p);
    f.count(int(items.Fields.size()));
    for (const FieldItems &x : items.Fields)
        WriteField(f, x);
    f.count(int(items.Labels.size()));
    for (const LabelItems &l : items.Labels)
        WriteLabel(f, l);
    WriteLaterSections(f, items.Later);
    return f;
}

} // namespace fixtures
