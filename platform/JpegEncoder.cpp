/*
 * Codes a held picture as a JPEG in memory through libjpeg. setQuality and SetSamplingFrequencies
 * set the parameters, and SampleImage copies the wanted rectangle of a picture into the held RGB
 * image. encode then writes that image with a JFIF header, comment markers and the chosen
 * sampling, and returns empty when no picture is held. libjpeg errors become a longjmp back into
 * encode, which frees what it made and also returns empty.
 */
#include "platform/JpegEncoder.h"

#include "platform/Codec.h"

#include <QPainter>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

extern "C" {
#include <jpeglib.h>
}

namespace platform {

namespace {

// pub must stay the first member: libjpeg holds a pointer to it, and onError casts that pointer
// back to the whole struct to reach jump.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void onError(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    // Jumps back to encode's setjmp instead of letting libjpeg's default error exit end the
    // process.
    std::longjmp(err->jump, 1);
}

} // namespace

void JpegEncoder::setQuality(int quality)
{
    // A value outside 1 to 100 is ignored and the previous quality is kept.
    if (quality >= 1 && quality <= 100)
        m_quality = quality;
}

bool JpegEncoder::SetSamplingFrequencies(int h1, int v1, int h2, int v2, int h3, int v3)
{
    // Horizontal and vertical factors for luma and then the two chroma components. All four chroma
    // factors zero selects greyscale, and then only the luma pair must lie in 1 to 4. For example,
    // 2,2,1,1,1,1 is accepted (4:2:0), while 2,2,0,0,1,1 fails because one chroma pair is zero and
    // the other is not.
    const int f[6] = {h1, v1, h2, v2, h3, v3};
    const bool grey = h2 == 0 && v2 == 0 && h3 == 0 && v3 == 0;
    for (int i = 0; i < 6; ++i) {
        const bool chroma = i >= 2;
        if ((chroma && grey) ? f[i] != 0 : (f[i] < 1 || f[i] > 4))
            return false;
    }
    std::copy(f, f + 6, m_sampling);
    return true;
}

void JpegEncoder::SampleImage(const QImage &image, int width, int height, int left, int top)
{
    if (width <= 0 || height <= 0) {
        m_image = QImage();
        return;
    }
    // The black fill leaves any part of the rectangle that lies outside the source black.
    m_image = QImage(width, height, QImage::Format_RGB888);
    m_image.fill(Qt::black);
    QPainter p(&m_image);
    p.drawImage(QPoint(0, 0), image, QRect(left, top, width, height));
}

QByteArray JpegEncoder::encode(const QList<QByteArray> &extraComments) const
{
    if (m_image.isNull())
        return {};

    // The sampling setting, not the picture, chooses greyscale; the RGB image is then converted to
    // one channel.
    const bool grey = m_sampling[2] == 0;
    jpeg_compress_struct cinfo;
    ErrorManager jerr;
    cinfo.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = onError;
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const QImage samples = grey ? m_image.convertToFormat(QImage::Format_Grayscale8) : m_image;
    const QByteArray own = ToCodePage(Comment);
    // Nothing with a destructor is made between here and the end of coding:
    // an encoder error jumps back to the setjmp.

    if (setjmp(jerr.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates and grows buffer, which std::free releases both after success and after an
    // error.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(samples.width());
    cinfo.image_height = JDIMENSION(samples.height());
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // JFIF 1.01, aspect ratio only, 1 by 1.
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 1;
    cinfo.density_unit = 0;
    cinfo.X_density = 1;
    cinfo.Y_density = 1;
    // TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&cinfo, m_quality, TRUE);
    // Component 0 uses tables 0 and the chroma components share tables 1.
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = m_sampling[2 * c];
        cinfo.comp_info[c].v_samp_factor = m_sampling[2 * c + 1];
        cinfo.comp_info[c].quant_tbl_no = c == 0 ? 0 : 1;
        cinfo.comp_info[c].dc_tbl_no = c == 0 ? 0 : 1;
        cinfo.comp_info[c].ac_tbl_no = c == 0 ? 0 : 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    if (!own.isEmpty())
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET *>(own.constData()),
                          unsigned(qMin<qsizetype>(own.size(), 65533)));
    for (const QByteArray &c : extraComments)
        if (!c.isEmpty())
            jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET *>(c.constData()),
                              unsigned(qMin<qsizetype>(c.size(), 65533)));
    while (cinfo.next_scanline < cinfo.image_height) {
        // Format_RGB888 and Grayscale8 rows are packed the way libjpeg expects; the const_cast is
        // only for JSAMPROW's type, as libjpeg only reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(samples.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

} // namespace platform
