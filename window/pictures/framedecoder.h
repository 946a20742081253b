#pragma once

#include "window/pictures/jpegpicture.h"

#include <QImage>
#include <QStringList>
#include <QThreadPool>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Decodes a set of carried pictures: the first on the thread that takes it, the rest on worker
// threads begun only when a later picture is first taken. On this kind of machine any work on
// another core slows the main thread too, so nothing competes with Qt's start and the first
// picture; once that is on screen the rest decode while the frame table takes them, and take()
// waits only for what is not done yet. It may be built before the application object exists.
class FrameDecoder
{
public:
    // Two decode eleven small pictures faster than the frame table takes them with a pump after
    // each, on two cores as on many. Each further thread would keep an allocator arena of its own.
    static constexpr int workerThreads = 2;

    // reserved is an image the picture may be decoded into, when its size and format match: null,
    // or of the first picture's size and format.
    using Decode = std::function<QImage(const QString &resource, QImage &&reserved)>;

    // Decodes nothing yet. decode runs on the worker threads and on the thread calling take().
    explicit FrameDecoder(const QStringList &resources,
                          Decode decode = JpegPicture::decodeResource);
    // Drops the work not yet begun and waits for the pictures being decoded.
    ~FrameDecoder();

    FrameDecoder(const FrameDecoder &) = delete;
    FrameDecoder &operator=(const FrameDecoder &) = delete;

    // take() and decodeInstead() belong to one thread, the first that calls either: take()
    // holds on to a slot while it decodes with the lock released, which only a change of set
    // from the same thread cannot pull from under it. Called from another thread, they throw
    // std::logic_error.

    // Decodes another set instead: the pictures of the current set not yet begun are dropped at
    // once, those being decoded are thrown away when done, and take() hands out the new set.
    void decodeInstead(const QStringList &resources);

    const QStringList &resources() const { return current; }
    // The decoded picture of resources()[index], moved out: each is taken once. Taking any but
    // the first starts the workers on every picture nobody has begun. Until it is
    // decoded, the caller decodes pictures nobody has begun, then waits. A null image when it does
    // not decode.
    QImage take(qsizetype index);

private:
    struct Slot
    {
        // Until decoded, the memory reserved for the picture.
        QImage image;
        bool begun = false;
        bool done = false;
    };

    void checkTakingThread();
    void reserveMemory(QSize size, QImage::Format format);
    void startAll();
    void decodeOne(std::uint64_t generation, qsizetype index);
    void decodeLocked(std::unique_lock<std::mutex> &lock, qsizetype index);

    const Decode decode;
    QStringList current;
    std::mutex mutex;
    std::condition_variable decoded;
    std::vector<Slot> pictures;
    // Counts the sets: work begun for an earlier set finds it changed and keeps nothing.
    std::uint64_t generation = 0;
    std::optional<std::thread::id> takingThread;
    bool workersStarted = false; // by the taking thread only
    // Last, so that it is the first to go: its workers use everything above.
    QThreadPool workers;
};
