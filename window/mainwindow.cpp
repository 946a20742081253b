#include "window/mainwindow.h"

#include "engine/runtime.h"
#include "ui_form1.h"
#include "window/framedensity.h"

#include <QCloseEvent>
#include <QImage>

#include <future>

MainWindow::MainWindow(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::Form1>())
{
    ui->setupUi(this);
    const std::array<QLabel *, imageHolderCount> holders = {
        ui->Image1, ui->Image2, ui->Image3, ui->Image4,  ui->Image5,  ui->Image6,
        ui->Image7, ui->Image8, ui->Image9, ui->Image10, ui->Image11, ui->Image12};
    // Decoding is most of the time it takes to build the window, and the pictures do not depend
    // on each other: a second thread decodes every other one. (More threads would each keep an
    // allocator arena of their own for the life of the program.) Each holder carries the picture
    // of its own name, in the density that the screen needs.
    const qreal ratio = devicePixelRatioF();
    const FrameDensity::Set set = FrameDensity::setFor(ratio);
    std::array<QString, imageHolderCount> resources;
    for (std::size_t i = 0; i < holders.size(); ++i) {
        resources[i] = FrameDensity::resource(holders[i]->objectName(), set);
    }
    std::array<QImage, imageHolderCount> decoded;
    const auto decodeEverySecond = [&](std::size_t first) {
        for (std::size_t i = first; i < resources.size(); i += 2) {
            decoded[i] = QImage(resources[i]);
            if (set == FrameDensity::Set::Double) {
                decoded[i] = FrameDensity::forRatio(std::move(decoded[i]), ratio);
            }
        }
    };
    auto otherHalf = std::async(std::launch::async, decodeEverySecond, 1);
    decodeEverySecond(0);
    otherHalf.get();
    for (std::size_t i = 0; i < holders.size(); ++i) {
        QImage &image = decoded[i];
        if (image.isNull()) {
            throw RunTimeError("the picture of " + holders[i]->objectName().toStdString() +
                               " does not decode");
        }
        const QPixmap pixmap = QPixmap::fromImage(std::move(image));
        holders[i]->setPixmap(pixmap);
        holderPictures[i] = std::make_unique<const PixmapPicture>(pixmap);
    }
    ui->Picture1->setFocus();
}

MainWindow::~MainWindow() = default;

PictureBox *MainWindow::picture1() const
{
    return ui->Picture1;
}

const PixmapPicture &MainWindow::imageHolderPicture(int imageHolder) const
{
    return *holderPictures.at(std::size_t(imageHolder - 1));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closeRequested();
}
