// The least a Qt Widgets program can do for the same first picture: one 512 x 384 JPEG, carried
// as a resource and decoded at start, in a fixed window. The viewer's start-up is measured
// against it.

#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label;
    label.setWindowTitle(QStringLiteral("bench_floor"));
    label.setMargin(0);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setPixmap(QPixmap(QStringLiteral(":/floor/Image1.jpg")));
    label.setFixedSize(512, 384);
    label.show();
    return app.exec();
}
