// The floor program plus the work the viewer cannot skip before its first picture: the other
// eleven frames decoded too, on two threads begun before the application object, with the
// fastest reader at hand, and waited for before the window is shown. The start-up targets are
// set against the floor; this shows what decoding twelve pictures costs any program.

#include "bench/floorlabel.h"
#include "window/pictures/jpegpicture.h"

#include <QApplication>

#include <array>
#include <thread>

namespace {
constexpr int frames = 12;
constexpr int threads = 2;

void decodeEveryOther(int first, std::array<QImage, frames> &pictures)
{
    for (int frame = first; frame <= frames; frame += threads) {
        pictures[std::size_t(frame - 1)] =
            JpegPicture::decodeResource(QStringLiteral(":/floor/Image%1.jpg").arg(frame));
    }
}
} // namespace

int main(int argc, char *argv[])
{
    std::array<QImage, frames> pictures;
    std::thread second(decodeEveryOther, 2, std::ref(pictures));
    std::thread third(decodeEveryOther, 3, std::ref(pictures));
    QApplication app(argc, argv);
    QLabel label;
    setUpFloorLabel(label, QStringLiteral("bench_floor_twelve"));
    second.join();
    third.join();
    label.show();
    return app.exec();
}
