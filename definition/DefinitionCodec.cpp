/*
 * Locates, reads and writes the application definition kept at the end of a program file.
 * FindDefinition turns the closing length word into a span. ReadDefinition runs every section
 * through a StreamReader over that span. ReadDefinitionMessages runs only the header and messages
 * and swallows their errors. WriteDefinition runs the same sections through a StreamWriter and
 * appends the length word.
 */
#include "definition/DefinitionCodec.h"

#include "definition/DefinitionError.h"
#include "definition/DefinitionSections.h"

#include <QtEndian>

#include <limits>

namespace definition {

namespace {

constexpr int ClosingLengthSize = 4;

} // namespace

std::optional<DefinitionSpan> FindDefinition(QByteArrayView program)
{
    if (program.size() < ClosingLengthSize)
        return std::nullopt;
    // Widened to 64 bits so the subtraction cannot overflow. For a 1,000-byte file ending in the
    // word 100, start is 1000 - 4 - 100 = 896, and the definition spans bytes 896 to 995.
    const qint64 length = qFromLittleEndian<qint32>(program.data() + program.size() - ClosingLengthSize);
    const qint64 start = program.size() - ClosingLengthSize - length;
    // A negative length, or one larger than the bytes before the word, means the file cannot hold
    // this definition.
    if (length < 0 || start < 0)
        return std::nullopt;
    return DefinitionSpan{start, length};
}

AppDefinition ReadDefinition(QByteArrayView program, const TextScramble &scramble)
{
    const std::optional<DefinitionSpan> span = FindDefinition(program);
    if (!span)
        throw DefinitionError(QStringLiteral("The application definition is damaged: its closing length does not "
                                             "fit the program file of %1 bytes.")
                                  .arg(program.size()));
    const qint64 start = span->start, length = span->length;
    // The bytes before the definition are the engine image, handed to the reader because the keys
    // of its texts are read from it.
    StreamReader stream(program.sliced(start, length), program.first(start));
    io::ItemReader reader(stream, scramble);
    AppDefinition definition;
    io::DefinitionSections(reader, definition);
    // Bytes left over after the last section count as damage, reported under the section "end".
    if (!stream.atEnd()) {
        stream.place().setSection(QStringLiteral("end"));
        stream.fail("", QStringLiteral("%1 bytes follow the last item").arg(stream.remaining()));
    }
    return definition;
}

std::optional<std::array<QString, MessageCount>> ReadDefinitionMessages(QByteArrayView program,
                                                                        const TextScramble &scramble)
{
    const std::optional<DefinitionSpan> span = FindDefinition(program);
    if (!span)
        return std::nullopt;
    try {
        StreamReader stream(program.sliced(span->start, span->length), program.first(span->start));
        io::ItemReader reader(stream, scramble);
        AppDefinition definition;
        io::HeaderSection(reader, definition.Header);
        io::MessagesSection(reader, definition.AppMessages);
        return definition.AppMessages;
    } catch (const DefinitionError &) {
        return std::nullopt;
    }
}

QByteArray WriteDefinition(const AppDefinition &definition, QByteArrayView image, const TextScramble &scramble,
                           std::vector<ChangedText> *changed)
{
    StreamWriter stream(image);
    io::ItemWriter writer(stream, scramble);
    io::DefinitionSections(writer, definition);
    if (changed)
        *changed = stream.changedTexts();

    // Taken rather than shared: the closing length added to a copy still
    // shared with the writer would copy the whole definition.
    QByteArray out = stream.takeBytes();
    // Keeps the items plus the length word within qint32, so the cast below cannot truncate.
    if (out.size() > std::numeric_limits<qint32>::max() - ClosingLengthSize)
        throw DefinitionError(QStringLiteral("The application definition cannot be written: its %1 bytes are "
                                             "more than its length word can hold.")
                                  .arg(out.size()));
    char closing[ClosingLengthSize];
    qToLittleEndian(qint32(out.size()), closing);
    out.append(closing, ClosingLengthSize);
    return out;
}

} // namespace definition
