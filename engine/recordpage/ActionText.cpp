#include "engine/recordpage/ActionText.h"

#include "engine/pdfmail/MailDraft.h"

#include <QUrl>

namespace engine {

namespace {

const QString ProgramMark = QStringLiteral(".exe ");

// Expands text, telling whether any record text went in.
QString ExpandNoting(const QString &text, const PlaceholderValues &values, bool *tookRecordText)
{
    return ExpandPlaceholders(text, values, [tookRecordText](const QString &value, PlaceholderSource source) {
        if (source == PlaceholderSource::Record)
            *tookRecordText = true;
        return value;
    });
}

ActionPlan PlanProgram(const QString &text, const PlaceholderValues &values)
{
    const qsizetype mark = text.indexOf(ProgramMark);
    const qsizetype parametersFrom = mark + ProgramMark.size();
    const qsizetype second = text.indexOf(ProgramMark, parametersFrom);
    const QString parameters = text.mid(parametersFrom, second < 0 ? -1 : second - parametersFrom);

    bool programTookRecordText = false;
    const QString program = ExpandNoting(text.left(mark), values, &programTookRecordText).trimmed();
    ActionPlan plan;
    if (programTookRecordText) {
        plan.kind = ActionPlan::Kind::Open;
        plan.target = program + QStringLiteral(".exe");
        return plan;
    }
    plan.kind = ActionPlan::Kind::Start;
    plan.program = program;
    for (const QString &argument : SplitArguments(parameters))
        plan.arguments << ExpandForOpening(argument, values);
    return plan;
}

} // namespace

QString ExpandForAddress(const QString &text, const PlaceholderValues &values)
{
    return ExpandPlaceholders(text, values, [](const QString &value, PlaceholderSource source) {
        if (source == PlaceholderSource::Application)
            return value;
        return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("@")));
    });
}

QString ExpandForOpening(const QString &text, const PlaceholderValues &values)
{
    const QString frame = ExpandPlaceholders(text, values, [](const QString &value, PlaceholderSource source) {
        return source == PlaceholderSource::Application ? value : QString();
    });
    return IsWebAddress(frame) ? ExpandForAddress(text, values) : ExpandPlaceholders(text, values);
}

QString MailToLink(const QString &address, QString *dropped)
{
    QString text = address.trimmed();
    if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        text.remove(0, 7);
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(OneMailAddress(text, dropped), QUrl::DecodedMode);
    return url.toString(QUrl::FullyEncoded);
}

QString WrittenLink(const QString &address)
{
    const QString text = address.trimmed();
    for (const char *scheme : {"http://", "https://", "mailto:"})
        if (text.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return text;
    return {};
}

int NavigationButtonOf(const QString &text)
{
    static const QString forms[] = {QStringLiteral("<<<"), QStringLiteral("<<"), QStringLiteral("<"),
                                    QStringLiteral(">"),   QStringLiteral(">>"), QStringLiteral(">>>")};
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
    return plan;
}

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
