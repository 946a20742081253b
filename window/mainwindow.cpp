/*
 * Builds the form, then moves the decoded pictures into its hidden image holders. Each public
 * constructor ends in the one taking a decoder by reference; the default one also owns its decoder
 * and takes the pictures at once. With a borrowed decoder, takePictures() must run before
 * imageHolderPicture() is used.
 */
#include "window/mainwindow.h"

#include "engine/runtime.h"
#include "ui_form1.h"
#include "window/framedecoder.h"

#include <QCloseEvent>
#include <QImage>

QStringList MainWindow::imageHolderResources(FrameDensity::Set set)
{
    QStringList resources;
    for (int holder = 1; holder <= imageHolderCount; ++holder) {
        resources.append(FrameDensity::resource(QStringLiteral("Image%1").arg(holder), set));
    }
    return resources;
}

MainWindow::MainWindow(QWidget *parent)
    : MainWindow(std::make_unique<FrameDecoder>(imageHolderResources()), parent)
{}

MainWindow::MainWindow(std::unique_ptr<FrameDecoder> decoding, QWidget *parent)
    : MainWindow(*decoding, parent)
{
    // The delegated constructor already points at this decoder; moving its ownership leaves that
    // pointer valid.
    ownDecoder = std::move(decoding);
    takePictures();
}

MainWindow::MainWindow(FrameDecoder &decoder, QWidget *parent)
    : QWidget(parent), decoder(&decoder), ui(std::make_unique<Ui::Form1>())
{
    ui->setupUi(this);
    ui->Picture1->setFocus();
}

void MainWindow::takePictures()
{
    // A null decoder marks the pictures as already taken.
    if (!decoder) {
        return;
    }
    // In the order of the resource list: index 0 is Image1 in both.
    const std::array<QLabel *, imageHolderCount> holders = {
        ui->Image1, ui->Image2, ui->Image3, ui->Image4,  ui->Image5,  ui->Image6,
        ui->Image7, ui->Image8, ui->Image9, ui->Image10, ui->Image11, ui->Image12};
    // The decoder began on the pictures for a screen at scale 1; a scaled screen, known only now
    // that the window exists, needs the other set, and only that one is decoded to the end.
    const qreal ratio = devicePixelRatioF();
    const FrameDensity::Set set = FrameDensity::setFor(ratio);
    if (set != FrameDensity::Set::Standard) {
        decoder->decodeInstead(imageHolderResources(set));
    }
    for (std::size_t i = 0; i < holders.size(); ++i) {
        // Waits if this picture is not decoded yet.
        QImage image = decoder->take(qsizetype(i));
        if (set == FrameDensity::Set::Double) {
            image = FrameDensity::forRatio(std::move(image), ratio);
        }
        if (image.isNull()) {
            throw RunTimeError("the picture of " + holders[i]->objectName().toStdString() +
                               " does not decode");
        }
        // The decoded pixels become the pixmap's own: nothing is copied or converted.
        const QPixmap pixmap = QPixmap::fromImage(std::move(image));
        holders[i]->setPixmap(pixmap);
        holderPictures[i] = std::make_unique<const PixmapPicture>(pixmap);
    }
    // A borrowed decoder is only forgotten here; an owned one is destroyed.
    decoder = nullptr;
    ownDecoder.reset();
}

// Defined here, where the types that the unique_ptr members delete are complete.
MainWindow::~MainWindow() = default;

PictureBox *MainWindow::picture1() const
{
    return ui->Picture1;
}

const PixmapPicture &MainWindow::imageHolderPicture(int imageHolder) const
{
    // Image1 is at index 0; at() throws for numbers outside 1 to 12.
    return *holderPictures.at(std::size_t(imageHolder - 1));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closeRequested();
}
