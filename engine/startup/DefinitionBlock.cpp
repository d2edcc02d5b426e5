/*
 * Finds the application definition appended to a program file and reports it as present, missing,
 * damaged or unreadable. LocateDefinition maps the file and passes its bytes, uncopied, to
 * LocateDefinitionIn. It then keeps the mapping in the block, so the block's program stays valid
 * while the block lives. Read errors become the Unreadable state.
 */
#include "engine/startup/DefinitionBlock.h"

#include "definition/DefinitionCodec.h"
#include "platform/Files.h"
#include "platform/ProgramImage.h"
#include "platform/RuntimeError.h"


namespace engine {

DefinitionBlock LocateDefinitionIn(const QByteArray &program)
{
    DefinitionBlock block;
    block.program = program;
    const qint64 fileLength = program.size();
    const qint64 imageLength = platform::ExecutableImageLength(program);
    if (imageLength <= 0) {
        block.state = DefinitionBlock::State::Damaged;
        block.problem = QStringLiteral("the program file is not an executable image");
        return block;
    }
    // A file no longer than its image has nothing appended, which counts as missing rather than
    // damaged.
    if (fileLength <= imageLength) {
        block.state = DefinitionBlock::State::Missing;
        return block;
    }
    // The four-byte length field must fit after the image: an image of 1000 bytes in a file of
    // 1003 is damaged.
    if (fileLength - imageLength < 4) {
        block.state = DefinitionBlock::State::Damaged;
        block.problem = QStringLiteral("the definition's length is cut off");
        return block;
    }
    // The definition may begin on the image's last byte, never earlier.
    const std::optional<definition::DefinitionSpan> span = definition::FindDefinition(program);
    // A start before imageLength - 1 would overlap the image, so the recorded length cannot be
    // right.
    if (!span || span->start < imageLength - 1) {
        block.state = DefinitionBlock::State::Damaged;
        block.problem = QStringLiteral("the definition's length does not fit the file");
        return block;
    }
    block.state = DefinitionBlock::State::Present;
    block.start = span->start;
    block.length = span->length;
    return block;
}

DefinitionBlock LocateDefinition(const QString &programPath)
{
    try {
        auto file = std::make_shared<const platform::MappedFile>(programPath);
        const QByteArrayView bytes = file->bytes();
        // fromRawData copies nothing, so the block's program points into the mapping that the next
        // line hands to the block.
        DefinitionBlock block = LocateDefinitionIn(QByteArray::fromRawData(bytes.data(), bytes.size()));
        block.file = std::move(file);
        return block;
    } catch (const platform::RuntimeError &e) {
        DefinitionBlock block;
        block.state = DefinitionBlock::State::Unreadable;
        block.problem = e.detail();
        block.error = e.number();
        return block;
    }
}

} // namespace engine
