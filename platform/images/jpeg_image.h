// JPEG pictures read with libjpeg straight from their bytes: the size from the header alone,
// and the whole image. Reading them directly skips the image plugin that Qt loads for its
// reader, and its probing, on the way to the start window's first frame.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace platform {

// The size the header gives, or an invalid size for bytes that are not a JPEG image.
QSize jpegSize(const QByteArray& bytes);

// The image in 32-bit RGB, or a null image for bytes that do not decode.
QImage decodeJpeg(const QByteArray& bytes);

} // namespace platform
