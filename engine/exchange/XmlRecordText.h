#pragma once

// XML record text: one record as the text that travels between generated
// applications on the clipboard and in ".xml" files.
//
//   line                      content
//   declaration               <?xml version="1.0" ?>
//   root start tag            <appname_Record_N>
//   value elements            two blanks, <Name>value</Name>; a memo's value
//                             keeps its CR LF, so its element spans lines
//   flow-page section         only with the flow page: <FLOWPage>, one line
//                             per label and per picture, </FLOWPage>
//   root end tag              </appname_Record_N>
//
// Every line, the last too, ends with CR LF. A flow-page line is two blanks
// and fields joined by "," without blanks:
//   Label,caption,alignment,size,bold,italic,underline,colour,left,top,page
//   Image,picture number,record link,page,left,top,width,height
// Booleans are "-1" or "0"; sizes and positions (twips) are written in
// their shortest form with up to seven digits and "." whatever the locale.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace engine {

// "&", the double quote, "<" and ">" as entities, in that order.
QString XmlEscape(const QString &text);
// The entities back ("&amp;" last, so "&amp;lt;" reads as "&lt;"); the
// entity names match in any letter case.
QString XmlUnescape(const QString &text);

// One value element: the name as it is, the value as it is written (the
// caller escapes what needs it).
struct XmlElement {
    QString name;
    QString value;
};

struct XmlFlowLabel {
    QString caption;
    int alignment = 0; // 0 left, 1 right, 2 centred
    double fontSize = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    qint64 foreColor = 0;
    double left = 0;
    double top = 0;
    int page = 0;
};

struct XmlFlowPicture {
    int number = 0;    // Images/<number>.gif beside the program
    int recordRef = 0; // the record the picture links to
    int page = 0;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct XmlRecord {
    QString appName;
    int recordNumber = 0;
    std::vector<XmlElement> elements;
    bool flowPage = false;
    std::vector<XmlFlowLabel> labels;
    std::vector<XmlFlowPicture> pictures;
};

// "  <name>value</name>" and CR LF.
QString XmlElementLine(const XmlElement &element);
QString XmlRecordTextOf(const XmlRecord &record);

// A single-precision number in its shortest form, "." as the point.
QString SingleText(double value);

// Reads XML record text the tolerant way: each object looks for its own
// element anywhere in the text, and an element once taken is blanked so
// the next object of that name finds the next one.
class XmlRecordReader {
public:
    explicit XmlRecordReader(QString text) : m_text(std::move(text)) {}

    enum class Found { Missing, Taken, Broken };
    // The raw value of the first element name (names compare case
    // included). Broken when its end tag is missing or stands before it.
    Found take(const QString &name, QString &value);
    // The lines of the first flow-page section, CR LF separated; nothing
    // when there is no "<FLOWPage>", Broken via ok=false when its end tag
    // is missing.
    std::optional<QStringList> flowSection(bool &ok);

private:
    QString m_text;
};

// A flow-page line cut at ","; nothing when it is neither a label line
// nor a picture line. A line of its kind with too few fields, or a value
// that is not what its field needs, fails (ok false) with what was read
// before it kept: a font size outside 0 to 255 points and a position or
// size outside the 32-bit range of twips (what a record can keep) fail.
struct XmlFlowLine {
    enum Kind { None, Label, Picture } kind = None;
    XmlFlowLabel label;
    XmlFlowPicture picture;
    bool ok = true;
};
XmlFlowLine ReadFlowLine(const QString &line);

// A check box value in the text: a whole number 0 to 255 in the user's
// locale, rounded; nothing otherwise.
std::optional<int> CheckValueFromXml(const QString &value);

// Whether a picture name from outside may be used: a bare file name of
// eight digits, as the record store names its pictures.
bool IsStoredPictureName(const QString &name);

} // namespace engine
