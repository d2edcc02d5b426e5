#include "engine/startup/DefinitionBlock.h"

#include "platform/Files.h"
#include "platform/ProgramImage.h"
#include "platform/RuntimeError.h"

#include <QtEndian>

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
    if (fileLength <= imageLength) {
        block.state = DefinitionBlock::State::Missing;
        return block;
    }
    if (fileLength - imageLength < 4) {
        block.state = DefinitionBlock::State::Damaged;
        block.problem = QStringLiteral("the definition's length is cut off");
        return block;
    }
    const qint64 d = qFromLittleEndian<qint32>(program.constData() + fileLength - 4);
    const qint64 start = fileLength - 4 - d;
    if (d < 0 || start < imageLength - 1) {
        block.state = DefinitionBlock::State::Damaged;
        block.problem = QStringLiteral("the definition's length %1 does not fit the file").arg(d);
        return block;
    }
    block.state = DefinitionBlock::State::Present;
    block.start = start;
    block.length = d;
    return block;
}

DefinitionBlock LocateDefinition(const QString &programPath)
{
    try {
        return LocateDefinitionIn(platform::ReadFileWhole(programPath));
    } catch (const platform::RuntimeError &e) {
        DefinitionBlock block;
        block.state = DefinitionBlock::State::Unreadable;
        block.problem = e.detail();
        return block;
    }
}

} // namespace engine
