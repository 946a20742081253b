#pragma once

#include "window/pixmappicture.h"

#include <QWidget>

#include <array>
#include <memory>

class PictureBox;
namespace Ui {
class Form1;
}

// The viewer's window, built from its form description: Picture1 and the twelve hidden image
// holders, whose pictures are decoded while the window is built.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int imageHolderCount = 12;

    // Throws RunTimeError when a carried picture does not decode.
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    PictureBox *picture1() const;
    // The picture of image holder Image1 ... Image12.
    const PixmapPicture &imageHolderPicture(int imageHolder) const;

signals:
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::Form1> ui;
    std::array<std::unique_ptr<const PixmapPicture>, imageHolderCount> holderPictures;
};
