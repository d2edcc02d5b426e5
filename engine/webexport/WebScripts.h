#pragma once

#include <QString>

#include <vector>

namespace webexport {

// The server scripts of the web exports, as texts with CR LF line ends.

// "index.php": shows the page file "<n>.htm" of the record number asked
// for as "pN" (a whole number; below 1, or not a number, record 1) beneath
// a small form with a back and a forward button, whose captions are given.
QString PageIndexScript(const QString &backCaption, const QString &forwardCaption);

// One posted value of the form page, in its data file's column order.
struct PostedObject {
    enum Kind { Text, Memo, Check };
    QString tag;        // the input's name on the form page
    Kind kind = Text;
    bool isText = true; // false for a number box: its plain numbers stay unmarked
    int maxLength = 0;  // the box's length: longer posts are cut to it
};

// The name under which PHP hands over a posted input: blanks, dots and "["
// become "_".
QString PostedName(const QString &tag);

// The submission script: appends one line per post to the data file
// dataFileName beside it, each value written by the delimited rules
// (cut to its box's length; quoted when it holds a quote, the separator,
// CR or LF, memos always; a value a spreadsheet would compute marked with
// "'" as the delimited export marks it; check boxes as whole numbers),
// under an exclusive lock, and answers "Information has been posted". A
// request that is no post, or posts nothing but blanks (a visit, a reload,
// a crawler), writes nothing and is told so.
// Throws platform::RuntimeError 5 for an empty list.
QString SubmissionScript(const std::vector<PostedObject> &objects, const QString &dataFileName, QChar separator);

// The extensions that web servers hand out as plain data, never run nor
// show as a page: csv, tsv, tab, txt, text, dat and log.
const QStringList &DataExtensions();

// Whether extension is one of DataExtensions, compared ignoring case. The
// PHP form's data file lies beside its script, where anyone may post into
// it, so any other type (a page, a script, one a server may map to either,
// or none at all) is refused.
bool ServedAsData(const QString &extension);

// The data file's heading line with its CR LF: the tags joined by the
// separator.
QString DataFileHeader(const std::vector<PostedObject> &objects, QChar separator);

} // namespace webexport
