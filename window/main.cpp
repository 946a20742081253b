#include "window/platformfailures.h"
#include "window/session.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    reportPlatformFailures();
    QApplication app(argc, argv);
    return runSession();
}
