/*
 * Builds one in-memory Design that holds every object kind the builder handles, all on page 0, for
 * the builder tests to compile and compare. Each kind's array is filled from its template, placed
 * on the page, and given a tab order where it takes input. After each kind, ObjectCount is set to
 * the highest index filled, not to the number of objects: Title ends at 6 and Checkbox at 0. With
 * a non-empty folder, a small generated PNG is written there and linked from the first picture, so
 * tests can check the embedded picture's bytes.
 */
#include "tests/designer/builder/BuilderFixtures.h"

#include "tests/samples/SampleApplication.h"
#include "tests/support/TestSupport.h"

#include <QDir>

namespace buildertest {

using namespace designer;

Design EveryKindDesign(const QString &pictureFolder)
{
    Design d;
    d.PageWidth = 640;
    d.PageHeight = 480;
    d.Form.Caption = QStringLiteral("Shop");
    d.Form8.Text9 = QStringLiteral("csv");

    d.BOXes[0] = SquareTemplate();
    d.BOXes[0].Place = Rect{4, 4, 300, 200};
    d.BOXes[0].Tables.Page = 0;
    d.BOXes.ObjectCount = 0;

    d.LineXY[1] = LineTemplate();
    d.LineXY[1].X1 = 10;
    d.LineXY[1].Y1 = 210;
    d.LineXY[1].X2 = 300;
    d.LineXY[1].Y2 = 210;
    d.LineXY[1].Tables.Page = 0;
    d.LineXY.ObjectCount = 1;

    for (int i = 0; i <= 1; ++i) {
        d.Pixbox[i] = PictureTemplate();
        // The two pictures sit side by side: x is 320 for index 0 and 400 for index 1.
        d.Pixbox[i].Place = Rect{float(320 + 80 * i), 10, 64, 48};
        d.Pixbox[i].Tables.Page = 0;
        d.Pixbox[i].Visible = true;
    }
    d.Pixbox[1].Stretch = true;
    // The builder tests switch this Stretch off to take the design's picture field away.
    d.Pixbox[1].PictureFieldName = QStringLiteral("Photo");
    d.Pixbox.ObjectCount = 1;
    if (!pictureFolder.isEmpty()) {
        const QString path = QDir(pictureFolder).filePath(QStringLiteral("logo.png"));
        // A 16 by 12 picture in one colour; the path is set only once the file exists.
        testsupport::WriteAll(path, samples::PictureFile(16, 12, 0x3366cc));
        d.Pixbox[0].PicturePath = path;
    }

    // The clock and date labels keep a caption, as the design file keeps
    // no empty one.
    d.Title[ClockLabel].Caption = QStringLiteral("00:00");
    d.Title[DateLabel].Caption = QStringLiteral("Date");
    d.Title[6] = LabelTemplate();
    d.Title[6].Caption = QStringLiteral("Customer");
    d.Title[6].Place = Rect{10, 230, 60, 15};
    d.Title[6].Tables.Page = 0;
    d.Title.ObjectCount = 6;

    // names[0] is never read, because field boxes count from 1. Each box sits 24 points lower than
    // the one before, so y is 254, 278 and 302.
    const char *names[] = {"", "Name", "Amount", "Twice"};
    for (int i = 1; i <= 3; ++i) {
        FieldBox &f = d.nameing[i];
        f = FieldTemplate();
        f.Tag = QString::fromLatin1(names[i]);
        f.Place = Rect{80, float(230 + 24 * i), 144, 15};
        f.Tables.Page = 0;
        f.Tables.TabOrder = i;
        f.MaxLength = 20;
        f.Visible = true;
    }
    d.nameing[2].FieldType = 2; // a number
    d.nameing[3].FieldType = 2;
    // The third box computes twice the second, which is why both are number fields.
    d.nameing[3].FieldScript = QStringLiteral("F3=F2*2");
    d.nameing.ObjectCount = 3;

    ComboBox &c = d.cbedit[1];
    c = ComboTemplate();
    c.Tag = QStringLiteral("Colour");
    c.Place = Rect{260, 254, 152, 19};
    c.MaxLength = 10;
    c.Items = QStringList{QStringLiteral("Red"), QStringLiteral("Green")};
    c.Tables.Page = 0;
    c.Tables.TabOrder = 4;
    d.cbedit.ObjectCount = 1;

    MemoBox &m = d.notes[2];
    m = MemoTemplate();
    m.Tag = QStringLiteral("Remarks");
    m.Place = Rect{260, 300, 200, 80};
    m.MaxLength = 200;
    m.Tables.Page = 0;
    m.Tables.TabOrder = 5;
    d.notes.ObjectCount = 2;

    CheckBox &k = d.Checkbox[0];
    k = CheckTemplate();
    k.Tag = QStringLiteral("Paid");
    k.Place = Rect{470, 254, 13, 13};
    k.Tables.Page = 0;
    k.Tables.TabOrder = 6;
    d.Checkbox.ObjectCount = 0;

    Button &b = d.Command1[1];
    b = ButtonTemplate();
    b.Caption = QStringLiteral("Double");
    b.Place = Rect{470, 300, 94, 34};
    b.ButtonScript = QStringLiteral("F3=F2-1");
    b.Tables.Page = 0;
    d.Command1.ObjectCount = 1;

    d.DivBox[1] = ScriptTemplate();
    d.DivBox[1].Tag = QStringLiteral("<b>Shop</b>");
    d.DivBox[1].Place = Rect{10, 400, 120, 30};
    d.DivBox[1].Tables.Page = 0;
    d.DivBox.ObjectCount = 1;
    return d;
}

} // namespace buildertest
