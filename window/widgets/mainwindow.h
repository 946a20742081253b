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

    // Gives image holder Image1 ... Image12 (imageHolder 1 ... 12) its picture.
    void setImageHolderPicture(int imageHolder, const QPixmap &picture);
    // The picture of image holder Image1 ... Image12 (imageHolder 1 ... 12), shared, not copied.
    QPixmap imageHolderPicture(int imageHolder) const;

signals:
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<Ui::MainWindow> ui;
    std::array<QLabel *, imageHolderCount> holders{};
};
