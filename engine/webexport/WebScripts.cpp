/*
 * Builds the PHP server scripts of the web exports as texts, and decides which data-file types the
 * PHP form may write to. PhpLiteral quotes every caption, name, separator and file name that goes
 * into the generated PHP, so none of them can end a literal early. SubmissionScript turns the list
 * of posted objects into one Cell or Whole call per column, in the list's order. DataFileHeader
 * writes the same tags in the same order, so the heading and each posted line line up column by
 * column.
 */
#include "engine/webexport/WebScripts.h"

#include "engine/exchange/ExportText.h"
#include "engine/webexport/WebText.h"
#include "platform/RuntimeError.h"

#include <QStringList>

namespace webexport {

namespace {

// Every generated script ends each of its lines with CR LF, the last line included.
const QString CrLf = QStringLiteral("\r\n");

// The longest value the script keeps of a box without a length of its own,
// and the most a pattern's repeat count may say.
constexpr int LongestCut = 65535;

// A PHP string literal in single quotes.
QString PhpLiteral(const QString &text)
{
    // Backslashes are doubled before quotes are escaped; in the other order, the backslash just
    // added before each quote would be doubled too. Example: it's becomes 'it\'s' and a\b becomes
    // 'a\\b'.
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

} // namespace

QString PageIndexScript(const QString &backCaption, const QString &forwardCaption)
{
    // Inside the echoed single-quoted strings: markup escaped, then PHP's.
    const auto caption = [](const QString &text) { return PhpLiteral(HtmlEscape(text)).mid(1).chopped(1); };
    // The caption helper strips the outer quotes that PhpLiteral adds, because the text is spliced
    // into an echo whose single-quoted string is already open. On record 1 the back button asks
    // for pN=0, which the script's own check turns back into 1.
    const QStringList lines{
        QStringLiteral("<?php"),
        QStringLiteral("   $PageNo=isset($_REQUEST[\"pN\"]) && is_string($_REQUEST[\"pN\"]) ? intval($_REQUEST[\"pN\"]) : 1;"),
        QStringLiteral("   if ($PageNo<1){"),
        QStringLiteral("     $PageNo=1;"),
        QStringLiteral("   }"),
        QStringLiteral("   echo '<form action=\"index.php\" method=\"POST\">';"),
        QStringLiteral("   echo '<div align=\"right\">';"),
        QStringLiteral("   $n=$PageNo-1;"),
        QStringLiteral("   echo '<Button type=\"button\" onClick=\"parent.location=\\'index.php?pN='.$n.'\\'\">") +
            caption(backCaption) + QStringLiteral("</Button>';"),
        QStringLiteral("   echo '<input type=\"text\" Style=\"text-align:center; Width:70px;\" name=\"pN\" "
                       "Value=\"'.$PageNo.'\">';"),
        QStringLiteral("   $n=$PageNo+1;"),
        QStringLiteral("   echo '<Button type=\"button\" onClick=\"parent.location=\\'index.php?pN='.$n.'\\'\">") +
            caption(forwardCaption) + QStringLiteral("</Button>';"),
        QStringLiteral("   echo '</div>';"),
        QStringLiteral("   echo '</form>';"),
        QStringLiteral("   $filename=__DIR__.'/'.$PageNo.\".htm\";"),
        QStringLiteral("   if (is_file($filename)) {"),
        QStringLiteral("    $fp=fopen($filename,\"r\");"),
        QStringLiteral("     while (!feof($fp)) {"),
        QStringLiteral("      echo fgets($fp,1024);"),
        QStringLiteral("     }"),
        QStringLiteral("    fclose($fp);"),
        QStringLiteral("    }"),
        QStringLiteral("?>"),
    };
    return lines.join(CrLf) + CrLf;
}

QString PostedName(const QString &tag)
{
    // Example: the tag "Post code.1" is read back as "Post_code_1".
    QString name = tag;
    for (QChar &c : name)
        if (c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('['))
            c = QLatin1Char('_');
    return name;
}

QString SubmissionScript(const std::vector<PostedObject> &objects, const QString &dataFileName, QChar separator)
{
    // An empty list would give a script with no columns and an empty Filled array, so it is
    // refused up front with error 5.
    if (objects.empty())
        throw platform::RuntimeError(platform::ErrInvalidProcedureCall, QStringLiteral("no placed objects"));
    QStringList terms;
    // Each object adds one term, duplicates included. A box's length caps its cut; a length of 0
    // or less, or one above LongestCut, is cut at LongestCut. Example: maxLength 20 gives
    // Cell('x', false, true, 20), and maxLength 0 gives 65535.
    for (const PostedObject &o : objects) {
        const QString name = PhpLiteral(PostedName(o.tag));
        if (o.kind == PostedObject::Check)
            terms << QStringLiteral("Whole(%1)").arg(name);
        else
            terms << QStringLiteral("Cell(%1, %2, %3, %4)")
                         .arg(name, o.kind == PostedObject::Memo ? QStringLiteral("true") : QStringLiteral("false"),
                              o.isText ? QStringLiteral("true") : QStringLiteral("false"),
                              QString::number(o.maxLength > 0 ? qMin(o.maxLength, LongestCut) : LongestCut));
    }
    // Filled gets each posted name only once, even where several objects share a tag.
    QStringList names;
    for (const PostedObject &o : objects)
        names << PhpLiteral(PostedName(o.tag));
    names.removeDuplicates();
    // The separator goes into the script as a PHP literal, both in Cell's list of characters that
    // force quoting and between the columns of $SubData.
    const QString sep = PhpLiteral(QString(separator));
    // Inside the generated script, Cut first compares byte length, then cuts at the given number
    // of characters with a UTF-8 pattern, falling back to a byte cut when the pattern fails. Cell
    // marks a value starting with =, +, -, @, tab or CR unless it is a number box's plain number,
    // and also one led by quotes before such a character. A marked value, a memo, or a value
    // holding a quote, the separator, CR or LF is quoted with its quotes doubled, and a mark goes
    // in as ' after the opening quote. Example: -5 in a text box is written "'-5", and in a number
    // box -5.
    const QStringList lines{
        QStringLiteral("<?php"),
        QString(),
        QStringLiteral("function Posted($name)"),
        QStringLiteral("{"),
        QStringLiteral("   return isset($_POST[$name]) && is_string($_POST[$name]) ? $_POST[$name] : '';"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("function Cut($v, $length)"),
        QStringLiteral("{"),
        QStringLiteral("   if (strlen($v) <= $length) {"),
        QStringLiteral("      return $v;"),
        QStringLiteral("   }"),
        QStringLiteral("   return preg_match('/^.{0,'.$length.'}/su', $v, $m) ? $m[0] : substr($v, 0, $length);"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("function Cell($name, $memo, $text, $length)"),
        QStringLiteral("{"),
        QStringLiteral("   $v = Cut(Posted($name), $length);"),
        QStringLiteral("   $mark = ($v !== '' && strpos(\"=+-@\\t\\r\", $v[0]) !== false && ($text || !preg_match(%1, $v)))")
            .arg(PhpLiteral(QLatin1Char('/') + QString::fromLatin1(engine::PlainNumberPattern) + QStringLiteral("/u"))),
        QStringLiteral("      || preg_match('/^\\'+[-=+@\\t\\r]/', $v);"),
        QStringLiteral("   if ($memo || $mark || strpbrk($v, '\"'.%1.\"\\r\\n\") !== false) {").arg(sep),
        QStringLiteral("      return '\"'.($mark ? \"'\" : '').str_replace('\"', '\"\"', $v).'\"';"),
        QStringLiteral("   }"),
        QStringLiteral("   return $v;"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("function Whole($name)"),
        QStringLiteral("{"),
        QStringLiteral("   $v = Posted($name);"),
        QStringLiteral("   return $v === '' ? '' : strval(intval($v));"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("function Filled($names)"),
        QStringLiteral("{"),
        QStringLiteral("   foreach ($names as $name) {"),
        QStringLiteral("      if (trim(Posted($name)) !== '') {"),
        QStringLiteral("         return true;"),
        QStringLiteral("      }"),
        QStringLiteral("   }"),
        QStringLiteral("   return false;"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("if (!isset($_SERVER['REQUEST_METHOD']) || $_SERVER['REQUEST_METHOD'] !== 'POST' || !Filled(array(") +
            names.join(QStringLiteral(", ")) + QStringLiteral("))) {"),
        QStringLiteral("   echo \"Nothing has been posted: fill in the form and send it.\";"),
        QStringLiteral("   exit;"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("$SubData = ") + terms.join(QStringLiteral(".%1.").arg(sep)) + QLatin1Char(';'),
        QString(),
        QStringLiteral("$fp = fopen(__DIR__.'/'.%1,\"a\") or die(\"Information file could not be opened\");")
            .arg(PhpLiteral(dataFileName)),
        QString(),
        QStringLiteral("flock($fp, LOCK_EX);"),
        QString(),
        QStringLiteral("fwrite($fp, $SubData.chr(13).chr(10));"),
        QString(),
        QStringLiteral("flock($fp, LOCK_UN);"),
        QString(),
        QStringLiteral("fclose($fp);"),
        QString(),
        QStringLiteral("echo \"Information has been posted\";"),
        QStringLiteral("?>"),
        QString(),
    };
    return lines.join(CrLf) + CrLf;
}

const QStringList &DataExtensions()
{
    // Built on the first call and shared by every caller after that.
    static const QStringList types{
        QStringLiteral("csv"), QStringLiteral("tsv"), QStringLiteral("tab"), QStringLiteral("txt"),
        QStringLiteral("text"), QStringLiteral("dat"), QStringLiteral("log"),
    };
    return types;
}

bool ServedAsData(const QString &extension)
{
    // Example: CSV and Csv pass; htm and an empty extension do not.
    return DataExtensions().contains(extension, Qt::CaseInsensitive);
}

QString DataFileHeader(const std::vector<PostedObject> &objects, QChar separator)
{
    // The tags go in as given, not as PostedName rewrites them, with one per object and duplicates
    // kept, so the heading has as many columns as each posted line.
    QStringList tags;
    for (const PostedObject &o : objects)
        tags << o.tag;
    return tags.join(separator) + CrLf;
}

} // namespace webexport
