/*
 * Implements the out-of-line members of SectionWriter and SectionReader. The writer turns texts
 * into code-page design strings. The reader takes each value slot, rounds a Single slot
 * half-to-even where a whole number is wanted, checks its range, and converts geometry and font
 * sizes according to the file's format number. setVersion must run before any geometry or fontSize
 * read, since both branch on Version above 21.
 */
#include "designer/designfile/SectionIO.h"

#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/Rounding.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>

namespace designer::designfile {

using definition::SlotType;

bool IsExistingFile(const QString &path)
{
    // An empty path, or one holding a NUL character, is refused before the file system is asked.
    return !path.isEmpty() && !path.contains(QChar(0)) && QFileInfo(path).isFile();
}

// --- writing -------------------------------------------------------------

SectionWriter::SectionWriter(const SaveParameters &parameters)
    : m_p(parameters), m_s(definition::StreamWriter::Design())
{
}

void SectionWriter::text(const QString &v, const char *item)
{
    m_s.designString(m_s.codePageText(v, item), item);
}

void SectionWriter::pathText(const QString &v, const char *item)
{
    m_s.designString(platform::ToCodePage(v), item);
}

void SectionWriter::show(const DesignMessage &message) const
{
    if (m_p.Show)
        m_p.Show(message);
}

// --- reading -------------------------------------------------------------

SectionReader::SectionReader(QByteArrayView bytes, const OpenParameters &parameters, const Design &current)
    : m_p(parameters), m_current(current), m_s(definition::StreamReader::Design(bytes))
{
}

void SectionReader::setVersion(int version)
{
    Version = version;
    // With 15 twips per pixel, PixelUnit is 15; with 13.5 it rounds half-even to 14.
    PixelUnit = version > 21 ? int(platform::RoundHalfEven(m_p.TwipsPerPixel)) : 1;
}

void SectionReader::whole(int &target, const char *item, double lowest, double highest)
{
    const definition::ValueSlot slot = m_s.valueSlot(item);
    // A Single of 2.5 becomes 2 and 3.5 becomes 4; a NaN fails both comparisons, so the target
    // keeps its value.
    const double value = slot.Type == SlotType::Single ? platform::RoundHalfEven(slot.Value) : slot.Value;
    if (value >= lowest && value <= highest)
        target = int(value);
}

bool SectionReader::single(float &target, const char *item)
{
    const double value = m_s.valueSlot(item).Value;
    // About the largest finite float; a larger value would turn into infinity when cast.
    if (!std::isfinite(value) || std::abs(value) > 3.4e38)
        return false;
    target = float(value);
    return true;
}

void SectionReader::colour(Colour &target, const char *item)
{
    // The current colour is the default, so a slot out of range leaves it unchanged; a negative
    // Long such as a system colour comes back through quint32.
    int number = int(target);
    int32(number, item);
    target = Colour(quint32(number));
}

QString SectionReader::text(const char *item)
{
    return platform::FromCodePage(m_s.designString(item));
}

int SectionReader::count(const char *item, int lowest, int highest)
{
    const definition::ValueSlot slot = m_s.valueSlot(item);
    const double value = slot.Type == SlotType::Single ? platform::RoundHalfEven(slot.Value) : slot.Value;
    // The negated test also reports a NaN as out of range.
    if (!(value >= lowest && value <= highest))
        m_s.fail(item, QStringLiteral("the count %1 is outside %2 to %3").arg(slot.Value).arg(lowest).arg(highest));
    return int(value);
}

std::optional<double> SectionReader::streamGeometry(const char *item)
{
    const double value = m_s.valueSlot(item).Value;
    // Far beyond any page, and safe to add margins to and convert.
    if (!std::isfinite(value) || std::abs(value) > 1e9)
        return std::nullopt;
    return value;
}

float SectionReader::toPixels(double streamValue) const
{
    // In a twips file at 15 twips per pixel, 1440 becomes 96 pixels.
    return float(Version > 21 ? streamValue / m_p.TwipsPerPixel : streamValue);
}

void SectionReader::geometry(float &target, const char *item)
{
    if (const std::optional<double> value = streamGeometry(item))
        target = toPixels(*value);
}

void SectionReader::fontSize(float &target, const char *item)
{
    float size = 0;
    if (!single(size, item))
        return;
    // Older files hold pixels: 16 × 15 / 20 gives 12 points.
    target = Version > 21 ? size : float(double(size) * m_p.TwipsPerPixel / 20);
}

void SectionReader::show(const DesignMessage &message) const
{
    if (m_p.Show)
        m_p.Show(message);
}

QString SectionReader::pictureFolder(int index)
{
    // The root is made once per reader and is not auto-removed, so its pictures outlive the
    // QTemporaryDir object.
    if (m_pictureRoot.isEmpty()) {
        const QString picTemp = m_p.PicTemp.isEmpty() ? platform::PrivateTempFolder() : m_p.PicTemp;
        QTemporaryDir root(QDir(picTemp).filePath(QStringLiteral("design-XXXXXX")));
        if (!root.isValid())
            return {};
        root.setAutoRemove(false);
        m_pictureRoot = root.path();
    }
    const QString folder = QDir(m_pictureRoot).filePath(QString::number(index));
    return QDir().mkpath(folder) ? folder : QString();
}

} // namespace designer::designfile
