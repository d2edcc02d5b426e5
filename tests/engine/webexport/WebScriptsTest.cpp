#include "engine/webexport/WebScripts.h"
#include "platform/RuntimeError.h"
#include "tests/engine/webexport/PhpServer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace webexport;

namespace {

QString Lines(const QStringList &lines)
{
    return lines.join("\r\n") + "\r\n";
}

} // namespace

TEST(WebScripts, PageIndexScriptReadsTheRecordNumberAsAWholeNumber)
{
    const QString expected = Lines({
        R"(<?php)",
        R"(   $PageNo=isset($_REQUEST["pN"]) && is_string($_REQUEST["pN"]) ? intval($_REQUEST["pN"]) : 1;)",
        R"(   if ($PageNo<1){)",
        R"(     $PageNo=1;)",
        R"(   })",
        R"(   echo '<form action="NextPage.php" method="POST">';)",
        R"(   echo '<div align="right">';)",
        R"(   $n=$PageNo-1;)",
        R"(   echo '<Button onClick="parent.location=\'NextPage.php?pN='.$n.'\'">&lt;Back\'s</Button>';)",
        R"(   echo '<input type="text" Style="text-align:center; Width:70px;" name="pN" Value="'.$PageNo.'">';)",
        R"(   $n=$PageNo+1;)",
        R"(   echo '<Button onClick="parent.location=\'NextPage.php?pN='.$n.'\'">Next \\</Button>';)",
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
    const std::vector<PostedObject> objects{{"First Name", PostedObject::Text, true},
                                            {"Notes", PostedObject::Memo, true},
                                            {"Paid", PostedObject::Check, false},
                                            {"Amount", PostedObject::Text, false}};
    const QString expected = Lines({
        R"(<?php)",
        R"()",
        R"(function Posted($name))",
        R"({)",
        R"(   return isset($_POST[$name]) && is_string($_POST[$name]) ? $_POST[$name] : '';)",
        R"(})",
        R"()",
        R"(function Cell($name, $memo, $text))",
        R"({)",
        R"(   $v = Posted($name);)",
        R"(   $mark = $text && $v !== '' && strpos('=+-@', $v[0]) !== false;)",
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
        R"($SubData = Cell('First_Name', false, true).';'.Cell('Notes', true, true).';'.Whole('Paid').';'.Cell('Amount', false, false);)",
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
    EXPECT_EQ(SubmissionScript(objects, "shop.csv", ';'), expected);
    EXPECT_EQ(DataFileHeader(objects, ';'), "First Name;Notes;Paid;Amount\r\n");
}

TEST(WebScripts, PostedNamesAndAnEmptyForm)
{
    EXPECT_EQ(PostedName("Tel. No [x]"), "Tel__No__x]");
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
    for (const QString query : {"", "?pN=0", "?pN=1/../../x", "?pN=%3Cscript%3E", "?pN[]=3"}) {
        const QByteArray page = server.get("index.php" + query);
        EXPECT_TRUE(page.contains("record one")) << query.toStdString();
        EXPECT_FALSE(page.contains("<script>")) << query.toStdString();
    }

    EXPECT_EQ(server.post("form.php", {{"First Name", "Ann, \"the\"\r\nsecond"}, {"Tel.", "=1+2"}, {"Notes", "a\r\nb"}}).trimmed(),
              "Information has been posted");
    EXPECT_EQ(server.post("form.php", {{"First Name", "Bo"}, {"Paid", "1x"}}).trimmed(), "Information has been posted");
    EXPECT_EQ(testsupport::ReadAll(folder + "form.txt"),
              "First Name,Tel.,Notes,Paid\r\n"
              "\"Ann, \"\"the\"\"\r\nsecond\",\"'=1+2\",\"a\r\nb\",\r\n"
              "Bo,,\"\",1\r\n");
}
