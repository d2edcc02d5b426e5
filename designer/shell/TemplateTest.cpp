/*
 * Fills a document template with the values that stand on a design's objects and writes it as a
 * test file in a given folder. WriteTemplateTest checks the template's extension with
 * SafeTemplateExtension, fills the text with FillTemplate, converts it to the code page of the
 * design's UI charset and writes it whole; the result carries either the written path or a
 * message.
 */
#include "designer/shell/TemplateTest.h"

#include "platform/Codec.h"
#include "platform/Files.h"

#include <QDir>

namespace designer::shell {

QString FillTemplate(const Design &d, QString text, const std::function<QString(int)> &memoText)
{
    // The colon after the number keeps "F1:" from matching inside "F12:", so the ascending order
    // of replacements within one kind does not matter.
    auto fill = [&text](QChar letter, int n, const QString &value) {
        text.replace(letter + QString::number(n) + QLatin1Char(':'), value);
    };
    // The bound is the smaller of the object count and the highest index, so n never passes
    // either.
    for (int n = 1; n <= std::min(d.nameing.ObjectCount, d.nameing.HighestIndex()); ++n)
        fill(QLatin1Char('F'), n, d.nameing[n].Text);
    for (int n = 1; n <= std::min(d.cbedit.ObjectCount, d.cbedit.HighestIndex()); ++n)
        fill(QLatin1Char('C'), n, d.cbedit[n].Text);
    for (int n = 1; n <= std::min(d.notes.ObjectCount, d.notes.HighestIndex()); ++n)
        fill(QLatin1Char('M'), n, memoText ? memoText(n) : QString());
    for (int n = 0; n <= std::min(d.Checkbox.ObjectCount, d.Checkbox.HighestIndex()); ++n)
        fill(QLatin1Char('K'), n, QString::number(d.Checkbox[n].Value));
    return text;
}

bool SafeTemplateExtension(const QString &extension)
{
    if (extension.isEmpty() || extension.size() > 16)
        return false;
    for (QChar c : extension)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    return extension.compare(QLatin1String("desktop"), Qt::CaseInsensitive) != 0;
}

TemplateTestResult WriteTemplateTest(const Design &d, int i, const QString &folder,
                                     const std::function<QString(int)> &memoText)
{
    TemplateTestResult result;
    // A template number out of range returns both fields empty, with no message.
    if (i < 0 || i >= FilePlateCount)
        return result;
    const QString extension = d.Form8.PlateExt[size_t(i)];
    if (!SafeTemplateExtension(extension)) {
        result.Message = QStringLiteral("The template's extension \"%1\" cannot name a file: use 1 to 16 letters or "
                                        "digits.")
                             .arg(extension);
        return result;
    }
    const QString text = FillTemplate(d, d.Settings.FilePlateText[size_t(i)], memoText);
    const QString path = QDir(folder).filePath(QStringLiteral("Temp.") + extension);
    try {
        // In the code page the generated program writes its documents in.
        platform::WriteFileWhole(path, platform::ToCodePage(text + QStringLiteral("\r\n"),
                                                            platform::CodePageForCharset(d.Settings.UiCharset)));
    } catch (const std::exception &) {
        result.Message = QStringLiteral("The test file '%1' could not be written.").arg(path);
        return result;
    }
    result.Path = path;
    return result;
}

} // namespace designer::shell
