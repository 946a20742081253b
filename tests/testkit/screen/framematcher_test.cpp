#include "testkit/screen/framematcher.h"

#include <QPainter>
#include <QTest>

#include <cstring>

// What the end-to-end test and the benchmark read off the screen: the frame shown, at either
// sampling and wherever the window puts the picture, and nothing for a screen that shows none.
class FrameMatcherTest : public QObject
{
    Q_OBJECT

private slots:
    void namesTheFrameShown_data();
    void namesTheFrameShown();
    void namesNoFrameForWhatIsNotOne_data();
    void namesNoFrameForWhatIsNotOne();
};

namespace {
constexpr QSize clientSize(512, 384);

QImage frame(int index)
{
    return QImage(QStringLiteral(FRAMES_DIR "/Image%1.jpg").arg(index + 1))
        .convertToFormat(QImage::Format_RGB32);
}

// The client area of a window that draws the picture with its top-left pixel at (offset, offset)
// on a grey background.
QImage clientShowing(const QImage &picture, int offset)
{
    QImage client(clientSize, QImage::Format_RGB32);
    client.fill(Qt::gray);
    QPainter painter(&client);
    painter.drawImage(QPoint(offset, offset), picture);
    return client;
}

using Sampling = FrameMatcher::Sampling;
} // namespace

void FrameMatcherTest::namesTheFrameShown_data()
{
    QTest::addColumn<Sampling>("sampling");
    QTest::addColumn<int>("offset");
    QTest::newRow("every other pixel, in the picture box") << Sampling::EveryOtherPixel << 2;
    QTest::newRow("every other pixel, no border") << Sampling::EveryOtherPixel << 0;
    QTest::newRow("few rows, in the picture box") << Sampling::FewRows << 2;
    QTest::newRow("few rows, no border") << Sampling::FewRows << 0;
}

void FrameMatcherTest::namesTheFrameShown()
{
    QFETCH(Sampling, sampling);
    QFETCH(int, offset);
    const FrameMatcher matcher(QStringLiteral(FRAMES_DIR), offset, sampling);
    for (int index = 0; index < FrameMatcher::frameCount; ++index) {
        const QImage client = clientShowing(frame(index), offset);
        QCOMPARE(matcher.match(client).index, index);
        // Only the rows it names are read: a grab of those alone says the same.
        QImage rowsOnly(clientSize, QImage::Format_RGB32);
        rowsOnly.fill(Qt::black);
        for (const int row : matcher.clientRows()) {
            std::memcpy(rowsOnly.scanLine(row), client.constScanLine(row),
                        std::size_t(client.bytesPerLine()));
        }
        QCOMPARE(matcher.match(rowsOnly).index, index);
    }
}

void FrameMatcherTest::namesNoFrameForWhatIsNotOne_data()
{
    QTest::addColumn<Sampling>("sampling");
    QTest::addColumn<QImage>("client");
    // Half one frame, half the next: a screenshot taken while the window was being drawn.
    QImage torn = clientShowing(frame(3), 2);
    {
        QPainter painter(&torn);
        const QImage next = frame(4);
        painter.drawImage(QPoint(2, 2 + 190), next, QRect(0, 190, 512, 194));
    }
    const QImage blank = clientShowing(QImage(), 2);
    const QImage shifted = clientShowing(frame(5), 6);
    for (const Sampling sampling : {Sampling::EveryOtherPixel, Sampling::FewRows}) {
        const char *name = sampling == Sampling::EveryOtherPixel ? "every other pixel" : "few rows";
        QTest::addRow("%s: torn", name) << sampling << torn;
        QTest::addRow("%s: blank", name) << sampling << blank;
        QTest::addRow("%s: drawn 4 pixels off", name) << sampling << shifted;
        QTest::addRow("%s: too small", name) << sampling << torn.copy(0, 0, 300, 200);
        QTest::addRow("%s: no screenshot", name) << sampling << QImage();
    }
}

void FrameMatcherTest::namesNoFrameForWhatIsNotOne()
{
    QFETCH(Sampling, sampling);
    QFETCH(QImage, client);
    const FrameMatcher matcher(QStringLiteral(FRAMES_DIR), FrameMatcher::border, sampling);
    QCOMPARE(matcher.match(client).index, -1);
}

QTEST_APPLESS_MAIN(FrameMatcherTest)
#include "framematcher_test.moc"
