/*
 * Builds the fixtures shared by the clipboard tests. SampleDesign fills one object of each kind.
 * It mostly copies that kind's element 0 template and then overrides values, puts the object on
 * page index 0, and sets the table's ObjectCount to that object's index. Clip prefixes a record
 * with the marker line a paste needs. Selecting returns a state with one object chosen.
 * Recorded::Hooks returns paste hooks that log each call into the Recorded.
 */
#include "ClipFixtures.h"

using namespace designer;

namespace cliptest {

Design SampleDesign()
{
    Design d;
    // No New Record button: the design's objects are placed below.
    d.Command1[0].Tables.Page = NotPlaced;
    // The button template is kept off every page and hidden; button 1 copies it, and then place()
    // makes the copy visible on page 0.
    d.Command1[0].Visible = false;
    // A generic lambda, so it serves any kind with Place, Visible and Tables.Page; the line has
    // end points instead and sets its page directly.
    auto place = [](Rect r, auto &o) {
        o.Place = r;
        o.Visible = true;
        o.Tables.Page = 0;
    };

    FieldBox &f = d.nameing[1];
    f = d.nameing[0];
    place(Rect{40, 60, 144, 20}, f);
    f.Frame = BoxFrame{Rect{37, 57, 150, 26}, 1, 255, 16777215};
    f.Alignment = 1;
    f.BackColor = 16777215;
    f.ForeColor = 0;
    f.Font = FontSetting{QStringLiteral("Arial"), 9, true, false, false, 0};
    f.ToolTipText = QStringLiteral("Net, gross");
    f.MaxLength = 12;
    f.Tables.Print = 1;
    f.Tables.NoSearch = 1;
    // A fraction of a day: 8.5 / 24 is 08:30, which the field record writes as 08:30:00.
    f.FieldDefault = 8.5 / 24;
    f.FieldDayOffset = -3;
    f.FieldType = 5;
    f.FieldTextCase = 1;
    // Refers to field 1, the box itself; pasting it as field 2 turns this into F2*2.
    f.FieldScript = QStringLiteral("F1*2");
    f.FieldNA = -1;
    f.Tag = QStringLiteral("Amount");
    d.nameing.ObjectCount = 1;

    MemoBox &m = d.notes[2];
    m = d.notes[0];
    place(Rect{20, 30, 96, 76}, m);
    m.Frame = BoxFrame{Rect{18, 28, 100, 80}, 1, 0, 16777215};
    m.Appearance = 1;
    m.BackColor = 12632256;
    // 0x80000008 does not fit a signed 32-bit int, so the memo record writes it as -2147483640,
    // that is 2147483656 minus 2^32.
    m.ForeColor = 0x80000008;
    m.Font.Italic = true;
    m.ToolTipText = QStringLiteral("Tip");
    m.BorderStyle = 1;
    m.MaxLength = 400;
    m.Tables.Print = 1;
    m.Tables.NoSearch = 1;
    d.notes.ObjectCount = 2;

    ComboBox &c = d.cbedit[1];
    c = d.cbedit[0];
    place(Rect{120, 48, 152, c.Place.Height}, c);
    c.BackColor = 16777215;
    c.MaxLength = 60;
    c.Frame.BorderStyle = 1;
    c.Frame.BorderColor = 0;
    c.Frame.Place = Rect{119, 47, 154, c.Place.Height + 2};
    c.Tables.Print = 1;
    c.Items = QStringList{QStringLiteral("Red"), QStringLiteral("Green")};
    c.Enabled = false;
    d.cbedit.ObjectCount = 1;

    Picture &p = d.Pixbox[0];
    place(Rect{5, 6, 70, 80}, p);
    p.PicturePath = QStringLiteral("/pictures/a,b.png");
    p.Appearance = 1;
    p.Stretch = true;
    p.Tag = QStringLiteral("http://x");
    p.ToolTipText = QStringLiteral("Tip");
    p.Tables.Print = 1;
    d.Pixbox.ObjectCount = 0;

    CheckBox &k = d.Checkbox[0];
    place(Rect{40, 200, 13, 13}, k);
    k.Appearance = 1;
    k.Value = 1;
    k.Tag = QStringLiteral("CheckField3");
    k.Tables.Print = 1;
    d.Checkbox.ObjectCount = 0;

    Label &l = d.Title[6];
    l = d.Title[0];
    place(Rect{12.5f, 30, 0, 0}, l);
    l.Caption = QStringLiteral("Total, net");
    l.Tables.Print = 1;
    l.Alignment = 2;
    l.Font = FontSetting{QStringLiteral("Times New Roman"), 11, true, false, true, 0};
    l.Tag = QStringLiteral("mailto:a@b.c");
    l.ToolTipText = QStringLiteral("Help");
    l.ForeColor = 255;
    d.Title.ObjectCount = 6;

    Line &line = d.LineXY[1];
    line = d.LineXY[0];
    line = Line{40, 60, 300, 60, 0, true, {}};
    line.Tables.Page = 0;
    line.Tables.Print = 1;
    d.LineXY.ObjectCount = 1;

    Square &s = d.BOXes[0];
    place(Rect{10, 20, 30, 40}, s);
    s.BorderStyle = 1;
    s.FillColor = 255;
    s.Shape = 3;
    s.FillStyle = 0;
    s.BorderWidth = 2;
    s.Tables.Print = 1;
    d.BOXes.ObjectCount = 0;

    Script &script = d.DivBox[1];
    script = d.DivBox[0];
    place(Rect{100, 50, 51, 35}, script);
    // Holds both a comma and a CR LF pair, so the script record shows both escapes.
    script.Tag = QStringLiteral("<b>a,b</b>\r\nx");
    d.DivBox.ObjectCount = 1;

    Button &b = d.Command1[1];
    b = d.Command1[0];
    place(Rect{100, 40, 94, 34}, b);
    b.BackColor = 65535;
    b.ForeColor = 0;
    b.Caption = QStringLiteral("Next");
    b.Tag = QStringLiteral(">");
    b.ToolTipText.clear();
    b.ButtonIcon = 4;
    d.Command1.ObjectCount = 1;
    return d;
}

QString Clip(const QString &record)
{
    // The marker must match exactly and be followed by CR LF; a changed case, a trailing space or
    // a missing line break makes the paste refuse the text.
    return QStringLiteral("~FMCET2.0\r\n") + record;
}

DesignerState Selecting(int kind, int i)
{
    DesignerState s;
    s.SelectedKind = kind;
    s.SelectedIndex(kind) = i;
    return s;
}

clipboard::PasteHooks Recorded::Hooks()
{
    clipboard::PasteHooks h;
    // Each hook captures this, so the Recorded must outlive every use of the returned hooks.
    h.ShowMessage = [this](int n) { messages << n; };
    h.AssignTab = [this] { ++assignTab; };
    h.ButtonIcons = [this](int i) { icons << i; };
    h.EnableDesignObjects = [this](bool on) { enabling << on; };
    h.ReadableImage = [](const QString &path) { return path.endsWith(QLatin1String(".png")); };
    return h;
}

} // namespace cliptest
