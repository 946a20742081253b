#include "window/pictures/carriedframes.h"
#include "window/pictures/framedecoder.h"

#include <QImageReader>
#include <QTest>

#include <future>
#include <map>
#include <mutex>

// The decoder runs before the application object exists, as in main: this test has none.
class FrameDecoderTest : public QObject
{
    Q_OBJECT

private slots:
    void handsOverEachCarriedPictureWithoutAnApplication();
    void aPictureThatDoesNotDecodeComesBackNull();
    void picturesOfAnySizeOutliveTheDecoder();
    void anotherSetDropsTheWorkNotBegun();
    void takingDecodesWhatTheWorkersHaveNotBegun();
    void onlyTheFirstTakingThreadMayTakeOrSwitch_data();
    void onlyTheFirstTakingThreadMayTakeOrSwitch();
};

namespace {
// A one-pixel picture whose colour names the resource it stands for.
QImage pictureNamed(const QString &name)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(int(qHash(name) % 256), name.size(), 0));
    return image;
}

// Qt's own reading of a carried picture, in pixels only: Qt's reader also takes a ratio from an
// "@2x" in the name, which the window sets for itself once it knows the screen.
QImage readByQt(const QString &resource)
{
    QImage image = QImageReader(resource).read();
    image.setDevicePixelRatio(1);
    return image;
}

QStringList names(const QString &prefix, int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i) {
        list.append(prefix + QString::number(i));
    }
    return list;
}

// Counts the decodes of each name; those of the held names wait until release().
class HeldDecodes
{
public:
    explicit HeldDecodes(QStringList held) : held(std::move(held)), released(gate.get_future()) {}

    QImage operator()(const QString &name, QImage &&)
    {
        {
            const std::lock_guard lock(mutex);
            ++decodes[name];
        }
        if (held.contains(name)) {
            released.wait();
        }
        return pictureNamed(name);
    }

    void release() { gate.set_value(); }

    int count(const QString &name)
    {
        const std::lock_guard lock(mutex);
        return decodes[name];
    }

private:
    const QStringList held;
    std::promise<void> gate;
    std::shared_future<void> released;
    std::mutex mutex;
    std::map<QString, int> decodes;
};
} // namespace

void FrameDecoderTest::handsOverEachCarriedPictureWithoutAnApplication()
{
    const QStringList resources = CarriedFrames::resources();
    QCOMPARE(resources.size(), CarriedFrames::count);
    FrameDecoder decoder(resources);
    // Taken at once, while the workers are still at it: take() waits for each.
    for (qsizetype i = 0; i < resources.size(); ++i) {
        const QImage picture = decoder.take(i);
        QVERIFY2(!picture.isNull(), qPrintable(resources[i]));
        QCOMPARE(picture, readByQt(resources[i]));
    }
}

void FrameDecoderTest::aPictureThatDoesNotDecodeComesBackNull()
{
    FrameDecoder decoder({QStringLiteral(":/frames/Image1.jpg"), QStringLiteral(":/no/such.jpg")});
    QVERIFY(!decoder.take(0).isNull());
    QVERIFY(decoder.take(1).isNull());
}

// The memory reserved for the pictures fits the first; one of another size must decode all the
// same, and every picture stays whole once the decoder that reserved it is gone.
void FrameDecoderTest::picturesOfAnySizeOutliveTheDecoder()
{
    const QStringList resources = {QStringLiteral(":/frames/Image1.jpg"),
                                   QStringLiteral(":/frames/Image1@2x.jpg"),
                                   QStringLiteral(":/frames/Image12.jpg")};
    QList<QImage> pictures;
    {
        FrameDecoder decoder(resources);
        for (qsizetype i = 0; i < resources.size(); ++i) {
            pictures.append(decoder.take(i));
        }
    }
    for (qsizetype i = 0; i < resources.size(); ++i) {
        QCOMPARE(pictures[i], readByQt(resources[i]));
    }
}

// The window switches to another set once it knows the screen it is on; the first set must then
// cost no more than the pictures already being decoded.
void FrameDecoderTest::anotherSetDropsTheWorkNotBegun()
{
    const QStringList first = names(QStringLiteral("first"), 12);
    const QStringList second = names(QStringLiteral("second"), 12);
    HeldDecodes decodes(first);
    {
        FrameDecoder decoder(first, std::ref(decodes));
        decoder.decodeInstead(second);
        decodes.release();
        QCOMPARE(decoder.resources(), second);
        for (qsizetype i = 0; i < second.size(); ++i) {
            QCOMPARE(decoder.take(i), pictureNamed(second[i]));
        }
    }
    int firstDecodes = 0;
    for (const QString &name : first) {
        firstDecodes += decodes.count(name);
    }
    // At most one picture per worker had begun.
    QVERIFY2(firstDecodes <= FrameDecoder::workerThreads,
             qPrintable(QString::number(firstDecodes)));
    for (const QString &name : second) {
        QCOMPARE(decodes.count(name), 1);
    }
}

// With every worker held up, the pictures still come: the caller decodes them itself rather than
// wait, each once.
void FrameDecoderTest::takingDecodesWhatTheWorkersHaveNotBegun()
{
    const QStringList set = names(QStringLiteral("picture"), 12);
    HeldDecodes decodes(set.first(FrameDecoder::workerThreads));
    FrameDecoder decoder(set, std::ref(decodes));
    for (qsizetype i = FrameDecoder::workerThreads; i < set.size(); ++i) {
        QCOMPARE(decoder.take(i), pictureNamed(set[i]));
    }
    decodes.release();
    for (qsizetype i = 0; i < FrameDecoder::workerThreads; ++i) {
        QCOMPARE(decoder.take(i), pictureNamed(set[i]));
    }
    for (const QString &name : set) {
        QCOMPARE(decodes.count(name), 1);
    }
}

void FrameDecoderTest::onlyTheFirstTakingThreadMayTakeOrSwitch_data()
{
    QTest::addColumn<bool>("switchFirst");
    QTest::newRow("after a take") << false;
    QTest::newRow("after a switch of set") << true;
}

// take() keeps a slot across an unlock, which a second thread switching the set could pull away.
void FrameDecoderTest::onlyTheFirstTakingThreadMayTakeOrSwitch()
{
    QFETCH(bool, switchFirst);
    const QStringList set = names(QStringLiteral("picture"), 4);
    FrameDecoder decoder(set, [](const QString &name, QImage &&) { return pictureNamed(name); });
    if (switchFirst) {
        decoder.decodeInstead(set);
    } else {
        QCOMPARE(decoder.take(0), pictureNamed(set[0]));
    }
    const auto refused = [&decoder](auto call) {
        return std::async(std::launch::async,
                          [&decoder, call] {
                              try {
                                  call(decoder);
                              } catch (const std::logic_error &) {
                                  return true;
                              }
                              return false;
                          })
            .get();
    };
    QVERIFY(refused([](FrameDecoder &d) { d.take(1); }));
    QVERIFY(refused([&set](FrameDecoder &d) { d.decodeInstead(set); }));
    // The first thread goes on as before.
    QCOMPARE(decoder.take(2), pictureNamed(set[2]));
}

QTEST_APPLESS_MAIN(FrameDecoderTest)
#include "framedecoder_test.moc"
