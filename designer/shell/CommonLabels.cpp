/*
 * Holds the Common Labels window's display order as values 101 to 400, each being 100 plus an
 * entry number, together with the English reference texts and a sorted flag per column. SortToggle
 * sorts that order by one column's texts, or restores the natural order. LanguageFileBytes writes
 * the texts in force out as a language file.
 */
#include "designer/shell/CommonLabels.h"

#include "platform/Codec.h"
#include "platform/Files.h"

#include <algorithm>
#include <numeric>

namespace designer::shell {

CommonLabels::CommonLabels()
{
    // Natural order: position 101 holds 101, which is entry 1, and position 400 holds 400.
    std::iota(m_order.begin(), m_order.end(), FirstPosition);
}

void CommonLabels::LoadReference(const QString &englishPath)
{
    if (englishPath.isEmpty())
        return;
    // English.txt is parsed completely before any text is copied, so a parse failure leaves every
    // reference text as it was.
    try {
        const definition::LanguageFile english = ReadDesignerLanguageFile(platform::ReadFileWhole(englishPath));
        for (int n = 1; n <= LangTextCount; ++n)
            m_reference[size_t(n - 1)] = english.text(n);
    } catch (const std::exception &) {
        // Without English.txt the English column stays empty.
    }
}

void CommonLabels::SortToggle(int column, const LanguageState &language)
{
    // A second click on the same column restores the natural order even if the other column was
    // sorted since. The other column's flag is left as it is.
    bool &sorted = m_sorted[size_t(column)];
    if (sorted) {
        std::iota(m_order.begin(), m_order.end(), FirstPosition);
        sorted = false;
        return;
    }
    auto text = [&](int order) {
        // For example, order 105 stands for entry 5.
        const int entry = order - 100;
        return column == 0 ? Reference(entry) : language.Text(entry);
    };
    // A stable sort by character codes: equal texts, the empty ones among
    // them, keep the order they were shown in.
    std::stable_sort(m_order.begin(), m_order.end(),
                     [&](int a, int b) { return QString::compare(text(a), text(b), Qt::CaseSensitive) < 0; });
    sorted = true;
}

QByteArray LanguageFileBytes(const LanguageState &language, const QString &fontName)
{
    const platform::CodePage page = platform::CodePageForCharset(language.UiCharset);
    const QByteArray lineEnd("\r\n");
    QByteArray bytes;
    for (int n = 1; n <= LangTextCount; ++n)
        bytes += platform::ToCodePage(language.Text(n), page) + lineEnd;
    // For example, charset 238 gives the line " 238 " followed by CR LF.
    bytes += ' ' + QByteArray::number(language.UiCharset) + ' ' + lineEnd;
    bytes += platform::ToCodePage(fontName, page) + lineEnd;
    return bytes;
}

} // namespace designer::shell
