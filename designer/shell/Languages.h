#pragma once

#include "definition/LanguageFile.h"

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

// Reads a language file for the designer: as the shared reader reads it,
// except that a lone LF also ends a line (a file edited on this system).
definition::LanguageFile ReadDesignerLanguageFile(QByteArrayView bytes);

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
