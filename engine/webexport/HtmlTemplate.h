#pragma once

#include "engine/recordpage/Placeholders.h"

#include <QString>

#include <functional>

namespace engine {

// Runs ExpandPlaceholders over a text with the filter handed to it.
using TemplateExpander = std::function<QString(const QString &text, const PlaceholderFilter &filter)>;

// A document template of the file pattern given ("*.htm") with the record's
// values in place of its placeholders. Other documents take the values as
// TemplateValueFilter gives them; in an htm or html document each value is
// escaped for where it stands:
// - text, comments and ordinary attributes: as character data;
// - an attribute that takes a link (href, src, action...): in a web or
//   mail address that the template's own text makes, and in any link's
//   query, percent-encoded as one component, and among a mail link's
//   recipients as one address, as every mail link takes it; elsewhere as
//   it stands (a mail link so made gets one address too); when the link
//   that results, as the browser reads it out of the written page, is no
//   http, https, mailto or relative link (javascript:, data:, file:...),
//   the record's values are left out of it. An SVG animation of a link
//   (attributeName="href") takes links in its to, from and by, and a list
//   of them in its values;
// - a link the page follows by itself (a frame's, an embedded object's, a
//   script's, the base or a style sheet, and a refresh's), percent-encoded
//   wherever it stands, so no value chooses where the page goes; a value
//   before a refresh's link (in its delay) is left out;
// - a frame's own document (srcdoc): written as a page of its own, then
//   escaped once more for the attribute;
// - a script element or an event attribute (onclick...): as the contents
//   of a JavaScript string, every character but letters, digits, blanks
//   and ".,_-" as a \u escape, so a value can neither end the string nor the
//   element;
// - a tag's or an attribute's name: nothing that could start another
//   attribute; an attribute the template leaves unquoted is written quoted
//   when a value goes into it.
QString ExpandTemplate(const QString &text, const QString &pattern, const TemplateExpander &expand);

// The same over values.
QString ExpandTemplate(const QString &text, const QString &pattern, const PlaceholderValues &values);

} // namespace engine
