#include "window/widgets/mainwindow.h"

#include "ui_mainwindow.h"

#include <QCloseEvent>

MainWindow::MainWindow(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
    ui->Picture1->setFocus();
    holders = {ui->Image1, ui->Image2, ui->Image3, ui->Image4,  ui->Image5,  ui->Image6,
               ui->Image7, ui->Image8, ui->Image9, ui->Image10, ui->Image11, ui->Image12};
}

MainWindow::~MainWindow() = default;

PictureBox *MainWindow::picture1() const
{
    return ui->Picture1;
}

void MainWindow::setImageHolderPicture(int imageHolder, const QPixmap &picture)
{
    holders.at(std::size_t(imageHolder - 1))->setPixmap(picture);
}

QPixmap MainWindow::imageHolderPicture(int imageHolder) const
{
    return holders.at(std::size_t(imageHolder - 1))->pixmap();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closeRequested();
}
