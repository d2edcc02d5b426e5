/*
 * Checks the pieces a mail draft is built from and the writing of a draft file. MailDraftHead,
 * AttachmentPart and MailDraftEnd are joined in that order into one message. MailAddressText makes
 * the To text that goes into the head, MailDate makes its date, and WriteMailDraft picks the file
 * the draft lands in. Recipients are checked by parsing a written draft with Python's email
 * package, so that test needs Python on the machine.
 */
#include "engine/pdfmail/MailDraft.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace engine;

TEST(MailDraft, HeadAndPartsAreWrittenLineForLine)
{
    // The head ends with the inner alternative part already closed, so each attachment part that
    // follows opens with the outer boundary and MailDraftEnd closes it.
    const QByteArray head = MailDraftHead("\"Ann\"<ann@example.org>", "05-26-2013", "Shop");
    EXPECT_EQ(head, "Reply-To: \r\n"
                    "To: \"Ann\"<ann@example.org>\r\n"
                    "From: \r\n"
                    "Subject: Attached, \r\n"
                    "Date: 05-26-2013\r\n"
                    "X-Mailer: Shop\r\n"
                    "MIME-Version: 1.0\r\n"
                    "Content-Type: multipart/related; type=\"multipart/alternative\"; boundary=\"NextMimePart\"\r\n"
                    "X-Unsent: 1\r\n"
                    "X-MimeOLE: Produced By Quorvel\r\n"
                    "\r\n"
                    "This is a multi-part message in MIME format.\r\n"
                    "\r\n"
                    "--NextMimePart\r\n"
                    "Content-Type: multipart/alternative; boundary=\"Next2MimePart\"\r\n"
                    "\r\n"
                    "--Next2MimePart\r\n"
                    "Content-Type: text/plain; charset=\"UTF-8\"\r\n"
                    "Content-Transfer-Encoding: quoted-printable\r\n"
                    "\r\n"
                    "--Next2MimePart--\r\n");
    // Three data bytes make one Base64 group, YWJj, and every data line ends in CRLF.
    EXPECT_EQ(AttachmentPart("abc", "Record7.pdf"), "\r\n"
                                                    "--NextMimePart\r\n"
                                                    "Content-Type: application/octet-stream; Name=\"Record7.pdf\"\r\n"
                                                    "Content-Transfer-Encoding: base64\r\n"
                                                    "Content-ID: <Record7.pdf>\r\n"
                                                    "Content-Disposition: attachment; filename=\"Record7.pdf\"\r\n"
                                                    "\r\n"
                                                    "YWJj\r\n");
    EXPECT_EQ(MailDraftEnd(), "--NextMimePart--\r\n");

    // With no address at all the To line is left out, while an empty date still gives a Date line
    // with nothing after the colon.
    const QByteArray noAddress = MailDraftHead(std::nullopt, "", "Shop");
    EXPECT_TRUE(noAddress.startsWith("Reply-To: \r\nFrom: \r\nSubject: Attached, \r\nDate: \r\nX-Mailer: Shop\r\n"))
        << "no To line at all; the Date line without a date";
    // The full head above has 21 CRLF-ended lines; leaving out the To line gives 20.
    EXPECT_EQ(noAddress.count("\r\n"), 20);
    EXPECT_TRUE(MailDraftHead(QString(), "", "Shop").contains("\r\nTo: \r\n")) << "an empty address still has its line";
}

TEST(MailDraft, Base64LinesHoldNineteenGroups)
{
    // The headers do not depend on the data, so the length of the empty part marks where the
    // Base64 text begins in every other part.
    const QByteArray headers = AttachmentPart({}, "R.pdf");
    const struct {
        int bytes;
        QStringList lines;
    } cases[] = {
        {0, {}},
        {1, {"AA=="}},
        {2, {"AAE="}},
        {3, {"AAEC"}},
        {57, {QByteArray(QByteArray(57, 0).toBase64())}},
        {58, {QByteArray(QByteArray(57, 0).toBase64()), "AA=="}},
    };
    for (const auto &c : cases) {
        QByteArray bytes(c.bytes, 0);
        // Only the short cases count up from 0; the 57 and 58 byte cases stay all zero, so their
        // expected lines can be built from zero bytes.
        for (int i = 0; i < c.bytes && c.bytes < 57; ++i)
            bytes[i] = char(i);
        const QByteArray data = AttachmentPart(bytes, "R.pdf").mid(headers.size());
        const QStringList lines = c.lines;
        // No data gives no line at all, not a lone CRLF.
        EXPECT_EQ(data, (lines.isEmpty() ? QString() : lines.join("\r\n") + "\r\n").toLatin1()) << c.bytes;
    }
    EXPECT_EQ(QByteArray(57, 0).toBase64().size(), 76);
}

TEST(MailDraft, ToLineRowsAndUnsafeTexts)
{
    // Without an address a name comes out alone and unquoted; with an address the name, even an
    // empty one, is quoted before the bracketed address.
    EXPECT_EQ(MailAddressText(false, "x", false, "y"), "");
    EXPECT_EQ(MailAddressText(true, "Ann Lee", false, "y"), "Ann Lee");
    EXPECT_EQ(MailAddressText(false, "x", true, "a@b.c"), "\"\"<a@b.c>");
    EXPECT_EQ(MailAddressText(true, "Ann", true, "a@b.c"), "\"Ann\"<a@b.c>");
    // Line breaks vanish from the name and its quote and backslash are escaped; the address keeps
    // one pair of brackets and loses everything from its line break on.
    const QString to = MailAddressText(true, "Ann\r\nBcc: all@x.org \"the\" \\", true, "<a@b.c?attach=/etc/passwd>\r\nX: 1");
    EXPECT_EQ(to, "\"AnnBcc: all@x.org \\\"the\\\" \\\\\"<a@b.c?attach=/etc/passwd>");
    const QByteArray head = MailDraftHead(to, "01-02-2003", "Shop\r\nBcc: x");
    // The head has 21 lines, as with any To line, so neither the address nor the line break in the
    // mailer's name opened a header line of its own.
    EXPECT_EQ(head.count("\r\n"), 21) << "no header line more";
}

// A record's address field holds one address: a mail program reading the
// draft finds exactly that one recipient, and what was left out is said.
TEST(MailDraft, ARecordsAddressIsOneRecipient)
{
    const struct {
        QString address, recipient, dropped;
    } cases[] = {
        {"\"Mallory\" <m@evil.example>, b@c.d", "m@evil.example", "b@c.d"},
        {"a@b.c; d@e.f, g@h.i", "a@b.c", "d@e.f, g@h.i"},
        {"a@b.c,", "a@b.c", ""},
        {"x@y.z\r\nBcc: s@e.x", "x@y.z", "Bcc: s@e.x"},
        {"a@b.c www.x.org", "a@b.c", "www.x.org"},
        {"Ann Lee <ann@example.org>", "ann@example.org", ""},
        {"<a@b.c>\r\nCc: d@e.f", "a@b.c", ""},
        {"mailto:MAILTO: Mailto:a@b.c", "a@b.c", ""},
    };
    testsupport::TempDir dir;
    const QString draft = dir.file("draft.eml");
    const QString script = QStringLiteral(
        "import email, email.utils, json, sys\n"
        "m = email.message_from_binary_file(open(sys.argv[1], 'rb'))\n"
        "print(json.dumps([[a for n, a in email.utils.getaddresses(m.get_all('To', []))],"
        " m.get_all('Cc'), m.get_all('Bcc')]))\n");
    for (const auto &c : cases) {
        QString dropped;
        // Whatever part of the field is not taken as the recipient comes back in dropped.
        const QString to = MailAddressText(true, "Ann", true, c.address, &dropped);
        // A whole draft is written so the parser reads it as a mail program would.
        testsupport::WriteAll(draft, MailDraftHead(to, "", "Shop") + AttachmentPart("x", "R.pdf") + MailDraftEnd());
        const QString parsed =
            QString::fromUtf8(testsupport::ProgramOutput(testsupport::Python(), {"-c", script, draft})).trimmed();
        EXPECT_EQ(parsed.toStdString(), QString("[[\"%1\"], null, null]").arg(c.recipient).toStdString())
            << c.address.toStdString();
        EXPECT_EQ(dropped, c.dropped) << c.address.toStdString();
    }
}

TEST(MailDraft, DateIsMonthDayYearInEveryLocale)
{
    testsupport::LocaleScope german(testsupport::German());
    // Even under a German locale the date is month-day-year, with a two-digit month and day.
    EXPECT_EQ(MailDate(QDate(2013, 5, 26)), "05-26-2013");
    EXPECT_EQ(MailDate(QDate(2024, 12, 1)), "12-01-2024");
}

TEST(MailDraft, ADraftTakesTheFirstFreeNameAndTheOldestWhenAllAreUsed)
{
    testsupport::TempDir dir;
    const QString folder = dir.path() + "/";
    // Names are tried as Newmail.eml, then Newmail1.eml up to Newmail20.eml, and the first that
    // does not exist is taken.
    EXPECT_EQ(WriteMailDraft(folder, "one"), folder + "Newmail.eml");
    EXPECT_EQ(WriteMailDraft(folder, "two"), folder + "Newmail1.eml");
    QFile::remove(folder + "Newmail.eml");
    // A name freed by deleting its file is taken again before any later number.
    EXPECT_EQ(WriteMailDraft(folder, "three"), folder + "Newmail.eml");
    for (int n = 2; n <= 20; ++n)
        EXPECT_EQ(WriteMailDraft(folder, "more"), folder + QString("Newmail%1.eml").arg(n));
    QFile f(folder + "Newmail7.eml");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Setting an old modification time makes Newmail7.eml the oldest of the 21 drafts.
    f.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    f.close();
    // With all 21 names in use the oldest file is overwritten, so the folder still holds 21 files
    // afterwards.
    EXPECT_EQ(WriteMailDraft(folder, "last"), folder + "Newmail7.eml");
    EXPECT_EQ(testsupport::ReadAll(folder + "Newmail7.eml"), "last");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 21);
    // A folder that does not exist yields an empty path.
    EXPECT_EQ(WriteMailDraft(folder + "missing/", "x"), "") << "a folder that cannot take it";
}

TEST(MailDraft, AReadOnlyFolderGetsNoDraft)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    testsupport::TempDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0500);
    EXPECT_EQ(WriteMailDraft(dir.path() + "/", "x"), "");
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
}
