#pragma once

#include "window/framedensity.h"
#include "window/pixmappicture.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class FrameDecoder;
class PictureBox;
namespace Ui {
class Form1;
}

// The viewer's window, built from its form description: Picture1 and the twelve hidden image
// holders, each carrying the picture of its own name.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int imageHolderCount = 12;

    // The carried pictures of Image1 ... Image12, in that order, in the given density.
    static QStringList imageHolderResources(FrameDensity::Set set = FrameDensity::Set::Standard);

    // Decodes the pictures while the window is built. Throws RunTimeError when one does not decode.
    explicit MainWindow(QWidget *parent = nullptr);
    // Builds the window only: the holders get their pictures from the decoder, which must be
    // decoding imageHolderResources() and outlive the window, once takePictures() is called.
    explicit MainWindow(FrameDecoder &decoder, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Gives every holder its picture, waiting for those not decoded yet; does nothing the second
    // time. Throws RunTimeError when a picture does not decode.
    void takePictures();

    PictureBox *picture1() const;
    // The picture of image holder Image1 ... Image12, once the holders have their pictures.
    const PixmapPicture &imageHolderPicture(int imageHolder) const;

signals:
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MainWindow(std::unique_ptr<FrameDecoder> decoding, QWidget *parent);

    std::unique_ptr<FrameDecoder> ownDecoder;
    FrameDecoder *decoder; // until the holders have their pictures
    std::unique_ptr<Ui::Form1> ui;
    std::array<std::unique_ptr<const PixmapPicture>, imageHolderCount> holderPictures;
};
