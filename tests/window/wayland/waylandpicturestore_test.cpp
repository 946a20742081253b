#include "window/wayland/waylandpicturestore.h"

#include <QPixmap>
#include <QTest>

#include <wayland-client.h>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace {
// One request as the compositor would read it off the socket; a file descriptor passed with it
// is not among its words.
struct Request
{
    std::uint32_t object;
    std::uint32_t opcode;
    std::vector<std::uint32_t> words;
};

// A client connection whose other end nobody answers: the store's objects are made and its
// requests written as on a compositor's connection, and read back here.
class UnansweredConnection
{
public:
    UnansweredConnection()
    {
        std::array<int, 2> ends{};
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data());
        display = wl_display_connect_to_fd(ends[0]);
        compositorEnd = ends[1];
        registry = wl_display_get_registry(display);
        // Any name: nobody answers that it is not offered.
        shm = static_cast<wl_shm *>(wl_registry_bind(registry, 1, &wl_shm_interface, 1));
    }
    ~UnansweredConnection()
    {
        wl_shm_destroy(shm);
        wl_registry_destroy(registry);
        wl_display_disconnect(display);
        close(compositorEnd);
    }
    UnansweredConnection(const UnansweredConnection &) = delete;
    UnansweredConnection &operator=(const UnansweredConnection &) = delete;

    // Every request sent so far, in order.
    const std::vector<Request> &sent()
    {
        wl_display_flush(display);
        std::vector<std::uint32_t> words;
        std::array<std::uint32_t, 1024> chunk{};
        for (ssize_t got;
             (got = recv(compositorEnd, chunk.data(), sizeof chunk, MSG_DONTWAIT)) > 0;) {
            words.insert(words.end(), chunk.begin(), chunk.begin() + got / 4);
        }
        constexpr std::uint32_t headerWords = 2;
        for (std::size_t at = 0; at + headerWords <= words.size();) {
            const std::uint32_t bytes = words[at + 1] >> 16;
            const auto end = at + bytes / 4;
            requests.push_back({words[at], words[at + 1] & 0xffff,
                                std::vector<std::uint32_t>(words.begin() + long(at + headerWords),
                                                           words.begin() + long(end))});
            at = end;
        }
        return requests;
    }

    std::uint32_t shmId() const { return wl_proxy_get_id(reinterpret_cast<wl_proxy *>(shm)); }

    wl_shm *shm;

private:
    std::vector<Request> requests;
    wl_display *display;
    wl_registry *registry;
    int compositorEnd;
};

constexpr std::uint32_t createPool = 0;   // wl_shm: new id, size (the memory passed beside)
constexpr std::uint32_t createBuffer = 0; // wl_shm_pool: new id, offset, width, height, stride, …

// The memory sizes of the pools asked for, and the crops (width, height, stride) asked of them.
struct Asked
{
    std::vector<std::uint32_t> poolBytes;
    std::vector<std::array<std::uint32_t, 3>> crops;
};

Asked asked(UnansweredConnection &connection)
{
    Asked result;
    std::vector<std::uint32_t> pools;
    for (const Request &request : connection.sent()) {
        if (request.object == connection.shmId() && request.opcode == createPool) {
            pools.push_back(request.words[0]);
            result.poolBytes.push_back(request.words[1]);
        } else if (std::find(pools.cbegin(), pools.cend(), request.object) != pools.cend() &&
                   request.opcode == createBuffer) {
            result.crops.push_back({request.words[2], request.words[3], request.words[4]});
        }
    }
    return result;
}

QPixmap picture(QColor colour)
{
    QPixmap pixmap(512, 384);
    pixmap.fill(colour);
    return pixmap;
}

constexpr std::uint32_t pictureStride = 512 * 4;
} // namespace

using Crops = std::vector<std::array<std::uint32_t, 3>>;
Q_DECLARE_METATYPE(Crops)

// The shared-memory pictures as the compositor is asked to map them and to cut buffers from them.
class WaylandPictureStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void eachPictureGoesOnce();
    void aCropIsAskedForOnceForEachVisibleSize_data();
    void aCropIsAskedForOnceForEachVisibleSize();
};

void WaylandPictureStoreTest::eachPictureGoesOnce()
{
    UnansweredConnection connection;
    WaylandPictureStore store(connection.shm);
    const QPixmap first = picture(Qt::red);
    const QPixmap second = picture(Qt::blue);
    store.add(first);
    store.add(QPixmap(first)); // the same picture, shared
    store.add(QPixmap());
    store.add(second);

    QCOMPARE(asked(connection).poolBytes, std::vector<std::uint32_t>(2, pictureStride * 384));
    QCOMPARE(store.find(first), std::optional<std::size_t>(0));
    QCOMPARE(store.find(second), std::optional<std::size_t>(1));
    QCOMPARE(store.find(picture(Qt::red)), std::nullopt);
}

void WaylandPictureStoreTest::aCropIsAskedForOnceForEachVisibleSize_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<Crops>("crops");
    QTest::newRow("the whole picture, tick after tick")
        << QList<QSize>{{512, 384}, {512, 384}, {512, 384}} << Crops{{512, 384, pictureStride}};
    QTest::newRow("cut at the window's edges, then whole, then cut again")
        << QList<QSize>{{508, 382}, {512, 384}, {508, 382}}
        << Crops{{508, 382, pictureStride}, {512, 384, pictureStride}};
    QTest::newRow("larger than the picture: the whole picture")
        << QList<QSize>{{1024, 768}, {512, 384}} << Crops{{512, 384, pictureStride}};
    QTest::newRow("wider only: cut in height alone")
        << QList<QSize>{{600, 300}} << Crops{{512, 300, pictureStride}};
}

void WaylandPictureStoreTest::aCropIsAskedForOnceForEachVisibleSize()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(Crops, crops);
    UnansweredConnection connection;
    WaylandPictureStore store(connection.shm);
    store.add(picture(Qt::red));

    std::map<std::pair<int, int>, wl_buffer *> buffers;
    for (const QSize size : sizes) {
        wl_buffer *buffer = store.bufferFor(0, size);
        const QSize cut = size.boundedTo(QSize(512, 384));
        const auto [known, made] = buffers.try_emplace({cut.width(), cut.height()}, buffer);
        QCOMPARE(known->second, buffer);
    }
    QCOMPARE(asked(connection).crops, crops);
}

QTEST_MAIN(WaylandPictureStoreTest)
#include "waylandpicturestore_test.moc"
