#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace engine {

// The unsent mail the mail commands hand to the user's mail program: a
// multipart message whose text part is empty and which carries one file
// as a base64 attachment. One byte a character, every line ended by
// CR LF.
//
//   lines 1-10  Reply-To, To, From, Subject, Date, X-Mailer, MIME-Version,
//               Content-Type (multipart/related, boundary NextMimePart),
//               X-Unsent, X-MimeOLE
//   line 11     empty: the header ends
//   lines 12-21 the preamble, the alternative part (boundary
//               Next2MimePart) with its empty text part, and its end
//   then        the attachment part (AttachmentPart)
//   last        "--NextMimePart--"

// The one address that a record's address text gives every mail and mail
// link: what follows its first comma or semicolon is left out and handed
// to dropped; of "name <address>" the bracketed part is taken; every
// "mailto:" in front of it goes; what follows a blank in it is left out
// too, and control characters, '"', "<" and ">" go.
QString OneMailAddress(const QString &address, QString *dropped = nullptr);

// The "To:" line's text: the name in double quotes before the address in
// angle brackets when there is an address field; the name alone when
// only a name field. Neither can break the header: CR, LF and other
// control characters go, '"' and '\' in the name are escaped. The address
// is OneMailAddress's.
QString MailAddressText(bool hasNameField, const QString &name, bool hasAddressField, const QString &address,
                        QString *dropped = nullptr);

// Tells the user, in a box titled appTitle, that the text dropped from a
// record's address went into no draft; nothing when it is empty.
void TellAddressCut(const QString &dropped, const QString &appTitle);

// "MM-DD-YYYY", whatever the locale.
QString MailDate(const QDate &date);

// Lines 1 to 21 with their CR LF; date may be empty. Without a to text
// the "To:" line is left out (the report's mail when the application has
// no address field).
QByteArray MailDraftHead(const std::optional<QString> &to, const QString &date, const QString &mailer);

// The attachment part: an empty line, the part's headers naming the file
// attachmentName, an empty line, then bytes in base64, 76 characters a
// line.
QByteArray AttachmentPart(const QByteArray &bytes, const QString &attachmentName);

// A draft's attachment is named after the record the record page shows,
// whatever file it carries: "Record", the record box's text, ".pdf".
QString RecordAttachmentName(const QString &recordBoxText);

// The closing line with its CR LF.
QByteArray MailDraftEnd();

// Writes a draft into folder (ending with "/") as "Newmail.eml" or, when
// that name is in use, "Newmail1.eml" up to "Newmail20.eml"; when all are,
// over the oldest of them. Returns the path, or "" when nothing could be
// written.
QString WriteMailDraft(const QString &folder, const QByteArray &draft);

// Writes a draft into the temporary folder and has the mail program open
// it; returns its path, or "" when it could not be written (the user has
// been told, in a box titled appTitle).
QString OpenNewMailDraft(const QByteArray &draft, const QString &appTitle);

} // namespace engine
