#include "platform/images/jpeg_image.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace platform {

namespace {

// libjpeg ends the process on an error unless its handler leaves; this one jumps back to the
// call that started the reading, which then gives up on the image.
struct ErrorHandler {
    jpeg_error_mgr manager;
    std::jmp_buf recovery;
};

[[noreturn]] void leaveOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorHandler*>(info->err)->recovery, 1);
}

void ignoreMessage(j_common_ptr)
{
}

// The most rows that one pass of libjpeg decodes: two blocks high, as for subsampled colour.
constexpr JDIMENSION rowsPerRead = 2 * DCTSIZE;

// QImage::Format_RGB32 is 0xffRRGGBB in native byte order, which libjpeg-turbo writes directly.
constexpr J_COLOR_SPACE rgb32ColorSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Reads the header and, unless only the size is wanted, the image. No object with a
// destructor lives between the jump point and libjpeg's calls, so the jump skips nothing.
bool read(jpeg_decompress_struct& info, ErrorHandler& errors, const QByteArray& bytes, QImage* image)
{
    if (setjmp(errors.recovery))
        return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!image)
        return true;
    info.out_color_space = rgb32ColorSpace;
    jpeg_start_decompress(&info);
    *image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    if (image->isNull())
        return false;
    // A whole band of rows at a time: libjpeg then writes them straight into the image instead
    // of going through a buffer of its own row by row.
    JSAMPROW rows[rowsPerRead];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION band = std::min<JDIMENSION>(rowsPerRead, info.output_height - info.output_scanline);
        for (JDIMENSION row = 0; row < band; ++row)
            rows[row] = image->scanLine(static_cast<int>(info.output_scanline + row));
        jpeg_read_scanlines(&info, rows, band);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// One reading from creation to destruction of libjpeg's state.
bool readJpeg(const QByteArray& bytes, QImage* image, QSize* size)
{
    if (bytes.isEmpty())
        return false;
    ErrorHandler errors;
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leaveOnError;
    errors.manager.output_message = ignoreMessage;
    jpeg_create_decompress(&info);
    const bool done = read(info, errors, bytes, image);
    if (done)
        *size = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    jpeg_destroy_decompress(&info);
    return done;
}

} // namespace

QSize jpegSize(const QByteArray& bytes)
{
    QSize size;
    return readJpeg(bytes, nullptr, &size) ? size : QSize();
}

QImage decodeJpeg(const QByteArray& bytes)
{
    QImage image;
    QSize size;
    return readJpeg(bytes, &image, &size) ? image : QImage();
}

} // namespace platform
