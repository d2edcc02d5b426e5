// The settings block follows the header text:
//
//   item  kind      holds                                    read from format
//    2    DS        the application's title (window caption)
//    3    VS Byte   LanguageCode
//    4    DS        font name (Form8 Fonttext)       dropped while KeepFont
//    5    VS Int16  UiCharset                        dropped while KeepFont
//    6    VS Int16  FormatVersion (22)
//    7    DS        caption of the Index menu                  19
//    8    VS Long   highest index of the icon file's bytes     17
//    9    raw       the icon file's bytes, one by one          17
//   10    10 x DS   per document template: extension,          16
//                   template text, menu caption
//   11    DS        extension of the text export               16
//   12    5 x Long  the five page colours                      16
//   13    VS Long   the session date, read and dropped         12
//   14    VS Bool   landscape                                  12
//   15    VS Int16  "Calendar"                                  9
//   16    VS Int16  the scroll bars' pattern (0 to 5)
//   17    VS Long   the scroll bars' colour             applied from 22
//   18    VS Int16  0, read and dropped
//   19    VS Single width of both strips
//   20    VS Int16  DateObjectStyle
//   21-23 VS Single scroll bar left, lower strip top, scroll bar height
//   24-25 VS Single the window's height and width, twips in every format
//   26    DS        the About text
//   27    DS        the tile background picture's path
//   28    VS Bool   the Calculator menu is shown
//   29-30 VS Int16  "Calculator", "About Box"
//   31    VS Bool   the About menu is shown
//   32    VS Int16  "Help File"
//   33    DS        the help file: the design's path and ".chm"
//   34    DS        the main password, as platform/Password keeps it

#include "designer/designfile/SectionIO.h"

#include "platform/Password.h"


namespace designer::designfile {

namespace {

constexpr int HighestScrollPattern = 5;

void WriteFilePlates(SectionWriter &out, Design &design)
{
    for (int i = 0; i < FilePlateCount; ++i) {
        out.object("document template", i);
        out.text(design.Form8.PlateExt[std::size_t(i)], "extension");
        out.text(design.Settings.FilePlateText[std::size_t(i)], "template text");
        out.text(design.Form.Menus.ViewDocName[std::size_t(i)].Caption, "menu caption");
    }
    out.object(nullptr, 0);
}

void ReadFilePlates(SectionReader &in, Design &design)
{
    for (int i = 0; i < FilePlateCount; ++i) {
        in.object("document template", i);
        design.Form8.PlateExt[std::size_t(i)] = in.text("extension");
        design.Settings.FilePlateText[std::size_t(i)] = in.text("template text");
        design.Form.Menus.ViewDocName[std::size_t(i)].Caption = in.text("menu caption");
    }
    in.object(nullptr, 0);
}

// The font named in the settings goes to the templates that new objects
// are made from.
void GiveTemplatesTheFont(Design &design)
{
    const QString &name = design.Form8.Fonttext;
    const int charset = design.Settings.UiCharset;
    for (FontSetting *font : {&design.nameing[0].Font, &design.notes[0].Font, &design.notes[DocumentBoxMemo].Font,
                           &design.cbedit[0].Font}) {
        font->Name = name;
        font->CharSet = charset;
    }
    for (int i = 0; i <= RecordNumberLabel; ++i) {
        design.Title[i].Font.Name = name;
        design.Title[i].Font.CharSet = charset;
    }
    design.Command1[0].Font.CharSet = charset;
}

} // namespace

void WriteSettingsBlock(SectionWriter &out, Design &design)
{
    const double twips = out.parameters().TwipsPerPixel;
    out.text(design.Form.Caption, "title");
    out.byte(design.Settings.LanguageCode, "language");
    out.text(design.Form8.Fonttext, "font");
    out.int16(design.Settings.UiCharset, "character set");
    out.int16(CurrentFormatVersion, "format");
    out.text(design.Form.Menus.IndexFeld.Caption, "Index menu");

    const QByteArray &icon = design.Settings.IconBytes;
    out.int32(qint64(icon.size()) - 1, "icon's highest index");
    out.stream().rawBytes(icon);

    WriteFilePlates(out, design);
    out.text(design.Form8.Text9, "export extension");
    for (Colour colour : design.PageBackColor)
        out.colour(colour, "page colour");
    out.int32(out.parameters().SessionDate, "session date");
    out.boolean(design.Settings.Landscape, "landscape");
    out.int16(design.Form8.Check15, "Calendar");

    out.int16(design.Form.ScrollPattern, "scroll pattern");
    out.colour(design.Form.ScrollBackColor, "scroll colour");
    out.int16(0, "unused");
    out.geometry(design.Layout.StripWidth, "strip width");
    out.int16(design.Settings.DateObjectStyle, "date style");
    out.geometry(design.Layout.ScrollBarLeft, "scroll bar left");
    out.geometry(design.Layout.LowerStripTop, "lower strip top");
    out.geometry(design.Layout.ScrollBarHeight, "scroll bar height");
    out.single(double(design.Form.WindowHeight) * twips, "window height");
    out.single(double(design.Form.WindowWidth) * twips, "window width");

    out.text(design.Form8.text3, "About text");
    out.text(design.TilePicturePath, "tile picture");
    out.boolean(design.Form.Menus.Cal.Visible, "Calculator menu");
    out.int16(design.Form8.Check2[0], "Calculator");
    out.int16(design.Form8.Check2[1], "About Box");
    out.boolean(design.Form.Menus.Aboutit.Visible, "About menu");
    out.int16(design.Form8.Check1, "Help File");
    out.pathText(out.parameters().ProjectPath + QStringLiteral(".chm"), "help file");
    design.Form8.Text5 = platform::KeptPassword(design.Form8.Text5);
    out.text(design.Form8.Text5, "password");
}

void ReadSettingsBlock(SectionReader &in, Design &design)
{
    const OpenParameters &p = in.parameters();
    design.Form.Caption = in.text("title");
    in.byte(design.Settings.LanguageCode, "language");

    const QString font = in.text("font");
    int charset = in.current().Settings.UiCharset;
    in.int16(charset, "character set");
    if (p.KeepFont) {
        design.Form8.Fonttext = in.current().Form8.Fonttext;
        design.Settings.UiCharset = in.current().Settings.UiCharset;
    } else {
        design.Form8.Fonttext = font;
        design.Settings.UiCharset = charset;
    }
    if (p.TakeDefaultFont)
        design.Form8.Fonttext = p.TakeDefaultFont(design.Form8.Fonttext);
    GiveTemplatesTheFont(design);

    int version = 0;
    in.int16(version, "format");
    in.setVersion(version);

    if (in.Version > 18)
        design.Form.Menus.IndexFeld.Caption = in.text("Index menu");
    if (in.Version > 16) {
        const qint32 highest = in.count("icon's highest index", -1, 0x7FFFFFFE);
        design.Settings.IconBytes = in.stream().rawBytes(qint64(highest) + 1, "icon");
    }
    if (in.Version > 15) {
        ReadFilePlates(in, design);
        design.Form8.Text9 = in.text("export extension");
        for (Colour &colour : design.PageBackColor)
            in.colour(colour, "page colour");
    } else {
        design.Form8.PlateExt.fill(QString());
        design.Settings.FilePlateText.fill(QString());
    }
    if (in.Version > 11) {
        in.skip("session date");
        in.boolean(design.Settings.Landscape, "landscape");
    }
    if (in.Version > 8)
        in.int16(design.Form8.Check15, "Calendar");

    int pattern = design.Form.ScrollPattern;
    in.int16(pattern, "scroll pattern");
    design.Form.ScrollPattern = qint16(qBound(0, pattern, HighestScrollPattern));
    Colour scrollColour = design.Form.ScrollBackColor;
    in.colour(scrollColour, "scroll colour");
    if (in.Version > 21)
        design.Form.ScrollBackColor = scrollColour;
    in.skip("unused");
    in.geometry(design.Layout.StripWidth, "strip width");
    in.int16(design.Settings.DateObjectStyle, "date style");
    in.geometry(design.Layout.ScrollBarLeft, "scroll bar left");
    in.geometry(design.Layout.LowerStripTop, "lower strip top");
    in.geometry(design.Layout.ScrollBarHeight, "scroll bar height");
    // The window's own size is in twips in every format.
    const auto windowSize = [&](float &size, const char *item) {
        if (const std::optional<double> twips = in.streamGeometry(item))
            size = float(*twips / p.TwipsPerPixel);
    };
    windowSize(design.Form.WindowHeight, "window height");
    windowSize(design.Form.WindowWidth, "window width");

    design.Form8.text3 = in.text("About text");
    QString tile = in.text("tile picture");
    if (!tile.isEmpty() && !IsExistingFile(tile)) {
        in.show(DesignMessage{TextTileMissing, tile});
        tile.clear();
    }
    design.TilePicturePath = tile;
    in.boolean(design.Form.Menus.Cal.Visible, "Calculator menu");
    in.int16(design.Form8.Check2[0], "Calculator");
    in.int16(design.Form8.Check2[1], "About Box");
    in.boolean(design.Form.Menus.Aboutit.Visible, "About menu");
    in.int16(design.Form8.Check1, "Help File");

    const QString help = in.text("help file");
    if (help.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive) && IsExistingFile(help))
        in.HelpFile = help;
    // An older file's plain password is kept as its hash from here on.
    design.Form8.Text5 = platform::KeptPassword(in.text("password"));
}

} // namespace designer::designfile
