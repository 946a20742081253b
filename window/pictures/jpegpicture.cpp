#include "window/pictures/jpegpicture.h"

#include <QResource>

#include <bit>
#include <csetjmp>
// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace {
// Qt's 32-bit RGB pixel is the number 0xffRRGGBB in the machine's own byte order, so its bytes in
// memory run blue first on a little-endian machine and the filler first on a big-endian one.
// libjpeg-turbo fills the unused byte with 0xff, as Qt wants it.
constexpr J_COLOR_SPACE rgb32Layout =
    std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "Qt's 32-bit RGB layout is known for little- and big-endian machines only");

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the reading function, which then gives up on the picture. Nothing between the jump and the
// setjmp below has a destructor to skip: only libjpeg's own C frames.
struct ErrorTrap
{
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

[[noreturn]] void escape(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorTrap *>(info->err)->escape, 1);
}

// Warnings are not written to stderr; the one that means the data ended early is fatal.
void onMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        escape(info);
    }
}

// One reading of one picture, from set-up to clean-up.
class Reading
{
public:
    explicit Reading(QByteArrayView data) : data(data)
    {
        info.err = jpeg_std_error(&trap.manager);
        trap.manager.error_exit = escape;
        trap.manager.emit_message = onMessage;
        jpeg_create_decompress(&info);
    }
    ~Reading() { jpeg_destroy_decompress(&info); }

    Reading(const Reading &) = delete;
    Reading &operator=(const Reading &) = delete;

    bool readHeader()
    {
        if (setjmp(trap.escape) != 0) {
            return false;
        }
        // libjpeg refuses empty data as a fatal error, which needs the trap set.
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.data()),
                     static_cast<unsigned long>(data.size()));
        return jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    }

    QSize size() const { return QSize(int(info.image_width), int(info.image_height)); }

    bool decodeInto(QImage &picture)
    {
        if (setjmp(trap.escape) != 0) {
            return false;
        }
        // libjpeg-turbo writes Qt's 32-bit RGB layout itself, from grey pictures too.
        info.out_color_space = rgb32Layout;
        jpeg_start_decompress(&info);
        const QSize decoded(int(info.output_width), int(info.output_height));
        if (picture.size() != decoded || picture.format() != QImage::Format_RGB32) {
            picture = QImage(decoded, QImage::Format_RGB32);
            if (picture.isNull()) {
                return false;
            }
        }
        while (info.output_scanline < info.output_height) {
            JSAMPROW line = picture.scanLine(int(info.output_scanline));
            jpeg_read_scanlines(&info, &line, 1);
        }
        jpeg_finish_decompress(&info);
        return true;
    }

private:
    const QByteArrayView data;
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
};

// The bytes of a carried picture. They are stored as they are, JPEG data gaining nothing from
// compression; should one ever be compressed, it is unpacked into held.
QByteArrayView bytesOf(const QResource &resource, QByteArray &held)
{
    if (!resource.isValid()) {
        return {};
    }
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        return QByteArrayView(resource.data(), resource.size());
    }
    held = resource.uncompressedData();
    return held;
}
} // namespace

QSize JpegPicture::size(QByteArrayView data)
{
    Reading reading(data);
    return reading.readHeader() ? reading.size() : QSize();
}

QImage JpegPicture::decode(QByteArrayView data, QImage &&reserved)
{
    Reading reading(data);
    QImage picture = std::move(reserved);
    if (!reading.readHeader() || !reading.decodeInto(picture)) {
        return QImage();
    }
    return picture;
}

QSize JpegPicture::resourceSize(const QString &resource)
{
    QByteArray unpacked;
    return size(bytesOf(QResource(resource), unpacked));
}

QImage JpegPicture::decodeResource(const QString &resource, QImage &&reserved)
{
    QByteArray unpacked;
    return decode(bytesOf(QResource(resource), unpacked), std::move(reserved));
}
