// Start-up decoding in-process: the twelve frame resources that the window decodes while it is
// built. Prints "name milliseconds" lines:
//   decode_first_ms       the first pass, which also loads the JPEG plugin
//   decode_image_ms       QImageReader::read of all twelve
//   decode_own_ms         the program's own JPEG reader, all twelve on one thread
//   decode_pixmap_ms      QPixmap from the resource path (cache emptied first)
//   decode_decoder_ms     the program's decoder: all twelve on its worker threads, each taken
//   decode_mainwindow_ms  building the whole window, the twelve pictures included

#include "window/pictures/carriedframes.h"
#include "window/pictures/framedecoder.h"
#include "window/pictures/framesource.h"
#include "window/pictures/jpegpicture.h"
#include "window/widgets/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPixmapCache>

#include <cstdio>
#include <cstdlib>

namespace {
QString resource(int frame)
{
    return QStringLiteral(":/frames/Image%1.jpg").arg(frame);
}

double readAll()
{
    QElapsedTimer timer;
    timer.start();
    for (int frame = 1; frame <= 12; ++frame) {
        QImageReader reader(resource(frame));
        if (reader.read().isNull()) {
            std::fprintf(stderr, "bench_decode: frame %d does not decode\n", frame);
            std::exit(1);
        }
    }
    return double(timer.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::atoi(argv[1]) : 20;

    std::printf("decode_first_ms %.3f\n", readAll());
    for (int i = 0; i < repeats; ++i) {
        std::printf("decode_image_ms %.3f\n", readAll());
    }
    for (int i = 0; i < repeats; ++i) {
        QPixmapCache::clear();
        QElapsedTimer timer;
        timer.start();
        for (int frame = 1; frame <= 12; ++frame) {
            if (QPixmap(resource(frame)).isNull()) {
                return 1;
            }
        }
        std::printf("decode_pixmap_ms %.3f\n", double(timer.nsecsElapsed()) / 1e6);
    }
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        for (int frame = 1; frame <= 12; ++frame) {
            if (JpegPicture::decodeResource(resource(frame)).isNull()) {
                return 1;
            }
        }
        std::printf("decode_own_ms %.3f\n", double(timer.nsecsElapsed()) / 1e6);
    }
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        FrameDecoder decoder(CarriedFrames::resources());
        for (qsizetype frame = 0; frame < decoder.resources().size(); ++frame) {
            if (decoder.take(frame).isNull()) {
                return 1;
            }
        }
        std::printf("decode_decoder_ms %.3f\n", double(timer.nsecsElapsed()) / 1e6);
    }
    for (int i = 0; i < repeats; ++i) {
        QPixmapCache::clear();
        QElapsedTimer timer;
        timer.start();
        MainWindow window;
        FrameDecoder decoder(CarriedFrames::resources());
        FrameSource source(decoder);
        for (int picture = 0; picture < MainWindow::imageHolderCount; ++picture) {
            window.setImageHolderPicture(picture, source.take(picture, window.devicePixelRatioF()));
        }
        std::printf("decode_mainwindow_ms %.3f\n", double(timer.nsecsElapsed()) / 1e6);
    }
    return 0;
}
