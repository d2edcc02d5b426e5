#pragma once

#include "designer/shell/Languages.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace shelltest {

// A language file whose text k is prefix + k, with lineCount lines in all
// (302 for a whole file: the character set on 301, the font on 302).
inline QByteArray LanguageBytes(const QString &prefix, int lineCount = 302, const QByteArray &charset = " 0 ",
                                const QByteArray &font = "Arial")
{
    QByteArray bytes;
    for (int n = 1; n <= lineCount; ++n) {
        if (n <= 300)
            bytes += (prefix + QString::number(n)).toLatin1();
        else if (n == 301)
            bytes += charset;
        else if (n == 302)
            bytes += font;
        bytes += "\r\n";
    }
    return bytes;
}

inline void WriteLanguage(const QString &folder, const QString &fileName, const QByteArray &bytes)
{
    QDir().mkpath(folder + QStringLiteral("/Languages"));
    QFile file(folder + QStringLiteral("/Languages/") + fileName);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

inline designer::shell::LanguageState LanguageOf(const QString &prefix)
{
    designer::shell::LanguageState l;
    for (int n = 1; n <= designer::shell::LangTextCount; ++n)
        l.LangText[size_t(n)] = prefix + QString::number(n);
    return l;
}

} // namespace shelltest
