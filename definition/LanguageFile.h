#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace definition {

// A language file: the interface texts of one language, the source of a
// generated application's default messages, captions and statistics texts.
//
//   line      content
//   1 - 300   texts 1 to 300, one a line, each the whole line
//   301       the font character set, in decimal; blanks around it allowed
//   302       the name of the language's default font
//
// A line ends with CR LF or with a CR alone; a lone LF belongs to its line.
// Lines after 302 are ignored. The texts are single-byte characters in the
// code page of the character set on line 301 (Windows-1252 when it names
// none we know).
struct LanguageFile {
    static constexpr int TextCount = 300;

    // Texts 1 to the last the file holds (at most 300): Texts[0] is text 1.
    // Texts past a short file's end are missing, not empty.
    std::vector<QString> Texts;
    // Line 301 as a 16-bit number; nothing when the file has no such line
    // or the line is not a number.
    std::optional<qint16> Charset;
    // Line 302; empty when the file has none.
    QString FontName;
    bool HasFontLine = false;

    // Text n (1 to 300); empty when the file does not hold it.
    QString text(int n) const;
    // Every line from 1 to 302 was there and line 301 is a number.
    bool complete() const;
};

LanguageFile ReadLanguageFile(QByteArrayView bytes);
// Reads the file at path; throws platform::RuntimeError when it cannot.
LanguageFile LoadLanguageFile(const QString &path);

// Fills a generated application's default texts from a language's texts,
// entry by entry as the designer's texts feed them: messages 0 to 59,
// captions 0 to 52 and 54 to 71 (caption 53 and those above 71 are left as
// they are), statistics texts 0 to 6. A language whose text 80 is empty has
// no such texts: then nothing changes and the result is false. The spans
// hold at least 60, 72 and 7 entries.
bool FillApplicationTexts(const LanguageFile &language, std::span<QString> messages, std::span<QString> captions,
                          std::span<QString> statistics);

} // namespace definition
