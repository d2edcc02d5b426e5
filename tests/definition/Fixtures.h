#pragma once

#include "definition/AppDefinition.h"
#include "definition/ItemIO.h"
#include "definition/ItemStream.h"
#include "tests/support/TestSupport.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace fixtures {

using definition::SlotType;

// A stand-in engine image: varied bytes, so that neighbouring keys differ.
QByteArray TestImage(int size = 64 * 1024);

// A stream built item by item in the format's own terms, for fixtures
// that spell out an expected layout. Texts take their keys from the image
// like any definition text.
class Items {
public:
    explicit Items(QByteArrayView image) : m_w(image) {}

    Items &I(int v) { return slot(SlotType::Integer, v); }
    Items &L(qint64 v) { return slot(SlotType::Long, double(v)); }
    Items &S(float v) { return slot(SlotType::Single, v); }
    Items &B(bool v) { return slot(SlotType::Boolean, v ? -1 : 0); }
    Items &Y(int v) { return slot(SlotType::Byte, v); }
    Items &T(const QByteArray &text)
    {
        m_w.definitionString(text, "fixture");
        return *this;
    }
    Items &D(const QByteArray &text)
    {
        m_w.designString(text, "fixture");
        return *this;
    }
    Items &F(const QByteArray &file)
    {
        m_w.embeddedFile(file, "fixture");
        return *this;
    }
    Items &slot(SlotType type, double v)
    {
        m_w.valueSlot(type, v, "fixture");
        return *this;
    }
    const QByteArray &bytes() const { return m_w.bytes(); }

private:
    definition::StreamWriter m_w;
};

// The value that a fixture puts after a section, to show that the section
// reads exactly its own items: the next item read must be this one.
constexpr qint32 NextItem = 0x5EED;

// Checks one section both ways against a fixture spelled out item by item:
// reading the fixture (followed by NextItem) gives expected and stops right
// before NextItem; writing expected gives the fixture's bytes.
template <class Data, class Section>
void ExpectItems(QByteArrayView image, const Items &fixture, const Data &expected, Section section)
{
    const definition::TextScramble plain;
    Items followed = fixture;
    followed.L(NextItem);
    definition::StreamReader stream(followed.bytes(), image);
    definition::io::ItemReader reader(stream, plain);
    Data read{};
    section(reader, read);
    EXPECT_TRUE(read == expected) << "the fixture reads into other values";
    EXPECT_EQ(stream.int32("next item"), NextItem) << "the section read another number of items";

    definition::StreamWriter out(image);
    definition::io::ItemWriter writer(out, plain);
    section(writer, expected);
    EXPECT_EQ(testsupport::Hex(out.bytes()), testsupport::Hex(fixture.bytes()));
}

// A definition with several objects of every kind, every option set away
// from its default, and a few texts outside ASCII.
definition::AppDefinition SampleDefinition();

} // namespace fixtures
