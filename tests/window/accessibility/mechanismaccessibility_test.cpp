/*
 * Checks what a screen reader gets when it asks Qt for the main window and the picture box: role,
 * name, parent, description and key help. The test sets the viewer's fields directly, then reads
 * the description through the interface.
 */
#include "engine/viewer.h"
#include "tests/support/scriptedruntime.h"
#include "window/accessibility/mechanismaccessibility.h"
#include "window/widgets/mainwindow.h"
#include "window/widgets/picturebox.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>

namespace {} // namespace

class MechanismAccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void readersFindTheWindowAndTheMechanism();

private:
    // The viewer is only read here; it never calls its run time.
    ScriptedRunTime runTime{0};
    Viewer viewer{runTime};
    MainWindow window;
    // Declared last: its initialiser uses the window and the viewer, and members are built in
    // declaration order.
    MechanismAccessibility accessibility{*window.pictureBox(), viewer};
};

void MechanismAccessibilityTest::readersFindTheWindowAndTheMechanism()
{
    QAccessibleInterface *windowInterface = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(windowInterface);
    QCOMPARE(windowInterface->role(), QAccessible::Window);
    QCOMPARE(windowInterface->text(QAccessible::Name), window.windowTitle());

    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(window.pictureBox());
    QVERIFY(box);
    QCOMPARE(box->role(), QAccessible::Animation);
    QCOMPARE(box->text(QAccessible::Name), QString("engine mechanism"));
    QCOMPARE(box->parent()->object(), &window);
    // Slots count from 0 and the spoken picture number from 1, so slot 2 reads as picture 3.
    viewer.shownSlot = 2;
    viewer.runCode = RunCode::Stopped;
    QCOMPARE(box->text(QAccessible::Description), QString("stopped, picture 3 of 12"));
    const QString help = box->text(QAccessible::Help);
    // The space after each sign keeps the hyphen in "double-click" from passing for the - key.
    for (const char *key : {"+ ", "- ", "* ", "/ ", "Esc", "click", "double-click"}) {
        QVERIFY2(help.contains(QLatin1String(key)), key);
    }
}

QTEST_MAIN(MechanismAccessibilityTest)
#include "mechanismaccessibility_test.moc"
