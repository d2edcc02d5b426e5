/*
 * Builds the bytes of an unsent mail and writes them where the mail program can open them.
 * OneMailAddress and MailAddressText clean a record's address text into the To line. The caller
 * joins MailDraftHead, AttachmentPart and MailDraftEnd in that order to make the draft.
 * WriteMailDraft picks a free "Newmail" name or the oldest one. OpenNewMailDraft writes into the
 * temporary folder and opens the result, telling the user through TellNotWritten when nothing
 * could be written.
 */
#include "engine/pdfmail/MailDraft.h"

#include "engine/pdfmail/PdfDocumentBox.h"
#include "platform/ExchangeText.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/Shell.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace engine {

namespace {

constexpr int DraftNames = 21;
// 19 groups of 3 bytes make 57 bytes a line, which base64 turns into 76 characters.
constexpr int Base64LineGroups = 19; // 76 characters

// A nullopt entry adds nothing, while an empty QString still adds CR LF; MailDraftHead uses this
// to make its blank lines and to drop the To line.
QByteArray Lines(std::initializer_list<std::optional<QString>> lines)
{
    QByteArray out;
    for (const std::optional<QString> &line : lines)
        if (line)
            out += platform::ExchangeBytes(*line) + "\r\n";
    return out;
}

// Drops every code unit below 32 and DEL, so CR, LF and tabs cannot split a header line;
// characters above 127 stay.
QString WithoutControls(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (c.unicode() >= 32 && c.unicode() != 127)
            out += c;
    return out;
}

} // namespace

QString OneMailAddress(const QString &address, QString *dropped)
{
    // One address: what follows a comma or semicolon, or a blank or line
    // break after the address, is another recipient or a header.
    QString mail = address;
    QStringList left;
    const qsizetype more = mail.indexOf(QRegularExpression(QStringLiteral("[,;]")));
    if (more >= 0) {
        left << mail.mid(more + 1).trimmed();
        mail.truncate(more);
    }
    // "Name <address>": the address in the brackets.
    const qsizetype open = mail.indexOf(QLatin1Char('<'));
    const qsizetype close = mail.indexOf(QLatin1Char('>'), open + 1);
    if (open >= 0 && close > open)
        mail = mail.mid(open + 1, close - open - 1);
    mail = mail.trimmed();
    // "mailto:" in front, once or more often, in any case, is no part of
    // the address.
    while (mail.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        mail = mail.mid(7).trimmed();
    const qsizetype blank = mail.indexOf(QRegularExpression(QStringLiteral("\\s")));
    if (blank >= 0) {
        // Prepended so the dropped text keeps the order it had in the address, ahead of what
        // followed the comma.
        left.prepend(mail.mid(blank).trimmed());
        mail.truncate(blank);
    }
    mail = WithoutControls(mail);
    // This removes a lone "<" or ">" that the bracket step left in place.
    mail.removeIf([](QChar c) { return c == u'<' || c == u'>' || c == u'"'; });
    if (dropped)
        *dropped = WithoutControls(left.join(QLatin1Char(' ')).trimmed());
    return mail;
}

QString MailAddressText(bool hasNameField, const QString &name, bool hasAddressField, const QString &address,
                        QString *dropped)
{
    QString text = hasNameField ? WithoutControls(name) : QString();
    if (!hasAddressField)
        return text;
    // The backslash is doubled first, because escaping the quotes first would double the
    // backslashes they had just gained. Example: He said "hi" becomes He said \"hi\".
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + text + QStringLiteral("\"<") + OneMailAddress(address, dropped) + QLatin1Char('>');
}

void TellAddressCut(const QString &dropped, const QString &appTitle)
{
    if (dropped.isEmpty())
        return;
    platform::MsgBox(QStringLiteral("The mail goes to the record's first address only; \"%1\" was left out.").arg(dropped),
                     platform::vbInformation, appTitle);
}

QString MailDate(const QDate &date)
{
    // Built from the date's numbers, zero-padded to 2, 2 and 4 digits, so no locale format takes
    // part.
    return QStringLiteral("%1-%2-%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QByteArray MailDraftHead(const std::optional<QString> &to, const QString &date, const QString &mailer)
{
    const QString q = QStringLiteral("\"");
    // The multipart/related body opened here stays open: AttachmentPart's part and then
    // MailDraftEnd's closing line must follow. Date and mailer pass through WithoutControls so
    // they cannot end the header early.
    return Lines({
        QStringLiteral("Reply-To: "),
        to ? std::optional<QString>(QStringLiteral("To: ") + WithoutControls(*to)) : std::nullopt,
        QStringLiteral("From: "),
        QStringLiteral("Subject: Attached, "),
        QStringLiteral("Date: ") + WithoutControls(date),
        QStringLiteral("X-Mailer: ") + WithoutControls(mailer),
        QStringLiteral("MIME-Version: 1.0"),
        QStringLiteral("Content-Type: multipart/related; type=") + q + QStringLiteral("multipart/alternative") + q +
            QStringLiteral("; boundary=") + q + QStringLiteral("NextMimePart") + q,
        QStringLiteral("X-Unsent: 1"),
        QStringLiteral("X-MimeOLE: Produced By Quorvel"),
        QString(),
        QStringLiteral("This is a multi-part message in MIME format."),
        QString(),
        QStringLiteral("--NextMimePart"),
        QStringLiteral("Content-Type: multipart/alternative; boundary=") + q + QStringLiteral("Next2MimePart") + q,
        QString(),
        QStringLiteral("--Next2MimePart"),
        QStringLiteral("Content-Type: text/plain; charset=") + q + platform::ExchangeCharsetName() + q,
        QStringLiteral("Content-Transfer-Encoding: quoted-printable"),
        QString(),
        QStringLiteral("--Next2MimePart--"),
    });
}

QString RecordAttachmentName(const QString &recordBoxText)
{
    return QStringLiteral("Record") + recordBoxText + QStringLiteral(".pdf");
}

QByteArray AttachmentPart(const QByteArray &bytes, const QString &attachmentName)
{
    // Quotes go because the name sits inside quoted header parameters.
    const QString name = WithoutControls(attachmentName).remove(QLatin1Char('"'));
    QByteArray out = Lines({
        QString(),
        QStringLiteral("--NextMimePart"),
        QStringLiteral("Content-Type: application/octet-stream; Name=\"") + name + QLatin1Char('"'),
        QStringLiteral("Content-Transfer-Encoding: base64"),
        QStringLiteral("Content-ID: <") + name + QLatin1Char('>'),
        QStringLiteral("Content-Disposition: attachment; filename=\"") + name + QLatin1Char('"'),
        QString(),
    });
    constexpr qsizetype LineBytes = Base64LineGroups * 3;
    // Since 57 is a multiple of 3, only the last line can carry "=" padding and each line decodes
    // on its own. Empty bytes give no lines.
    for (qsizetype at = 0; at < bytes.size(); at += LineBytes)
        out += bytes.mid(at, LineBytes).toBase64() + "\r\n";
    return out;
}

QByteArray MailDraftEnd()
{
    return QByteArrayLiteral("--NextMimePart--\r\n");
}

QString WriteMailDraft(const QString &folder, const QByteArray &draft)
{
    QString oldest;
    QDateTime oldestTime;
    for (int n = 0; n < DraftNames; ++n) {
        const QString path =
            folder + QStringLiteral("Newmail") + (n == 0 ? QString() : QString::number(n)) + QStringLiteral(".eml");
        try {
            if (platform::WriteNewFileWhole(path, draft))
                return path;
        } catch (const platform::RuntimeError &) {
            return {}; // the folder refuses the draft
        }
        const QFileInfo info(path);
        // A name that could not be written yet does not exist points at the folder, not the name,
        // so no further name is tried.
        if (!info.exists())
            return {}; // not in use, yet it cannot be written: the folder refuses
        // The strict < keeps the earlier name when times are equal. Example: if all 21 names exist
        // and Newmail7.eml has the oldest time, that file is written over.
        if (oldest.isEmpty() || info.lastModified() < oldestTime) {
            oldest = path;
            oldestTime = info.lastModified();
        }
    }
    try {
        platform::WriteFileWhole(oldest, draft, false, platform::Replaces::OwnFile);
    } catch (const platform::RuntimeError &) {
        return {};
    }
    return oldest;
}

QString OpenNewMailDraft(const QByteArray &draft, const QString &appTitle)
{
    const QString path = WriteMailDraft(platform::TempFolder(), draft);
    if (path.isEmpty()) {
        // The message names Newmail.eml, whichever name failed.
        TellNotWritten(platform::TempFolder() + QStringLiteral("Newmail.eml"), appTitle);
        return {};
    }
    platform::OpenOrTell(path);
    return path;
}

} // namespace engine
