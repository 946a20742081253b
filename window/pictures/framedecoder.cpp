#include "window/pictures/framedecoder.h"

#include "window/pictures/picturememory.h"

#include <stdexcept>
#include <utility>

namespace {
// The workers end as soon as the queue is empty instead of idling for the life of the program.
constexpr int workerExpiryMs = 0;
} // namespace

FrameDecoder::FrameDecoder(const QStringList &resources, Decode decode)
    : decode(std::move(decode)), current(resources), pictures(std::size_t(resources.size()))
{
    // The first picture's header, read here, also sets up the resource and locale tables on the
    // thread that goes on to build the application object, before any worker reads from them.
    if (!resources.isEmpty()) {
        reserveMemory(JpegPicture::resourceSize(resources.first()), QImage::Format_RGB32);
    }
    workers.setMaxThreadCount(workerThreads);
    workers.setExpiryTimeout(workerExpiryMs);
}

FrameDecoder::~FrameDecoder()
{
    workers.clear();
    workers.waitForDone();
}

void FrameDecoder::checkTakingThread()
{
    const std::lock_guard lock(mutex);
    if (!takingThread) {
        takingThread = std::this_thread::get_id();
    } else if (*takingThread != std::this_thread::get_id()) {
        throw std::logic_error("frame pictures taken from a second thread");
    }
}

void FrameDecoder::decodeInstead(const QStringList &resources)
{
    checkTakingThread();
    workers.clear();
    {
        const std::lock_guard lock(mutex);
        ++generation;
        current = resources;
        pictures.assign(std::size_t(resources.size()), Slot{});
    }
    if (workersStarted) {
        startAll();
    }
}

// The carried pictures share one size and format: memory for all of them in one mapping, which is
// only reserved here, spares the workers one page fault after another while Qt starts.
void FrameDecoder::reserveMemory(QSize size, QImage::Format format)
{
    const QList<QImage> reserved = picturesInOneMapping(size, format, qsizetype(pictures.size()));
    for (qsizetype i = 0; i < reserved.size(); ++i) {
        pictures[std::size_t(i)].image = reserved[i];
    }
}

void FrameDecoder::startAll()
{
    workersStarted = true;
    for (qsizetype index = 0; index < current.size(); ++index) {
        workers.start([this, set = generation, index] { decodeOne(set, index); });
    }
}

void FrameDecoder::decodeOne(std::uint64_t set, qsizetype index)
{
    std::unique_lock lock(mutex);
    if (set == generation && !pictures[std::size_t(index)].begun) {
        decodeLocked(lock, index);
    }
}

// Decodes a picture nobody has begun, with the lock released meanwhile.
void FrameDecoder::decodeLocked(std::unique_lock<std::mutex> &lock, qsizetype index)
{
    const std::uint64_t set = generation;
    Slot &begun = pictures[std::size_t(index)];
    begun.begun = true;
    QImage reserved = std::exchange(begun.image, QImage());
    const QString resource = current[index];
    lock.unlock();
    QImage image = decode(resource, std::move(reserved));
    lock.lock();
    if (set != generation) {
        return;
    }
    Slot &slot = pictures[std::size_t(index)];
    slot.image = std::move(image);
    slot.done = true;
    decoded.notify_all();
}

// The caller would otherwise only wait: it decodes too, the wanted picture if nobody has begun it,
// else one from the far end of the set, which the workers reach last.
QImage FrameDecoder::take(qsizetype index)
{
    checkTakingThread();
    if (index > 0 && !workersStarted) {
        startAll();
    }
    std::unique_lock lock(mutex);
    Slot &wanted = pictures.at(std::size_t(index));
    while (!wanted.done) {
        qsizetype unbegun = wanted.begun ? -1 : index;
        for (auto i = qsizetype(pictures.size()) - 1; i >= 0 && unbegun < 0; --i) {
            unbegun = pictures[std::size_t(i)].begun ? -1 : i;
        }
        if (unbegun >= 0) {
            decodeLocked(lock, unbegun);
        } else {
            decoded.wait(lock);
        }
    }
    return std::exchange(wanted.image, QImage());
}
