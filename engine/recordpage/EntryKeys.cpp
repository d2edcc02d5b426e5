/*
 * Implements the record page's input rules as free functions over plain values: key filtering and
 * remapping, letter case, function-key text, link detection and targets, program command lines and
 * record navigation. None of them keeps state. Callers pass in what widgets hold, such as the
 * boxText callback or the optional field text, and act on the returned values.
 */
#include "engine/recordpage/EntryKeys.h"

#include "engine/recordpage/ActionText.h"
#include "formula/NumberText.h"
#include "platform/DateSerial.h"
#include "platform/FieldTypes.h"
#include "platform/Format.h"
#include "platform/RuntimeError.h"
#include "platform/Shell.h"
#include "platform/WinInput.h"

#include <QFileInfo>
#include <QUrl>

#include <cmath>

namespace engine {

namespace {

constexpr int Colon = 58;
constexpr int OpenParenthesis = 40;
constexpr int Nine = 57;
constexpr int Period = 46;


// A piece found from the second character on.
bool FromSecond(const QString &upper, const char *piece)
{
    // Searching from index 1 means a piece at the very start does not count: "A.PDF" matches
    // ".PDF", but ".PDF" alone does not.
    return upper.indexOf(QLatin1String(piece), 1) >= 1;
}

bool AnyFromSecond(const QString &upper, std::initializer_list<const char *> pieces)
{
    for (const char *piece : pieces)
        if (FromSecond(upper, piece))
            return true;
    return false;
}

} // namespace

int SpecialCharacter(int keyAscii)
{
    switch (keyAscii) {
    case 5: return 169;  // Ctrl+E
    case 9: return 188;  // Ctrl+I
    case 15: return 189; // Ctrl+O
    case 16: return 190; // Ctrl+P
    case 17: return 162; // Ctrl+Q
    case 18: return 174; // Ctrl+R
    case 20: return 185; // Ctrl+T
    case 21: return 179; // Ctrl+U
    case 23: return 163; // Ctrl+W
    case 25: return 178; // Ctrl+Y
    case 27: return 247; // Esc
    default: return keyAscii;
    }
}

bool NumberBoxTakes(int valueType, int keyAscii, QChar decimalSeparator)
{
    if (valueType == platform::TypeText)
        return true;
    const bool whole = valueType == platform::TypeWholeNumber;
    // Tested before the range below, which also spans code 46, so whole-number boxes refuse the
    // period.
    if (keyAscii == Period)
        return !whole;
    // Codes 40 to 57 cover ( ) * + , - . / and the ten digits.
    if ((keyAscii >= OpenParenthesis && keyAscii <= Nine) || keyAscii == platform::vbKeyBack || keyAscii == Colon)
        return true;
    // Checked last, so a separator that already lies inside 40 to 57, such as a comma, is taken
    // even in whole-number boxes.
    return !whole && keyAscii == decimalSeparator.unicode();
}

QString ApplyTextCase(const QString &text, int textCase)
{
    switch (textCase) {
    case 1: return text.toUpper();
    case 2: return platform::ProperCase(text);
    case 3: return text.toLower();
    default: return text;
    }
}

QString ResolveFunctionKey(const QString &keyText, int boxCount, const std::function<QString(int)> &boxText,
                           const QDateTime &now)
{
    double n = 0;
    // A key text with no usable leading number may throw; n then stays 0, which matches no box.
    try {
        n = formula::LeadingNumber(keyText);
    } catch (const platform::RuntimeError &) {
    }
    // Only a whole number in range picks a box: with boxCount 5 a leading 3 types box 3's text,
    // while 2.5 or 6 fall through.
    if (n >= 1 && n <= boxCount && n == std::floor(n))
        return boxText(int(n));
    if (keyText.startsWith(u'*'))
        return platform::FormatDate(platform::ToDateSerial(now), keyText.mid(1));
    return keyText;
}

LinkKind LinkKindOf(const QString &text)
{
    const QString upper = text.toUpper();
    if (FromSecond(upper, ".HTM") || upper.contains(QLatin1String("WWW.")))
        return LinkKind::Web;
    if (upper.contains(u'@'))
        return LinkKind::Mail;
    if (AnyFromSecond(upper, {".TXT", ".RTF", ".DOC"}))
        return LinkKind::Document;
    if (FromSecond(upper, ".PDF"))
        return LinkKind::Pdf;
    if (AnyFromSecond(upper, {".MP3", ".MID", ".WAV"}))
        return LinkKind::Sound;
    if (AnyFromSecond(upper, {".BMP", ".GIF", ".JPG"}))
        return LinkKind::Picture;
    if (FromSecond(upper, ".ZIP"))
        return LinkKind::Archive;
    return LinkKind::None;
}

LinkLook LinkLookOf(LinkKind kind)
{
    switch (kind) {
    case LinkKind::Web: return {7, QStringLiteral("Internet"), QStringLiteral("http://"), 0};
    case LinkKind::Mail: return {0, QStringLiteral("E-mail"), QStringLiteral("mailto:"), 0};
    case LinkKind::Document: return {2, QStringLiteral("View Doc..."), QString(), 1};
    case LinkKind::Pdf: return {3, QStringLiteral("View PDF"), QString(), 0};
    case LinkKind::Sound: return {4, QStringLiteral("Play Wave"), QString(), 1};
    case LinkKind::Picture: return {5, QStringLiteral("Show Picture"), QString(), 1};
    case LinkKind::Archive: return {6, QStringLiteral("View Zip"), QString(), 1};
    case LinkKind::None: break;
    }
    // LinkKind::None gives the default look: holder 0, no tool tip, no prefix, no file needed.
    return {};
}

QString LinkTarget(const QString &text, const QString &prefix, QString *dropped)
{
    // Surrounding blanks are dropped first, and a blank text opens nothing.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QString address;
    if (prefix.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        // One address as the field holds it: no other recipient, header or parameter of the mail.
        return MailToLink(trimmed, dropped);
    } else if (!prefix.isEmpty() || StartsWithScheme(trimmed, {"http://", "https://"})) {
        address = StartsWithScheme(trimmed, {"http://", "https://"}) ? trimmed : QStringLiteral("http://") + trimmed;
    } else {
        const QFileInfo file(trimmed);
        // A missing path, a directory or a runnable file gives nothing.
        if (!file.isFile() || file.isExecutable())
            return {};
        // An existing file becomes a file URL of its absolute path.
        return QUrl::fromLocalFile(file.absoluteFilePath()).toString();
    }
    // Tolerant parsing accepts loosely typed addresses, and the fully encoded form escapes
    // characters a URL cannot hold as typed; an address that does not parse gives an empty result.
    const QUrl url(address, QUrl::TolerantMode);
    return url.isValid() ? url.toString(QUrl::FullyEncoded) : QString();
}

std::optional<ProgramCall> OptionalProgramCall(const QString &commandLine, const std::optional<QString> &fieldText,
                                               const QString &appBasePath, const QString &dataFilePath,
                                               int focusIndex)
{
    if (commandLine.isEmpty())
        return std::nullopt;
    QString programPart = commandLine;
    QStringList extra;
    // The marker letter is matched in either case and removed before splitting, e.g. "viewer x"
    // splits "viewer " and appends the field text.
    const QChar last = commandLine.back().toLower();
    if (last == u'x') {
        // An "x" line with no focused field starts nothing.
        if (!fieldText)
            return std::nullopt;
        programPart.chop(1);
        extra << *fieldText;
    } else if (last == u'm') {
        programPart.chop(1);
        extra << appBasePath << dataFilePath << QString::number(focusIndex);
    }
    QStringList words = platform::SplitCommandLine(programPart);
    // A line that splits into no words starts nothing.
    if (words.isEmpty())
        return std::nullopt;
    ProgramCall call;
    call.program = words.takeFirst();
    // The marker's arguments come after any arguments the line itself gives.
    call.arguments = words + extra;
    return call;
}

Move ApplyMove(int move, Move from, int recordCount)
{
    Move to = from;
    // The position is clamped first: position 12 with 8 records starts the move at 8, and with
    // recordCount 0 the position ends at 0.
    if (to.position < 1)
        to.position = 1;
    if (to.position > recordCount)
        to.position = recordCount;
    const int p = to.position;
    // Example with 8 records from position 5: back 10 stays at 5, previous goes to 4 with
    // direction 1, and forward 10 stays at 5; a move that does not happen keeps the direction.
    switch (move) {
    // First and last set only the position, so the direction carries over.
    case 0: to.position = 1; break;
    case 1:
        if (p - 10 > 0)
            to = {p - 10, 1};
        break;
    case 2:
        if (p - 1 > 0)
            to = {p - 1, 1};
        break;
    case 3:
        if (p + 1 <= recordCount)
            to = {p + 1, 0};
        break;
    case 4:
        if (p + 10 <= recordCount)
            to = {p + 10, 0};
        break;
    case 5: to.position = recordCount; break;
    default: break;
    }
    return to;
}

} // namespace engine
