// The generated program's bytes: the engine file, then the definition,
// then its length; and the designer program carrying the engine.

#include "definition/DefinitionCodec.h"
#include "designer/builder/DefinitionFromDesign.h"
#include "designer/builder/EngineImage.h"
#include "designer/builder/ProgramFile.h"
#include "platform/Files.h"
#include "tests/designer/builder/BuilderFixtures.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace designer;

TEST(ProgramFile, IsTheEngineFileThenTheDefinitionAndItsLength)
{
    Design design = buildertest::EveryKindDesign(QString());
    const QByteArrayView engine = EngineImage();
    const definition::AppDefinition def = DefinitionFromDesign(design, "Shop");
    const QByteArray program = ProgramBytes(def, engine);

    const qint64 I = engine.size();
    ASSERT_GT(program.size(), I + 20);
    EXPECT_TRUE(QByteArrayView(program).first(I) == engine) << "the engine file byte for byte";
    EXPECT_EQ(program.mid(I, 2), QByteArray::fromHex("0200")) << "the first item is an Integer slot";
    // The two bytes after the slot kind hold the header's scroll pattern, little-endian. The next
    // 12 bytes must all be zero.
    EXPECT_EQ(qFromLittleEndian<qint16>(program.constData() + I + 2), def.Header.ScrollPattern);
    EXPECT_EQ(program.mid(I + 4, 12), QByteArray(12, '\0'));
    // The last four bytes are a little-endian count of everything between the engine and
    // themselves. For a program of N bytes, that is N - 4 - I.
    const qint32 D = qFromLittleEndian<qint32>(program.constData() + program.size() - 4);
    EXPECT_EQ(D, program.size() - 4 - I);
    const std::optional<definition::DefinitionSpan> span = definition::FindDefinition(program);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->start, I);

    // Read back, the definition is what the design gave, and the reader
    // ends exactly at the closing length (it refuses any byte left over).
    EXPECT_TRUE(definition::ReadDefinition(program, DefinitionScramble()) == def);

    Design again = buildertest::EveryKindDesign(QString());
    // The design is built a second time from scratch. A build that varied from run to run in any
    // byte would fail here.
    EXPECT_EQ(ProgramBytes(DefinitionFromDesign(again, "Shop"), engine), program) << "two builds are byte-identical";
}

TEST(ProgramFile, FormulasAreScrambledScriptsOnlyPrepared)
{
    Design design = buildertest::EveryKindDesign(QString());
    const definition::AppDefinition def = DefinitionFromDesign(design, "Shop");
    const QByteArray program = ProgramBytes(def, EngineImage());
    // Read without undoing the substitution: the stored texts as they lie.
    const definition::AppDefinition stored = definition::ReadDefinition(program);
    ASSERT_FALSE(def.FieldBoxes[2].FieldScript.isEmpty());
    // The field formula is stored changed but keeps its length. The label caption is also stored
    // changed, while the button script is stored unchanged.
    EXPECT_NE(stored.FieldBoxes[2].FieldScript, def.FieldBoxes[2].FieldScript);
    EXPECT_EQ(stored.FieldBoxes[2].FieldScript.size(), def.FieldBoxes[2].FieldScript.size());
    EXPECT_NE(stored.Labels[5].Caption, def.Labels[5].Caption);
    EXPECT_EQ(stored.Buttons[1].ButtonScript, def.Buttons[1].ButtonScript);
}

TEST(ProgramFile, TheDesignerProgramCarriesTheEngine)
{
    const QByteArray designer = platform::ReadFileWhole(QStringLiteral(DESIGNER_PROGRAM));
    const QByteArray engine = platform::ReadFileWhole(QStringLiteral(BUILT_ENGINE_PATH));
    // The first 4096 bytes of the engine locate where the engine starts in the designer. The whole
    // engine file is then compared at that position.
    const qsizetype at = designer.indexOf(engine.first(4096));
    ASSERT_GE(at, 0) << "the engine's first bytes are not in the designer";
    EXPECT_TRUE(QByteArrayView(designer).sliced(at, engine.size()) == QByteArrayView(engine));
}
