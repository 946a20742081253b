#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>

class PictureBox;
class QLabel;
namespace Ui {
class MainWindow;
}

// The viewer's window, built from its form description: Picture1 and the twelve hidden image
// holders, Image1 ... Image12, which carry the frame pictures.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int imageHolderCount = 12;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    PictureBox *picture1() const;

    // Gives the image holder of picture 0 ... 11 (Image1 ... Image12 in the form) its picture.
    void setImageHolderPicture(int picture, const QPixmap &pixmap);
    // The pixmap that the image holder of picture 0 ... 11 carries, shared, not copied.
    QPixmap imageHolderPicture(int picture) const;

signals:
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<Ui::MainWindow> ui;
    std::array<QLabel *, imageHolderCount> holders{};
};
