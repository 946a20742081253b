#include "window/pictures/picturememory.h"

#include <sys/mman.h>

#include <cstdint>
#include <memory>

namespace {
// The size of a transparent huge page on x86-64 and most arm64 kernels; elsewhere the mapping is
// merely aligned more than it needs.
constexpr std::size_t largePage = std::size_t(2) << 20;
// QImage wants each line to start on a 32-bit boundary.
constexpr int lineAlignmentBits = 32;
constexpr int bitsPerByte = 8;

class Mapping
{
public:
    Mapping(void *start, std::size_t length) : start(start), length(length) {}
    ~Mapping() { munmap(start, length); }

    Mapping(const Mapping &) = delete;
    Mapping &operator=(const Mapping &) = delete;

    uchar *bytes() const { return static_cast<uchar *>(start); }

private:
    void *const start;
    const std::size_t length;
};

using SharedMapping = std::shared_ptr<const Mapping>;

void releaseMapping(void *holder)
{
    delete static_cast<SharedMapping *>(holder);
}

// A mapping of length bytes that starts on a large page, or null.
void *largePageAligned(std::size_t length)
{
    void *const raw = mmap(nullptr, length + largePage, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    const auto rawStart = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (rawStart + largePage - 1) & ~std::uintptr_t(largePage - 1);
    if (start > rawStart) {
        munmap(raw, start - rawStart);
    }
    munmap(reinterpret_cast<void *>(start + length), rawStart + largePage - start);
    return reinterpret_cast<void *>(start);
}
} // namespace

QList<QImage> picturesInOneMapping(QSize size, QImage::Format format, qsizetype count)
{
    const int bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty() || count <= 0 || bitsPerPixel == 0) {
        return {};
    }
    const qsizetype bytesPerLine =
        (qsizetype(size.width()) * bitsPerPixel + lineAlignmentBits - 1) / lineAlignmentBits *
        (lineAlignmentBits / bitsPerByte);
    const std::size_t pictureBytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    const std::size_t length = pictureBytes * std::size_t(count);
    void *const start = largePageAligned(length);
    if (!start) {
        return {};
    }
    // Only a hint: without large pages the mapping still serves, page by page.
    madvise(start, length, MADV_HUGEPAGE);
    const auto mapping = std::make_shared<const Mapping>(start, length);
    QList<QImage> pictures;
    pictures.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        pictures.append(QImage(mapping->bytes() + pictureBytes * std::size_t(i), size.width(),
                               size.height(), bytesPerLine, format, releaseMapping,
                               new SharedMapping(mapping)));
    }
    return pictures;
}
