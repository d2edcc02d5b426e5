#pragma once

#include <QString>

#include <functional>

namespace engine {

// The values of the record page that placeholders name, read at the moment
// of the expansion. Counts are the highest index of each kind (-1 none).
class PlaceholderValues {
public:
    virtual ~PlaceholderValues() = default;
    virtual int currentRecord() const = 0;
    virtual QString programFolder() const = 0; // no trailing "/", except the root
    virtual int fieldCount() const = 0;
    virtual QString fieldText(int n) const = 0;
    virtual int comboCount() const = 0;
    virtual QString comboText(int n) const = 0;
    virtual int memoCount() const = 0;
    virtual QString memoText(int n) const = 0;
    virtual int labelCount() const = 0;
    virtual QString labelTag(int n) const = 0;
    virtual QString labelCaption(int n) const = 0;
    virtual int checkCount() const = 0;
    virtual int checkValue(int n) const = 0;
};

// Replaces every placeholder of text by the value it names, letters
// compared ignoring case, in this order: "ID:", "APATH:", "F<n>:", "C<n>:",
// "M<n>:", "L<n>:" and "L<n>$", "LF$" (CR LF), "K<n>:". Each step works on
// what the steps before it left; a value is not searched again by its own
// step. Numbers are written as they print: "F07:" and numbers past a kind's
// count stay as they are.
QString ExpandPlaceholders(const QString &text, const PlaceholderValues &values);

// Where an inserted value comes from: the record (what the user types into
// the boxes, and the labels' shown captions) or the application itself
// (record number, program folder, label actions, check-box values).
enum class PlaceholderSource { Application, Record };

// Called with each value before it goes into the text; what it returns is
// inserted. Lets a caller percent-encode values for a web address, or note
// that record text went in.
using PlaceholderFilter = std::function<QString(const QString &value, PlaceholderSource source)>;

// The same expansion with every inserted value passed through filter.
QString ExpandPlaceholders(const QString &text, const PlaceholderValues &values, const PlaceholderFilter &filter);

// A value as markup character data: markup characters as entities (the
// apostrophe too), control characters that markup cannot hold dropped.
QString MarkupText(const QString &value);

// The filter of a document template with the file pattern given ("*.xml"):
// in an xml, htm or html document every value goes in as the format's
// character data (markup characters as entities, control characters that
// the format cannot hold dropped); other documents take values as they are.
PlaceholderFilter TemplateValueFilter(const QString &pattern);

// The file dialog's folder ready for a file name: "/" appended unless the
// path already ends with one.
QString ChosenFolderPrefix(const QString &folder);

} // namespace engine
