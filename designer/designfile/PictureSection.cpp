// Pictures: three design-wide items, then every picture 0 to the count.
//
//   item          kind     holds                           read from format
//   name field    Int16    EmailNameField                              10
//   icon path     DS       the icon file chosen                        10
//   default image DS       path of the picture fields' image           10
//   count         Int16    ObjectCount of pictures (-1 none; earlier designs
//                          wrote 0 and an unplaced picture 0 for none)
//   per picture:
//   field name    DS       PictureFieldName                            17
//   page          Int16
//   visible       Bool     only on page 0
//   print         Byte
//   height, width Single
//   file name     DS       the picture file's name; a full path up to 14
//   picture file  EmbeddedFile, when the name is not empty             15
//   top, left     Single
//   help text     DS
//   appearance    Int16
//   stretch       Bool     set for a picture field
//   border        Int16
//   link          DS       Tag                                         13

#include "designer/designfile/SectionIO.h"

#include "platform/RuntimeError.h"

#include <QDir>

namespace designer::designfile {

namespace {

// Re-creates the embedded file of picture index in a folder of its own and
// returns its path; "" when the stored name is no plain file name or the
// file cannot be made. The stream moves past the file either way.
QString ExtractPicture(SectionReader &in, int index, const QString &storedName)
{
    const QString name = FCname(storedName);
    const bool plain = !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
                       !name.contains(QChar(0));
    const QString folder = plain ? in.pictureFolder(index) : QString();
    if (folder.isEmpty()) {
        in.stream().embeddedFile("picture file");
        return {};
    }
    const QString path = QDir(folder).filePath(name);
    try {
        LBinary(in.stream(), path);
    } catch (const platform::RuntimeError &) {
        return {};
    }
    return path;
}

} // namespace

void WritePictures(SectionWriter &out, Design &design)
{
    out.int16(design.Settings.EmailNameField, "name field");
    out.text(design.Settings.IconPath, "icon path");
    out.text(design.DefaultFieldImagePath, "default image");
    const int count = qMax(HighestStored(design.Pixbox), -1);
    out.int16(count, "count");
    for (int i = 0; i <= count; ++i) {
        Picture &p = design.Pixbox[i];
        out.object("picture", i);
        out.text(p.PictureFieldName, "field name");
        out.int16(p.Tables.Page, "page");
        if (p.Tables.Page == 0)
            out.boolean(p.Visible, "visible");
        out.byte(p.Tables.Print, "print");
        out.geometry(p.Place.Height, "height");
        out.geometry(p.Place.Width, "width");
        // A picture whose file has gone is stored without one, for good.
        if (!IsExistingFile(p.PicturePath))
            p.PicturePath.clear();
        const QString name = FCname(p.PicturePath);
        out.text(name, "file name");
        if (!name.isEmpty())
            SBinary(out.stream(), p.PicturePath, [&](const DesignMessage &m) { out.show(m); });
        out.geometry(p.Place.Top, "top");
        out.geometry(p.Place.Left, "left");
        out.text(p.ToolTipText, "help text");
        out.int16(p.Appearance, "appearance");
        out.boolean(p.Stretch, "stretch");
        out.int16(p.BorderStyle, "border");
        out.text(p.Tag, "link");
    }
}

void ReadPictures(SectionReader &in, Design &design)
{
    if (in.Version >= 10) {
        in.int16(design.Settings.EmailNameField, "name field");
        design.Settings.IconPath = in.text("icon path");
        const QString defaultImage = in.text("default image");
        design.DefaultFieldImagePath = IsExistingFile(defaultImage)
                                           ? defaultImage
                                           : QDir(in.parameters().DesignerFolder).filePath(QStringLiteral("main.jpg"));
    }
    const int count = in.count("count", -1, MaxPictureIndex);
    design.Pixbox.ObjectCount = count;
    for (int i = 0; i <= count; ++i) {
        in.object("picture", i);
        Picture &p = LoadElement(design.Pixbox, i);
        if (in.Version >= 17)
            p.PictureFieldName = in.text("field name");
        in.int16(p.Tables.Page, "page");
        if (p.Tables.Page == 0)
            in.boolean(p.Visible, "visible");
        in.byte(p.Tables.Print, "print");
        in.geometry(p.Place.Height, "height");
        in.geometry(p.Place.Width, "width");

        const QString name = in.text("file name");
        // Older files name the picture file where it was; newer ones carry it.
        const QString path = !name.isEmpty() && in.Version >= 15 ? ExtractPicture(in, i, name) : name;
        p.PicturePath = IsExistingFile(path) ? path : QString();
        if (!name.isEmpty() && p.PicturePath.isEmpty())
            in.show(DesignMessage{TextPictureMissing, QStringLiteral("...") + (path.isEmpty() ? name : path)});

        in.geometry(p.Place.Top, "top");
        in.geometry(p.Place.Left, "left");
        p.ToolTipText = in.text("help text");
        in.int16(p.Appearance, "appearance");
        in.boolean(p.Stretch, "stretch");
        in.int16(p.BorderStyle, "border");
        if (in.Version >= 13)
            p.Tag = in.text("link");
    }
    // Earlier designs stored the unplaced picture 0 also when they had no
    // picture: that is no picture, so the first one placed is P0.
    if (count == 0 && design.Pixbox[0].Tables.Page >= NotPlaced)
        design.Pixbox.ObjectCount = -1;
}

} // namespace designer::designfile
