/*
 * Writes one record's template document, with its placeholders expanded through the caller's
 * callback and the text encoded in the code page for the given charset.
 */
#include "engine/webexport/TemplatePage.h"

#include "engine/exchange/ExportCommand.h"
#include "platform/Codec.h"
#include "platform/ExchangeText.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "platform/Settings.h"

namespace webexport {

QString WriteTemplatePage(const QString &prefix, int record, const QString &pattern, const QString &templateText,
                          const std::function<QString(const QString &)> &expand, int charset)
{
    // An empty template returns "" before any path is built or file touched.
    if (templateText.isEmpty())
        return {};
    // The extension comes from the design: it never leads out of the folder.
    const QString extension = engine::TemplateDocumentExtension(pattern);
    // Prefix "out/", record 12 and pattern "*.txt" give "out/12.txt".
    const QString path = prefix + QString::number(record) + extension;
    const QString text = (expand ? expand(templateText) : templateText) + QStringLiteral("\r\n");
    try {
        platform::WriteFileWhole(path, platform::ExchangeDocument(text, extension, platform::CodePageForCharset(charset)));
    } catch (const platform::RuntimeError &) {
        return {};
    }
    return path;
}

} // namespace webexport
