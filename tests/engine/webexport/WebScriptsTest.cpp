/*
 * Checks the PHP scripts that the web export writes. One is the page-index script, which shows one
 * numbered record page. The other is the submission script, which appends each posted form as one
 * delimited line under the header that DataFileHeader writes. The first two tests compare the
 * generated text character by character. The served tests write the scripts into a temporary
 * folder, serve it through PhpServer, and check both the answers to GET and POST requests and the
 * lines that land in the data file. The last two tests check which extensions count as plain data,
 * and that such files come back byte for byte rather than as an HTML page.
 */
#include "engine/webexport/WebScripts.h"
#include "platform/RuntimeError.h"
#include "tests/engine/webexport/PhpServer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace webexport;

namespace {

// Joins the expected script lines with CRLF and ends the last line with CRLF too, so an empty last
// entry adds one more line break after it.
QString Lines(const QStringList &lines)
{
    return lines.join("\r\n") + "\r\n";
}

} // namespace

TEST(WebScripts, PageIndexScriptReadsTheRecordNumberAsAWholeNumber)
{
    // A page number that is missing, is not a string, or is below 1 becomes 1. Each label is
    // HTML-escaped and then escaped for PHP's single-quoted strings: <Back's becomes &lt;Back\'s,
    // and the one backslash in the C++ literal "Next \\" is written as two.
    const QString expected = Lines({
        R"(<?php)",
        R"(   $PageNo=isset($_REQUEST["pN"]) && is_string($_REQUEST["pN"]) ? intval($_REQUEST["pN"]) : 1;)",
        R"(   if ($PageNo<1){)",
        R"(     $PageNo=1;)",
        R"(   })",
        R"(   echo '<form action="index.php" method="POST">';)",
        R"(   echo '<div align="right">';)",
        R"(   $n=$PageNo-1;)",
        R"(   echo '<Button type="button" onClick="parent.location=\'index.php?pN='.$n.'\'">&lt;Back\'s</Button>';)",
        R"(   echo '<input type="text" Style="text-align:center; Width:70px;" name="pN" Value="'.$PageNo.'">';)",
        R"(   $n=$PageNo+1;)",
        R"(   echo '<Button type="button" onClick="parent.location=\'index.php?pN='.$n.'\'">Next \\</Button>';)",
        R"(   echo '</div>';)",
        R"(   echo '</form>';)",
        R"(   $filename=__DIR__.'/'.$PageNo.".htm";)",
        R"(   if (is_file($filename)) {)",
        R"(    $fp=fopen($filename,"r");)",
        R"(     while (!feof($fp)) {)",
        R"(      echo fgets($fp,1024);)",
        R"(     })",
        R"(    fclose($fp);)",
        R"(    })",
        R"(?>)",
    });
    EXPECT_EQ(PageIndexScript("<Back's", "Next \\"), expected);
}

TEST(WebScripts, SubmissionScriptWritesEachValueByTheDelimitedRules)
{
    // The third value sets Cell's $text flag. A length left out is written as 65535, as Amount
    // shows. Text and memo objects go through Cell, the memo with $memo set so that it is always
    // quoted. The check box goes through Whole, which keeps only intval of the post.
    const std::vector<PostedObject> objects{{"First Name", PostedObject::Text, true, 30},
                                            {"Notes", PostedObject::Memo, true, 1000},
                                            {"Paid", PostedObject::Check, false},
                                            {"Amount", PostedObject::Text, false}};
    // Cell puts an apostrophe before a value that starts with =, +, -, @, tab or CR, unless the
    // object is not text and the value reads as a signed number. It also marks a value whose
    // leading apostrophes stand before such a character. It quotes memos, marked values and values
    // holding a quote, the delimiter or a line break. Filled uses PHP's names for the fields, so
    // First Name is read as First_Name.
    const QString expected = Lines({
        R"(<?php)",
        R"()",
        R"(function Posted($name))",
        R"({)",
        R"(   return isset($_POST[$name]) && is_string($_POST[$name]) ? $_POST[$name] : '';)",
        R"(})",
        R"()",
        R"(function Cut($v, $length))",
        R"({)",
        R"(   if (strlen($v) <= $length) {)",
        R"(      return $v;)",
        R"(   })",
        R"(   return preg_match('/^.{0,'.$length.'}/su', $v, $m) ? $m[0] : substr($v, 0, $length);)",
        R"(})",
        R"()",
        R"(function Cell($name, $memo, $text, $length))",
        R"({)",
        R"(   $v = Cut(Posted($name), $length);)",
        R"(   $mark = ($v !== '' && strpos("=+-@\t\r", $v[0]) !== false && ($text || !preg_match('/^[+-][., \\x{00A0}%\\p{Sc}]*[0-9][0-9., \\x{00A0}%\\p{Sc}]*(?:[eE][+-]?[0-9]+)?$/u', $v))))",
        R"(      || preg_match('/^\'+[-=+@\t\r]/', $v);)",
        R"(   if ($memo || $mark || strpbrk($v, '"'.';'."\r\n") !== false) {)",
        R"(      return '"'.($mark ? "'" : '').str_replace('"', '""', $v).'"';)",
        R"(   })",
        R"(   return $v;)",
        R"(})",
        R"()",
        R"(function Whole($name))",
        R"({)",
        R"(   $v = Posted($name);)",
        R"(   return $v === '' ? '' : strval(intval($v));)",
        R"(})",
        R"()",
        R"(function Filled($names))",
        R"({)",
        R"(   foreach ($names as $name) {)",
        R"(      if (trim(Posted($name)) !== '') {)",
        R"(         return true;)",
        R"(      })",
        R"(   })",
        R"(   return false;)",
        R"(})",
        R"()",
        R"(if (!isset($_SERVER['REQUEST_METHOD']) || $_SERVER['REQUEST_METHOD'] !== 'POST' || !Filled(array('First_Name', 'Notes', 'Paid', 'Amount'))) {)",
        R"(   echo "Nothing has been posted: fill in the form and send it.";)",
        R"(   exit;)",
        R"(})",
        R"()",
        R"($SubData = Cell('First_Name', false, true, 30).';'.Cell('Notes', true, true, 1000).';'.Whole('Paid').';'.Cell('Amount', false, false, 65535);)",
        R"()",
        R"($fp = fopen(__DIR__.'/'.'shop.csv',"a") or die("Information file could not be opened");)",
        R"()",
        R"(flock($fp, LOCK_EX);)",
        R"()",
        R"(fwrite($fp, $SubData.chr(13).chr(10));)",
        R"()",
        R"(flock($fp, LOCK_UN);)",
        R"()",
        R"(fclose($fp);)",
        R"()",
        R"(echo "Information has been posted";)",
        R"(?>)",
        R"()",
    });
    // The delimiter passed here is written both between the Cell calls and into Cell's strpbrk
    // set.
    EXPECT_EQ(SubmissionScript(objects, "shop.csv", ';'), expected);
    // The header keeps each object's name as given, blank included, rather than the posted name.
    EXPECT_EQ(DataFileHeader(objects, ';'), "First Name;Notes;Paid;Amount\r\n");
}

TEST(WebScripts, PostedNamesAndAnEmptyForm)
{
    // PHP turns dots, blanks and an opening bracket in a posted name into underscores. So the dot,
    // both blanks and [ each become _, while ] stays.
    EXPECT_EQ(PostedName("Tel. No [x]"), "Tel__No__x]");
    // A form with no objects gets no script: SubmissionScript throws RuntimeError number 5.
    try {
        SubmissionScript({}, "a.txt", ',');
        FAIL() << "an empty form has no script";
    } catch (const platform::RuntimeError &e) {
        EXPECT_EQ(e.number(), 5);
    }
}

// The scripts as a web server runs them.
TEST(WebScripts, ServedScriptsShowWholeRecordsAndAppendOneLinePerPost)
{
    testsupport::TempDir dir;
    const QString folder = dir.path() + "/";
    // Only 1.htm and 12.htm exist, so any request whose page number ends up as 1 shows record one.
    testsupport::WriteAll(folder + "index.php", PageIndexScript("Back", "Next").toLatin1());
    testsupport::WriteAll(folder + "1.htm", "<p>record one</p>\r\n");
    testsupport::WriteAll(folder + "12.htm", "<p>record twelve</p>\r\n");
    const std::vector<PostedObject> objects{{"First Name", PostedObject::Text, true},
                                            {"Tel.", PostedObject::Text, true},
                                            {"Notes", PostedObject::Memo, true},
                                            {"Paid", PostedObject::Check, false}};
    testsupport::WriteAll(folder + "form.php", SubmissionScript(objects, "form.txt", ',').toLatin1());
    testsupport::WriteAll(folder + "form.txt", DataFileHeader(objects, ',').toLatin1());

    PhpServer server(folder);
    ASSERT_TRUE(server.running());
    EXPECT_TRUE(server.get("index.php?pN=12").contains("record twelve"));
    // Each query falls back to page 1. With no pN, or pN=0, the floor of 1 applies. intval turns
    // 1/../../x into 1 and <script> into 0, and an array fails is_string. The page echoes only the
    // integer, never the raw query.
    for (const QString query : {"", "?pN=0", "?pN=1/../../x", "?pN=%3Cscript%3E", "?pN[]=3"}) {
        const QByteArray page = server.get("index.php" + query);
        EXPECT_TRUE(page.contains("record one")) << query.toStdString();
        EXPECT_FALSE(page.contains("<script>")) << query.toStdString();
    }

    // The first post uses every rule at once. The name holds the delimiter, quotes and CRLF, so it
    // is quoted with its quotes doubled. =1+2 in a text box gets the apostrophe, the memo is
    // quoted, and the absent Paid gives an empty cell.
    EXPECT_EQ(server.post("form.php", {{"First Name", "Ann, \"the\"\r\nsecond"}, {"Tel.", "=1+2"}, {"Notes", "a\r\nb"}}).trimmed(),
              "Information has been posted");
    // Tel. and Notes are absent here: the empty text cell stays bare, the empty memo is still
    // written as "", and intval turns 1x into 1.
    EXPECT_EQ(server.post("form.php", {{"First Name", "Bo"}, {"Paid", "1x"}}).trimmed(), "Information has been posted");
    EXPECT_EQ(testsupport::ReadAll(folder + "form.txt"),
              "First Name,Tel.,Notes,Paid\r\n"
              "\"Ann, \"\"the\"\"\r\nsecond\",\"'=1+2\",\"a\r\nb\",\r\n"
              "Bo,,\"\",1\r\n");
}

// A visit to the script (a bookmark, a reload, a crawler) and a post of
// empty boxes write nothing: the next import gets no empty record.
TEST(WebScripts, ServedSubmissionWritesOnlyPostsWithContent)
{
    testsupport::TempDir dir;
    const QString folder = dir.path() + "/";
    const std::vector<PostedObject> objects{{"First Name", PostedObject::Text, true},
                                            {"Notes", PostedObject::Memo, true},
                                            {"Paid", PostedObject::Check, false}};
    testsupport::WriteAll(folder + "form.php", SubmissionScript(objects, "form.txt", ',').toLatin1());
    const QByteArray header = DataFileHeader(objects, ',').toLatin1();
    testsupport::WriteAll(folder + "form.txt", header);
    PhpServer server(folder);
    ASSERT_TRUE(server.running());

    QByteArray body;
    // A GET fails the REQUEST_METHOD test even when its query names the fields. The script still
    // answers with status 200 and its notice.
    for (const char *visit : {"form.php", "form.php?First%20Name=Ann&Paid=1"}) {
        EXPECT_EQ(server.status(visit, &body), 200) << visit;
        EXPECT_EQ(body.trimmed(), "Nothing has been posted: fill in the form and send it.") << visit;
    }
    EXPECT_EQ(server.post("form.php", {}).trimmed(), "Nothing has been posted: fill in the form and send it.");
    // Posts of a blank and a line break alone fail Filled, which trims each value before testing
    // it.
    EXPECT_EQ(server.post("form.php", {{"First Name", " "}, {"Notes", "\r\n"}}).trimmed(),
              "Nothing has been posted: fill in the form and send it.");
    EXPECT_EQ(testsupport::ReadAll(folder + "form.txt"), header) << "no line for what posts nothing";

    // A check box alone counts as content. The line is an empty name, the quoted empty memo, and
    // 1.
    EXPECT_EQ(server.post("form.php", {{"Paid", "1"}}).trimmed(), "Information has been posted");
    EXPECT_EQ(testsupport::ReadAll(folder + "form.txt"), header + ",\"\",1\r\n") << "one line for a post";
}

// Hostile posts: each value lands in a file that a spreadsheet opens, so it
// is marked as the delimited export marks it, and it is cut to its box.
TEST(WebScripts, ServedSubmissionMarksFormulasAndCutsLongPosts)
{
    testsupport::TempDir dir;
    const QString folder = dir.path() + "/";
    const std::vector<PostedObject> objects{{"Name", PostedObject::Text, true, 20},
                                            {"Amount", PostedObject::Text, false, 40},
                                            {"Qty", PostedObject::Text, false, 40},
                                            {"Notes", PostedObject::Memo, true, 1000},
                                            {"Paid", PostedObject::Check, false}};
    testsupport::WriteAll(folder + "order.php", SubmissionScript(objects, "order.txt", ',').toLatin1());
    testsupport::WriteAll(folder + "order.txt", DataFileHeader(objects, ',').toLatin1());
    PhpServer server(folder);
    ASSERT_TRUE(server.running());

    const QString calc = "=cmd|' /C calc'!A0";
    // Each case posts one field and gives the whole expected line. Name is text; Amount and Qty
    // are not. So -12.5 and -$4.5E+3 read as signed numbers and stay bare, and +1,234.50 is quoted
    // only for its comma. By contrast, -5 in the text box, values with no digit before the e (-e5,
    // +E1, -$e5), and values opening with tab or CR are all marked.
    const struct {
        QString field, value, line;
    } cases[] = {
        {"Amount", calc, ",\"'" + calc + "\",,\"\","},
        {"Qty", "@SUM(1+1)*cmd|' /C calc'!A0", ",,\"'@SUM(1+1)*cmd|' /C calc'!A0\",\"\","},
        {"Amount", "-1+cmd|' /C calc'!A0", ",\"'-1+cmd|' /C calc'!A0\",,\"\","},
        {"Amount", "-12.5", ",-12.5,,\"\","},
        {"Qty", "+1,234.50", ",,\"+1,234.50\",\"\","},
        {"Name", "\t=1+2", "\"'\t=1+2\",,,\"\","},
        {"Name", "\r=1+2", "\"'\r=1+2\",,,\"\","},
        {"Name", "-5", "\"'-5\",,,\"\","},
        {"Amount", "-e5", ",\"'-e5\",,\"\","},
        {"Qty", "+E1", ",,\"'+E1\",\"\","},
        {"Amount", "-$e5", ",\"'-$e5\",,\"\","},
        {"Amount", "-$4.5E+3", ",-$4.5E+3,,\"\","},
        // A text whose own "'"s stand before such a character is marked too,
        // so that the import, which takes off one "'", gives it back as posted.
        {"Name", "'=1+2", "\"''=1+2\",,,\"\","},
        {"Amount", "''-5", ",\"'''-5\",,\"\","},
        {"Name", "'plain", "'plain,,,\"\","},
        {"Name", "<script>alert(1)</script>", "<script>alert(1)</sc,,,\"\","},
        {"Name", QString(30, QChar(0xC4)), QString(20, QChar(0xC4)) + ",,,\"\","},
        {"Notes", QString(7 * 1024 * 1024, 'A'), ",,,\"" + QString(1000, 'A') + "\","},
    };
    QString expected = DataFileHeader(objects, ',');
    for (const auto &c : cases) {
        EXPECT_EQ(server.post("order.php", {{c.field, c.value}}).trimmed(), "Information has been posted")
            << c.value.left(40).toStdString();
        expected += c.line + "\r\n";
    }
    // The file is read as UTF-8 and split at CRLF only, so the lone CR in the tab and CR cases
    // stays inside its line. Comparing line by line points a failure at a single case.
    const QStringList written = QString::fromUtf8(testsupport::ReadAll(folder + "order.txt")).split("\r\n");
    const QStringList lines = expected.split("\r\n");
    ASSERT_EQ(written.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(written[i].toStdString(), lines[i].toStdString()) << i;
}

TEST(WebScripts, OnlyPlainDataExtensionsServeTheFormsDataFile)
{
    // Case does not matter: TXT passes as well as txt.
    for (const char *extension : {"txt", "csv", "TXT", "tsv", "tab", "dat", "text", "log"})
        EXPECT_TRUE(ServedAsData(extension)) << extension;
    // Rejected are empty text, script and page types, near misses such as dat2, and anything
    // holding a dot, slash, blank or non-ASCII character.
    for (const char *extension : {"", "php", "PHP", "phtml", "php2", "php5", "php6", "phpt", "pgif", "html", "htm",
                                  "hta", "htc", "mht", "mhtml", "asa", "cer", "ashx", "asmx", "jspx", "js", "svg",
                                  "shtml", "dat2", "t.php", "txt/../x", "tx t", "t\xc3\xa4t"})
        EXPECT_FALSE(ServedAsData(QString::fromUtf8(extension))) << extension;
}

// A data file beside the script, as a web server hands it out: its bytes
// as they are, never run, never a page.
TEST(WebScripts, ServedDataFilesAreHandedOutAsData)
{
    testsupport::TempDir dir;
    const QString folder = dir.path() + "/";
    const QByteArray content = "Name\r\n<?php echo 'ran'; ?><script>alert(1)</script>\r\n";
    // Every data extension gets the same content, a PHP tag and a script tag included.
    for (const QString &extension : DataExtensions())
        testsupport::WriteAll(folder + "form." + extension, content);
    PhpServer server(folder);
    ASSERT_TRUE(server.running());
    for (const QString &extension : DataExtensions()) {
        QProcess curl;
        // -D - makes curl write the response headers to stdout ahead of the body, which is split
        // off at the first blank line below.
        curl.start("curl", {"-s", "-m", "10", "-D", "-", server.url("form." + extension)});
        ASSERT_TRUE(curl.waitForFinished(15000));
        const QByteArray answer = curl.readAllStandardOutput();
        const qsizetype body = answer.indexOf("\r\n\r\n");
        ASSERT_GE(body, 0) << extension.toStdString();
        const QByteArray head = answer.left(body).toLower();
        // The body must equal the file byte for byte, so the PHP inside it was not run, and the
        // headers must name no text/html type.
        EXPECT_EQ(answer.mid(body + 4), content) << extension.toStdString();
        EXPECT_FALSE(head.contains("text/html")) << extension.toStdString() << head.toStdString();
    }
}
