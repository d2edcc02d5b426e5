/*
 * Turns the action text of a button or label into an ActionPlan and keeps record values from
 * changing what that plan opens. PlanAction picks navigation, new record, program start or
 * opening; a program text is split into arguments before placeholders are expanded. Placeholder
 * expansion is steered by callbacks that see whether each value comes from the record or from the
 * application: Frame keeps only the application's text to judge whether the text is an address,
 * and ExpandForAddress percent-encodes the record's values inside one. A target decided by record
 * text is only checked afterwards, by RecordTargetToOpen.
 */
#include "engine/recordpage/ActionText.h"

#include "engine/pdfmail/MailDraft.h"

#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace engine {

namespace {

// Needs the trailing blank: a text that merely ends in ".exe", with no blank after it, is opened
// rather than started.
const QString ProgramMark = QStringLiteral(".exe ");

// Expands text, telling whether any record text went in.
QString ExpandNoting(const QString &text, const PlaceholderValues &values, bool *tookRecordText)
{
    // The callback returns each value unchanged; it only notes whether any value came from the
    // record.
    return ExpandPlaceholders(text, values, [tookRecordText](const QString &value, PlaceholderSource source) {
        if (source == PlaceholderSource::Record)
            *tookRecordText = true;
        return value;
    });
}

// Called only when text holds ProgramMark, so mark is never negative here. For calc.exe a "b c"
// .exe x the program is "calc" and the arguments are a and b c; what follows the second mark is
// dropped.
ActionPlan PlanProgram(const QString &text, const PlaceholderValues &values)
{
    const qsizetype mark = text.indexOf(ProgramMark);
    const qsizetype parametersFrom = mark + ProgramMark.size();
    const qsizetype second = text.indexOf(ProgramMark, parametersFrom);
    const QString parameters = text.mid(parametersFrom, second < 0 ? -1 : second - parametersFrom);

    bool programTookRecordText = false;
    // Only the program part is checked for record text; record values in the arguments never turn
    // the plan into an Open.
    const QString program = ExpandNoting(text.left(mark), values, &programTookRecordText).trimmed();
    ActionPlan plan;
    // The name then becomes a document to open, flagged so that RecordTargetToOpen must accept it
    // before anything runs.
    if (programTookRecordText) {
        plan.kind = ActionPlan::Kind::Open;
        plan.target = program + QStringLiteral(".exe");
        plan.recordDecides = true;
        return plan;
    }
    plan.kind = ActionPlan::Kind::Start;
    plan.program = program;
    // Splitting comes before expansion, so a record value full of blanks or quotes stays inside
    // its own argument.
    for (const QString &argument : SplitArguments(parameters))
        plan.arguments << ExpandForOpening(argument, values);
    return plan;
}

// The application's own text of text: its record values left out.
QString Frame(const QString &text, const PlaceholderValues &values)
{
    // A text made only of record placeholders frames to an empty string, which is no address, so a
    // record value can never make the text count as one.
    return ExpandPlaceholders(text, values, [](const QString &value, PlaceholderSource source) {
        return source == PlaceholderSource::Application ? value : QString();
    });
}

// A target as a message shows it: a long one (a data: link) cut short.
QString Shown(const QString &target)
{
    constexpr int Longest = 80;
    // A 100-character target shows as its first 80 characters followed by "...".
    return target.size() <= Longest ? target : target.left(Longest) + QStringLiteral("...");
}

} // namespace

QString AddressValue(const QString &value, bool recipient)
{
    // Everything but unreserved characters and "@" is encoded: "a b&c" becomes "a%20b%26c".
    return QString::fromLatin1(QUrl::toPercentEncoding(recipient ? OneMailAddress(value) : value, QByteArrayLiteral("@")));
}

QString ExpandForAddress(const QString &text, const PlaceholderValues &values)
{
    const auto encoded = [](bool recipient) {
        return [recipient](const QString &value, PlaceholderSource source) {
            return source == PlaceholderSource::Application ? value : AddressValue(value, recipient);
        };
    };
    // A mail link's recipients: each record value gives one address, as
    // the mail draft takes it.
    const qsizetype query = text.indexOf(QLatin1Char('?'));
    // Only a mailto text cuts its record values to single addresses; all other texts encode them
    // whole.
    if (!StartsWithScheme(text.trimmed(), {"mailto:"}))
        return ExpandPlaceholders(text, values, encoded(false));
    const QString recipients = ExpandPlaceholders(text.left(query), values, encoded(true));
    // The query part is encoded without the recipient cut, so a subject or body value keeps all of
    // its text.
    return query < 0 ? recipients : recipients + ExpandPlaceholders(text.mid(query), values, encoded(false));
}

QString ExpandForOpening(const QString &text, const PlaceholderValues &values)
{
    return IsWebAddress(Frame(text, values)) ? ExpandForAddress(text, values) : ExpandPlaceholders(text, values);
}

bool RecordDecidesTarget(const QString &text, const PlaceholderValues &values)
{
    bool tookRecordText = false;
    // The expanded text itself is discarded; only the flag is wanted.
    ExpandNoting(text, values, &tookRecordText);
    return tookRecordText && !IsWebAddress(Frame(text, values));
}

QString RecordTargetToOpen(const QString &target, const QString &appFolder, QString *why)
{
    const QString text = target.trimmed();
    // Cleared at the start, so every accepted target leaves why empty.
    if (why)
        why->clear();
    if (text.isEmpty())
        return {};
    // Any letter followed by letters, digits, "+", "." or "-" and a colon counts as a scheme, so a
    // drive path such as C:\doc.txt is refused as a link.
    static const QRegularExpression schemeStart(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    const QRegularExpressionMatch scheme = schemeStart.match(text);
    if (scheme.hasMatch()) {
        if (StartsWithScheme(text, {"http://", "https://"})) {
            const QUrl url(text, QUrl::StrictMode);
            // An http link that strict parsing rejects, or that has no host, falls through to the
            // refusal below.
            if (url.isValid() && !url.host().isEmpty())
                return url.toString(QUrl::FullyEncoded);
        } else if (StartsWithScheme(text, {"mailto:"})) {
            return MailToLink(text);
        }
        if (why)
            *why = QStringLiteral("\"%1\" was not opened: a link that the record gives is opened only as an http, "
                                  "https or mailto address; a \"%2\" link could run a script or reach any file.")
                       .arg(Shown(text), scheme.captured(0));
        return {};
    }
    // A name holding folders, or an absolute path, joins to a path outside the folder; whether
    // that counts as a plain file is left to FileInFolder.
    const QString path = QDir(appFolder).filePath(text);
    const platform::FolderFile file =
        appFolder.isEmpty() ? platform::FolderFile::Missing
                            : platform::FileInFolder(QDir(appFolder).path() + QLatin1Char('/'), text);
    // Opened on the user's own screen, a document with a second name (a
    // hard link) reaches nobody else; only pictures, which outputs carry
    // off, must have one name.
    if ((file == platform::FolderFile::Plain || file == platform::FolderFile::HardLink) &&
        !QFileInfo(path).isExecutable())
        return QFileInfo(path).absoluteFilePath();
    if (why)
        *why = QStringLiteral("\"%1\" was not opened: a name that the record gives is opened only when it names a "
                              "document in the program's folder.")
                   .arg(Shown(text));
    return {};
}

QString MailToLink(const QString &address, QString *dropped)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Decoded mode takes the address as plain text; FullyEncoded output then encodes its "?", "#"
    // and "%".
    url.setPath(OneMailAddress(address, dropped), QUrl::DecodedMode);
    return url.toString(QUrl::FullyEncoded);
}

bool StartsWithScheme(const QString &text, std::initializer_list<const char *> schemes)
{
    for (const char *scheme : schemes)
        if (text.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

QString WrittenLink(const QString &address)
{
    // The trimmed address is what gets written, not the one as typed.
    const QString text = address.trimmed();
    return StartsWithScheme(text, {"http://", "https://", "mailto:"}) ? text : QString();
}

int NavigationButtonOf(const QString &text)
{
    static const QString forms[] = {QStringLiteral("<<<"), QStringLiteral("<<"), QStringLiteral("<"),
                                    QStringLiteral(">"),   QStringLiteral(">>"), QStringLiteral(">>>")};
    // Whole-text match only: " <" or "<< " gives -1.
    for (int button = 0; button < 6; ++button)
        if (text == forms[button])
            return button;
    return -1;
}

ActionPlan PlanAction(const QString &text, const PlaceholderValues &values)
{
    ActionPlan plan;
    if (text.isEmpty())
        return plan;
    // Tested in this order, so an exact navigation or "<>" text is never taken as a program or
    // target, even if it also names one.
    if (const int button = NavigationButtonOf(text); button >= 0) {
        plan.kind = ActionPlan::Kind::Navigate;
        plan.button = button;
        return plan;
    }
    if (text == QLatin1String("<>")) {
        plan.kind = ActionPlan::Kind::NewRecord;
        return plan;
    }
    if (text.contains(ProgramMark))
        return PlanProgram(text, values);
    plan.kind = ActionPlan::Kind::Open;
    plan.target = ExpandForOpening(text, values);
    plan.recordDecides = RecordDecidesTarget(text, values);
    return plan;
}

// Runs of blanks give no empty arguments, but a quoted "" does: a  "" "b c" gives a, an empty
// argument and b c. Quotes inside a word join it, and an unclosed quote keeps the rest of the
// text, blanks included, as one argument.
QStringList SplitArguments(const QString &parameters)
{
    QStringList arguments;
    QString current;
    bool inQuotes = false;
    bool started = false; // "" is an argument of its own, though empty
    for (QChar c : parameters) {
        if (c == u'"') {
            inQuotes = !inQuotes;
            started = true;
        } else if (c == u' ' && !inQuotes) {
            if (started)
                arguments << current;
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (started)
        arguments << current;
    return arguments;
}

bool IsWebAddress(const QString &text)
{
    static const char *const prefixes[] = {"http://", "https://", "ftp://", "file:", "mailto:", "www."};
    const QString start = text.trimmed();
    for (const char *prefix : prefixes)
        if (start.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace engine
