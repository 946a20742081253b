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

// The viewer's window, built from its form description: the picture box and the twelve hidden
// image holders, which carry the frame pictures.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int imageHolderCount = 12;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    PictureBox *pictureBox() const;

    // Gives the image holder of picture 0 ... 11 its picture.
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
