#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

namespace definition {

// The length keys of the definition's texts are bytes of the engine image.
// KeyCursor is a 1-based byte position in the program file: before each
// text it advances by KeyStep, and the byte there is that text's LengthKey.
// The builder and the engine both start at KeyCursorStart, so they take the
// same bytes of the same image. Past the image's last byte the cursor
// wraps to its first, so an image of any length holds keys for any number
// of texts; only an empty image holds none.
constexpr qint32 KeyCursorStart = 1024;
constexpr qint32 KeyStep = 7;

class KeyCursor {
public:
    explicit KeyCursor(QByteArrayView image) : m_image(image) {}

    // Advances to the next key, wrapping inside the image; nothing for an
    // empty image.
    std::optional<quint8> next()
    {
        if (m_image.isEmpty())
            return std::nullopt;
        m_position += KeyStep;
        if (m_position > m_image.size())
            m_position = (m_position - 1) % m_image.size() + 1;
        return quint8(m_image[m_position - 1]);
    }

    qint64 position() const { return m_position; }
    qint64 imageLength() const { return m_image.size(); }

private:
    QByteArrayView m_image;
    qint64 m_position = KeyCursorStart;
};

} // namespace definition
