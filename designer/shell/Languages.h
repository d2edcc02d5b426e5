#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace designer::shell {

constexpr int LangTextCount = 300;

// The interface language in use: its name (the language file's name
// without ".txt"), its code for the generated application, its texts and
// the font character set they are meant for. Entry 0 of LangText is unused.
struct LanguageState {
    QString LanguageName;
    quint8 LanguageCode = 0;
    std::array<QString, LangTextCount + 1> LangText;
    qint16 UiCharset = 0;

    // Entry n, empty outside 1 to 300.
    QString Text(int n) const { return n >= 1 && n <= LangTextCount ? LangText[size_t(n)] : QString(); }
};

// A language file as read: 300 texts, then the font character set, then
// the default font name, one a line.
//
//   line      content
//   1 - 300   text n, the whole line; an empty line is an empty text
//   301       the font character set in decimal, blanks around it allowed
//   302       the default font name
//
// A line ends with CR LF, a CR alone or an LF alone; lines past 302 are
// not read. The bytes are decoded in the code page of line 301's
// character set; the writer ends every line with CR LF.
struct LanguageLines {
    // Texts 1 to the last line the file has (at most 300).
    std::vector<QString> Texts;
    // Line 301 when it holds a 16-bit whole number (halves rounded to even).
    std::optional<qint16> Charset;
    // Line 302, when the file has one.
    std::optional<QString> FontName;
};

LanguageLines ReadLanguageLines(QByteArrayView bytes);
// The bytes of a language file with these texts, character set and font.
QByteArray WriteLanguageLines(const std::array<QString, LangTextCount + 1> &texts, int charset,
                              const QString &fontName);

// The language code a name gives: Russian 6, Swedish 5, Dutch 2, and on a
// switch from the Language menu also "Spanish (Standard)" 7; nothing for
// any other name (the code in force stays).
std::optional<quint8> LanguageCodeFor(const QString &name, bool fromLanguageMenu);

// Where language files are looked up: the user's own folder first (where
// edited languages are written), then the folder beside the program.
class LanguageFolders {
public:
    LanguageFolders(QString userFolder, QString programFolder);

    // The languages, each listed once: every "*.txt" file (any case of the
    // extension) with ".txt" removed as it is spelled, so "Swedish.TXT"
    // stays "Swedish.TXT".
    QStringList List() const;
    // The file of a language: name + ".txt", ignoring case where no file is
    // spelled exactly so; empty when there is none.
    QString FilePath(const QString &name) const;
    // The help file of a language (name + ".chm"), else "English.chm";
    // the path looked for when neither exists.
    QString HelpFile(const QString &name) const;
    // Where an edited language file is written.
    QString UserFilePath(const QString &name) const;

private:
    QString Find(const QString &fileName) const;
    QStringList m_folders;
};

// Reading a language at start: texts 1 to 300 (missing lines empty) and the
// character set (0 when line 301 is no number). A file that cannot be read
// leaves every text empty and the character set 0.
void ReadLanguageAtStart(LanguageState &state, const QString &path);

// A switch from the Language menu. Texts the file holds replace the old
// ones, the others are kept; the character set changes only when line 301
// is a number. Returns the default font: line 302, or fallbackFont when
// the file is missing, short, line 301 is no number or the font is empty.
QString ReadLanguageOnSwitch(LanguageState &state, const QString &path, const QString &fallbackFont);

} // namespace designer::shell
