#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// A baseline JPEG (JFIF) encoder with settable quality, sampling factors and
// comment, over libjpeg. One encoder codes one sampled picture.
class JpegEncoder {
public:
    // 1 to 100; other values are ignored. 100 gives the finest quantisation.
    void setQuality(int quality);
    int quality() const { return m_quality; }

    // Horizontal and vertical sampling factors of the luminance and the two
    // chrominance components, each 1 to 4; chrominance factors all 0 make a
    // one-component grey picture. False (nothing changed) for other values.
    bool SetSamplingFrequencies(int h1, int v1, int h2, int v2, int h3, int v3);

    // Takes width x height pixels at (left, top) of image as the picture to
    // code; the part outside the image is black.
    void SampleImage(const QImage &image, int width, int height, int left, int top);

    // The encoder's own comment, written in a segment of its own when set.
    QString Comment;

    // Codes the sampled picture: start of image, the JFIF segment, the
    // encoder's comment, then a segment for each of extraComments (bytes
    // already in the file's code page), the quantisation tables, the frame,
    // the Huffman tables, the scan and the end of image. Empty on failure.
    QByteArray encode(const QList<QByteArray> &extraComments = {}) const;

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

private:
    int m_quality = 75;
    int m_sampling[6] = {2, 2, 1, 1, 1, 1};
    QImage m_image; // RGB888 samples
};

} // namespace platform
