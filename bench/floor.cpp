// The least a Qt Widgets program can do for the same first picture: one 512 x 384 JPEG, carried
// as a resource and decoded at start, in a fixed window. The viewer's start-up is measured
// against it.

#include "bench/floorlabel.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label;
    setUpFloorLabel(label, QStringLiteral("bench_floor"));
    label.show();
    return app.exec();
}
