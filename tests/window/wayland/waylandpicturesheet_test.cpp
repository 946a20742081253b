#include "window/wayland/waylandpicturesheet.h"

#include <QPixmap>
#include <QTest>

#include <wayland-client.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {
// One request as the compositor would read it off the socket; a file descriptor passed with it
// is not among its words, but kept in the order of its passing.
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
        for (const int fd : files) {
            close(fd);
        }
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
        for (;;) {
            iovec data{chunk.data(), sizeof chunk};
            alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(int) * 28)> control{};
            msghdr message{};
            message.msg_iov = &data;
            message.msg_iovlen = 1;
            message.msg_control = control.data();
            message.msg_controllen = control.size();
            const ssize_t got = recvmsg(compositorEnd, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
            if (got <= 0) {
                break;
            }
            words.insert(words.end(), chunk.begin(), chunk.begin() + got / 4);
            for (cmsghdr *header = CMSG_FIRSTHDR(&message); header;
                 header = CMSG_NXTHDR(&message, header)) {
                const auto count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
                for (std::size_t i = 0; i < count; ++i) {
                    int fd = -1;
                    std::memcpy(&fd, CMSG_DATA(header) + i * sizeof(int), sizeof fd);
                    files.push_back(fd);
                }
            }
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
    // The files of memory passed so far, in order: those of the pools.
    const std::vector<int> &passedFiles() const { return files; }

    wl_shm *shm;

private:
    std::vector<int> files;
    std::vector<Request> requests;
    wl_display *display;
    wl_registry *registry;
    int compositorEnd;
};

constexpr std::uint32_t createPool = 0;   // wl_shm: new id, size (the memory passed beside)
constexpr std::uint32_t createBuffer = 0; // wl_shm_pool: new id, offset, width, height, stride, …

// The memory sizes of the pools asked for, and the buffers (width, height, stride) asked of them.
struct Asked
{
    std::vector<std::uint32_t> poolBytes;
    std::vector<std::array<std::uint32_t, 3>> buffers;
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
            result.buffers.push_back({request.words[2], request.words[3], request.words[4]});
        }
    }
    return result;
}

QPixmap picture(QColor colour, QSize size = QSize(512, 384))
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// The pixel at `at` of a sheet `stride` bytes wide, read from the file the compositor maps, as
// XRGB8888 without its unused byte.
QRgb pixelOf(int file, int stride, QPoint at)
{
    std::uint32_t pixel = 0;
    const auto offset = off_t(at.y()) * stride + off_t(at.x()) * off_t(sizeof pixel);
    if (pread(file, &pixel, sizeof pixel, offset) != ssize_t(sizeof pixel)) {
        return 0;
    }
    return pixel & 0xffffff;
}
} // namespace

// The pictures' sheet as the compositor is asked to map it, and where each picture lies on it.
class WaylandPictureSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void theSheetIsWrittenOnceEveryPlaceHasItsPicture();
    void picturesThatDoNotFitAreLeftOut();
    void eachPictureLiesInItsPlace_data();
    void eachPictureLiesInItsPlace();
};

void WaylandPictureSheetTest::theSheetIsWrittenOnceEveryPlaceHasItsPicture()
{
    UnansweredConnection connection;
    WaylandPictureSheet sheet(connection.shm, 3);
    const std::array<QPixmap, 3> pictures{picture(Qt::red), picture(Qt::blue), picture(Qt::green)};
    sheet.add(pictures[0]);
    sheet.add(QPixmap(pictures[0])); // the same picture, shared
    sheet.add(QPixmap());
    sheet.add(pictures[1]);
    QVERIFY(asked(connection).poolBytes.empty());
    QCOMPARE(sheet.buffer(), nullptr);
    QCOMPARE(sheet.find(pictures[1]), std::optional<std::size_t>(1));

    sheet.add(pictures[2]);
    // Two places a row: three pictures fill two rows of a sheet 1024 x 768.
    constexpr std::uint32_t stride = 1024 * 4;
    const Asked written = asked(connection);
    QCOMPARE(written.poolBytes, std::vector<std::uint32_t>{stride * 768});
    QCOMPARE(written.buffers, (std::vector<std::array<std::uint32_t, 3>>{{1024, 768, stride}}));
    QVERIFY(sheet.buffer() != nullptr);

    QCOMPARE(connection.passedFiles().size(), std::size_t(1));
    const int file = connection.passedFiles().front();
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        const QRect place = sheet.placeOf(index, QSize(512, 384));
        QCOMPARE(sheet.find(pictures[index]), std::optional<std::size_t>(index));
        for (const QPoint corner :
             {place.topLeft(), place.topRight(), place.bottomLeft(), place.bottomRight()}) {
            QCOMPARE(pixelOf(file, int(stride), corner),
                     pictures[index].toImage().pixel(0, 0) & 0xffffff);
        }
    }
    // The place with no picture is left as the new memory was: black.
    QCOMPARE(pixelOf(file, int(stride), QPoint(512, 384)), QRgb(0));

    sheet.add(picture(Qt::yellow));
    QCOMPARE(sheet.find(picture(Qt::yellow)), std::nullopt);
    QCOMPARE(asked(connection).poolBytes.size(), std::size_t(1));
}

void WaylandPictureSheetTest::picturesThatDoNotFitAreLeftOut()
{
    UnansweredConnection connection;
    WaylandPictureSheet sheet(connection.shm, 2);
    const QPixmap first = picture(Qt::red);
    const QPixmap smaller = picture(Qt::blue, QSize(256, 192));
    sheet.add(first);
    sheet.add(smaller);
    QCOMPARE(sheet.find(smaller), std::nullopt);
    QCOMPARE(sheet.buffer(), nullptr);
}

void WaylandPictureSheetTest::eachPictureLiesInItsPlace_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QRect>("place");
    // Twelve pictures: four a row, three rows.
    QTest::newRow("the first, whole") << 0 << QSize(512, 384) << QRect(0, 0, 512, 384);
    QTest::newRow("the last of the first row") << 3 << QSize(512, 384) << QRect(1536, 0, 512, 384);
    QTest::newRow("the first of the second row") << 4 << QSize(512, 384) << QRect(0, 384, 512, 384);
    QTest::newRow("the last, cut at the window's edges")
        << 11 << QSize(508, 382) << QRect(1536, 768, 508, 382);
    QTest::newRow("larger than the picture: the whole picture")
        << 5 << QSize(1024, 768) << QRect(512, 384, 512, 384);
    QTest::newRow("wider only: cut in height alone")
        << 6 << QSize(600, 300) << QRect(1024, 384, 512, 300);
}

void WaylandPictureSheetTest::eachPictureLiesInItsPlace()
{
    QFETCH(int, index);
    QFETCH(QSize, pixels);
    QFETCH(QRect, place);
    UnansweredConnection connection;
    WaylandPictureSheet sheet(connection.shm, 12);
    sheet.add(picture(Qt::red));
    QCOMPARE(sheet.placeOf(std::size_t(index), pixels), place);
}

QTEST_MAIN(WaylandPictureSheetTest)
#include "waylandpicturesheet_test.moc"
