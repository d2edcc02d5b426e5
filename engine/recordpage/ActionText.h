#pragma once

#include "engine/recordpage/Placeholders.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace engine {

// What the action text of a button or label asks for, worked out before
// anything runs.
struct ActionPlan {
    enum class Kind {
        Nothing,   // an empty text
        Navigate,  // press navigation button `button` (0 first ... 5 last)
        NewRecord, // the new-record command
        Start,     // start `program` with `arguments`, no shell between
        Open,      // open `target` as a document, folder or link
    };
    Kind kind = Kind::Nothing;
    int button = -1;
    QString program; // as the author named it, without ".exe"
    QStringList arguments;
    QString target;
    bool recordDecides = false; // record text decides what target is (RecordDecidesTarget)

    bool operator==(const ActionPlan &) const = default;
};

// The navigation button a whole action text names ("<" previous, ">" next,
// "<<" ten back, ">>" ten on, "<<<" first, ">>>" last), -1 for none.
int NavigationButtonOf(const QString &text);

// Plans an action text:
// - the navigation forms and "<>" (new record) must be the whole text,
//   letter for letter;
// - a text holding ".exe " starts a program: the author's text is split
//   there first, the part before the first ".exe " naming the program and
//   the part after it (up to a second ".exe ") its arguments, separated by
//   blanks, a double-quoted group being one argument; placeholders are then
//   expanded inside the program and inside each argument, so a value stays
//   one argument however many blanks it holds (and is percent-encoded in an
//   argument that is a web address, as below). A program whose name takes
//   record text is never started: it is opened as a document instead;
// - any other text is expanded and opened. When the text is a web or mail
//   address before the record's values go in, they go in percent-encoded,
//   so a value can add no parameter, path or second address.
ActionPlan PlanAction(const QString &text, const PlaceholderValues &values);

// A command line's arguments: blanks separate them, double quotes group
// blanks into one and are removed.
QStringList SplitArguments(const QString &parameters);

// Whether text starts with one of schemes ("http://"...), ignoring case.
bool StartsWithScheme(const QString &text, std::initializer_list<const char *> schemes);

// True when text is a web, file or mail address by its start.
bool IsWebAddress(const QString &text);

// The "mailto:" link of a record's address text (no "mailto:" in front of
// it is kept, however often it stands there): one address only, as the
// mail draft takes it (OneMailAddress, the rest handed to dropped), with
// "?", "#" and "%" percent-encoded, so that a field's text can add no
// recipient, header or parameter of the mail.
QString MailToLink(const QString &address, QString *dropped = nullptr);

// A record value as it goes into a web or mail address that the
// application's own text makes: percent-encoded as one component (all but
// letters, digits, "-._~" and "@"), and among a mail link's recipients
// (recipient) first cut to OneMailAddress's one address, so that it can
// add no recipient, header, parameter, path or second address.
QString AddressValue(const QString &value, bool recipient);

// text with each record value percent-encoded as a component of an
// address (all but letters, digits, "-._~" and the "@" of a mail address),
// so that a value can add no parameter, path or second address; the
// application's own values go in as they are.
QString ExpandForAddress(const QString &text, const PlaceholderValues &values);

// text expanded for opening: when the application's own text is a web or
// mail address before the record's values go in (a label's action may
// hold the address; the record's values never decide it), they go in as
// ExpandForAddress puts them.
QString ExpandForOpening(const QString &text, const PlaceholderValues &values);

// Whether record text decides what text opens: a record value goes in and
// the application's own text around it is no web or mail address (in one,
// values go in percent-encoded and cannot change its kind).
bool RecordDecidesTarget(const QString &text, const PlaceholderValues &values);

// What may be opened of a target that record text decides: an http or
// https link as it stands, a mail link as MailToLink makes it, or the path
// of a document in appFolder named by a bare file name (a plain file, no
// link, that cannot run). Anything else (javascript:, data:, file:,
// vbscript:, a path, a name with no such document) gives "", with why set
// to the message that tells the user so.
QString RecordTargetToOpen(const QString &target, const QString &appFolder, QString *why);

// The link an output writes for an address: the address when it is an
// http, https or mailto link, else "" (no other kind of link is written).
QString WrittenLink(const QString &address);

} // namespace engine
