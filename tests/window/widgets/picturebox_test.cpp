/*
 * Sends made-up key and mouse events to the picture box of a shown window and compares the signals
 * it emits with expected values. A fresh window stands behind each test row, so no pressed button
 * or pending double click carries over from one to the next. Key tests check the character codes
 * delivered, move tests the position in units after the border is taken off, and click tests the
 * count and order of the signals. The conversion from pixels to units is also checked on its own,
 * without the box, so a wrong factor can be told from a wrong border offset.
 */
#include "tests/window/widgets/carriedpictures.h"
#include "window/widgets/coordinatescale.h"
#include "window/widgets/mainwindow.h"
#include "window/widgets/picturebox.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The picture box turns Qt's key and mouse events into the handlers' arguments.
class PictureBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls these two by name around each test function, and around each row of one that
    // has a table.
    void init();
    void cleanup();

    // QtTest pairs a table with its test by the _data suffix. The table is filled before init()
    // runs for that test, so it must not use box.
    void keysDeliverTheirCharacter_data();
    void keysDeliverTheirCharacter();
    void autoRepeatDeliversEveryRepeat();
    void escapeCharacterOnlyFromTheEscapeKeys_data();
    void escapeCharacterOnlyFromTheEscapeKeys();

    void coordinateScale_data();
    void coordinateScale();
    void movesAreReportedInTheBoxScale_data();
    void movesAreReportedInTheBoxScale();
    void borderReportsNothingWithoutAButton();
    void dragBeyondTheEdgesGivesNegativeCoordinates();

    void clickOnLeftRelease();
    void doubleClickGivesOneClickThenDoubleClick();
    void otherButtonsDoNotClick();

private:
    std::unique_ptr<MainWindow> window;
    // Belongs to the window, so it is valid only between init() and cleanup().
    PictureBox *box = nullptr;
};

void PictureBoxTest::init()
{
    window = std::make_unique<MainWindow>();
    giveCarriedPictures(*window);
    window->show();
    // On failure this returns before box is set; QtTest then skips the test function, so a null or
    // stale pointer is not used.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    box = window->pictureBox();
}

void PictureBoxTest::cleanup()
{
    window.reset();
}

void PictureBoxTest::keysDeliverTheirCharacter_data()
{
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QList<int>>("codes");

    // Builds a list of press-and-release pairs. Given a Qt::Key, QTest works out the text itself:
    // Qt::Key_A yields 'a' and Qt::Key_Return yields 13.
    auto keys = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
        QTestEventList events;
        for (const auto &[key, modifiers] : list) {
            events.addKeyClick(key, modifiers);
        }
        return events;
    };
    QTest::newRow("commands") << keys({{Qt::Key_Plus, Qt::ShiftModifier},
                                       {Qt::Key_Minus, Qt::NoModifier},
                                       {Qt::Key_Asterisk, Qt::ShiftModifier},
                                       {Qt::Key_Slash, Qt::NoModifier}})
                              << QList<int>{'+', '-', '*', '/'};
    // The same four codes as above: the keypad modifier must make no difference to the character.
    QTest::newRow("keypad") << keys({{Qt::Key_Plus, Qt::KeypadModifier},
                                     {Qt::Key_Minus, Qt::KeypadModifier},
                                     {Qt::Key_Asterisk, Qt::KeypadModifier},
                                     {Qt::Key_Slash, Qt::KeypadModifier}})
                            << QList<int>{'+', '-', '*', '/'};
    QTest::newRow("escape, enter, space, tab-free others")
        << keys({{Qt::Key_Escape, Qt::NoModifier},
                 {Qt::Key_Return, Qt::NoModifier},
                 {Qt::Key_Space, Qt::NoModifier},
                 {Qt::Key_A, Qt::NoModifier},
                 {Qt::Key_7, Qt::NoModifier}})
        << QList<int>{27, 13, ' ', 'a', '7'};
    // Added by character rather than by Qt::Key, so that the event's text is the capital 'A';
    // Qt::Key_A would give 'a', as in the row before.
    QTestEventList shifted;
    shifted.addKeyClick('A', Qt::ShiftModifier);
    shifted.addKeyClick('+', Qt::ShiftModifier);
    QTest::newRow("shifted characters") << shifted << QList<int>{'A', '+'};
    QTest::newRow("no character, nothing delivered")
        << keys({{Qt::Key_Shift, Qt::ShiftModifier},
                 {Qt::Key_Left, Qt::NoModifier},
                 {Qt::Key_F5, Qt::NoModifier},
                 {Qt::Key_Control, Qt::ControlModifier}})
        << QList<int>{};
}

void PictureBoxTest::keysDeliverTheirCharacter()
{
    QFETCH(QTestEventList, keys);
    QFETCH(QList<int>, codes);
    QSignalSpy spy(box, &PictureBox::keyPressed);
    keys.simulate(box);
    QList<int> delivered;
    // Comparing the whole list checks order and number as well as values: a code delivered on
    // release too would show up as an extra entry.
    for (const auto &arguments : spy) {
        delivered << arguments.at(0).value<char16_t>();
    }
    QCOMPARE(delivered, codes);
}

void PictureBoxTest::autoRepeatDeliversEveryRepeat()
{
    QSignalSpy spy(box, &PictureBox::keyPressed);
    for (int i = 0; i < 3; ++i) {
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_Plus, '+', Qt::NoModifier);
        // The last argument marks the event as an auto-repeat, which QTest's own key functions do
        // not do. Three rounds of one plain press and one repeat make the 6 signals expected
        // below.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"), true);
        QApplication::sendEvent(box, &repeat);
    }
    QCOMPARE(spy.count(), 6);
}

// Key events as the X keyboard layer makes them, text included: it gives several control
// combinations the text of a control character.
void PictureBoxTest::escapeCharacterOnlyFromTheEscapeKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("codes");

    const QString escape(QChar(27));
    const auto control = int(Qt::ControlModifier);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << escape << QList<int>{27};
    // The code must come from the key here, since there is no text to take it from.
    QTest::newRow("Esc without text") << int(Qt::Key_Escape) << 0 << QString() << QList<int>{27};
    QTest::newRow("Ctrl+[") << int(Qt::Key_BracketLeft) << control << escape << QList<int>{27};
    // Same text as Ctrl+[, yet nothing may be delivered: for character 27 the key decides, not the
    // text alone.
    QTest::newRow("Ctrl+3") << int(Qt::Key_3) << control << escape << QList<int>{};
    QTest::newRow("Ctrl+Shift+3") << int(Qt::Key_NumberSign) << (control | int(Qt::ShiftModifier))
                                  << escape << QList<int>{};
    // The bracket key counts as Escape only together with Ctrl, even if the text says 27.
    QTest::newRow("[ without Ctrl") << int(Qt::Key_BracketLeft) << 0 << escape << QList<int>{};
    // Only character 27 is held back; other control characters pass through as their text gives
    // them.
    QTest::newRow("Ctrl+4, another control character")
        << int(Qt::Key_4) << control << QString(QChar(28)) << QList<int>{28};
    QTest::newRow("Ctrl++ is still +") << int(Qt::Key_Plus) << control << "+" << QList<int>{'+'};
}

void PictureBoxTest::escapeCharacterOnlyFromTheEscapeKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QList<int>, codes);
    QSignalSpy spy(box, &PictureBox::keyPressed);
    // Built by hand because the table pairs keys with texts that QTest would not derive from the
    // key.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(box, &press);
    QList<int> delivered;
    for (const auto &arguments : spy) {
        delivered << arguments.at(0).value<char16_t>();
    }
    QCOMPARE(delivered, codes);
}

void PictureBoxTest::coordinateScale_data()
{
    QTest::addColumn<QPointF>("innerPixel");
    QTest::addColumn<QPointF>("units");
    QTest::newRow("inner top-left") << QPointF(0, 0) << QPointF(0, 0);
    QTest::newRow("window centre") << QPointF(254, 190) << QPointF(256, 190 * 15 / 29.84375);
    QTest::newRow("inner right edge") << QPointF(508, 0) << QPointF(512, 0);
    QTest::newRow("window bottom") << QPointF(0, 382) << QPointF(0, 192);
    QTest::newRow("inner bottom") << QPointF(0, 764) << QPointF(0, 384);
    // Positions outside the area must come out negative, not cut off at zero.
    QTest::newRow("beyond the top-left") << QPointF(-7.4414, -14.921875) << QPointF(-7.5, -7.5);
}

void PictureBoxTest::coordinateScale()
{
    QFETCH(QPointF, innerPixel);
    QFETCH(QPointF, units);
    const QPointF result = CoordinateScale::unitsFromPixels(innerPixel);
    QVERIFY2(qAbs(result.x() - units.x()) < 1e-3 && qAbs(result.y() - units.y()) < 1e-3,
             qPrintable(QStringLiteral("(%1, %2)").arg(result.x()).arg(result.y())));
}

// Pixels here are the box's own, border included, so 2 is taken off first: (256, 192) becomes
// (254, 190), which gives 256 and 95.4974 units.
void PictureBoxTest::movesAreReportedInTheBoxScale_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::newRow("inner top-left corner") << QPoint(2, 2) << 0.0f << 0.0f;
    QTest::newRow("client centre") << QPoint(256, 192) << 256.0f << 95.4974f;
    QTest::newRow("top-right visible") << QPoint(509, 2) << 510.992f << 0.0f;
    QTest::newRow("bottom-left visible") << QPoint(2, 383) << 0.0f << 191.4974f;
}

void PictureBoxTest::movesAreReportedInTheBoxScale()
{
    QFETCH(QPoint, pixel);
    QFETCH(float, x);
    QFETCH(float, y);
    QSignalSpy spy(box, &PictureBox::mouseMoved);
    QTest::mouseMove(box, pixel);
    // The move may arrive only when events are processed, hence the wait; the last report is the
    // one compared.
    QTRY_VERIFY(!spy.isEmpty());
    const auto arguments = spy.last();
    QVERIFY(qAbs(arguments.at(0).toFloat() - x) < 1e-3f);
    QVERIFY(qAbs(arguments.at(1).toFloat() - y) < 1e-3f);
}

// The inner area covers columns 2 to 509, so 510 and 511 are the right border.
void PictureBoxTest::borderReportsNothingWithoutAButton()
{
    QSignalSpy spy(box, &PictureBox::mouseMoved);
    // (QTest takes a null position for the widget's centre, so the corner is (1, 0) here.)
    for (const QPoint border :
         {QPoint(1, 0), QPoint(1, 100), QPoint(100, 1), QPoint(510, 50), QPoint(511, 300)}) {
        QTest::mouseMove(box, border);
    }
    // Lets late moves arrive first; otherwise a count of zero would prove nothing.
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);
    // Counter-check on the last inner column: the spy does receive moves, and a total of exactly 1
    // shows that none came from the border.
    QTest::mouseMove(box, QPoint(509, 50));
    QTRY_COMPARE(spy.count(), 1);
}

void PictureBoxTest::dragBeyondTheEdgesGivesNegativeCoordinates()
{
    QSignalSpy moves(box, &PictureBox::mouseMoved);
    // With the button held, moves over the border and outside the box are reported too, unlike in
    // the test above.
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(box, QPoint(-30, 100));
    QTest::mouseMove(box, QPoint(100, -28));
    QTest::mouseMove(box, QPoint(-30, -28));
    QTest::mouseMove(box, QPoint(1, 1));
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    // One report for each move; neither the press nor the release adds one.
    QCOMPARE(moves.count(), 4);
    // Pixel -30 lies 32 left of the inner area, giving about -32.25 units; row -28 lies 30 above
    // it, giving about -15.08.
    const float left = float(-32 * 15 / 14.8828125);
    const float top = float(-30 * 15 / 29.84375);
    const QList<QPair<float, float>> expected = {
        {left, 98 * 15 / 29.84375f},
        {98 * 15 / 14.8828125f, top},
        {left, top},
        {float(-1 * 15 / 14.8828125), float(-1 * 15 / 29.84375)}};
    for (int i = 0; i < moves.count(); ++i) {
        QVERIFY(qAbs(moves.at(i).at(0).toFloat() - expected[i].first) < 1e-3f);
        QVERIFY(qAbs(moves.at(i).at(1).toFloat() - expected[i].second) < 1e-3f);
    }
}

void PictureBoxTest::clickOnLeftRelease()
{
    QSignalSpy clicks(box, &PictureBox::clicked);
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // The press alone must not count as a click.
    QCOMPARE(clicks.count(), 0);
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QCOMPARE(clicks.count(), 1);
    // Dragged off the picture before the release: no click.
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // Row 900 is below the box, which is 768 pixels tall, so the release falls outside it.
    QTest::mouseMove(box, QPoint(50, 900));
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(50, 900));
    QCOMPARE(clicks.count(), 1);
}

void PictureBoxTest::doubleClickGivesOneClickThenDoubleClick()
{
    QStringList order;
    // Both signals write to one list because two separate spies would not show which came first.
    connect(box, &PictureBox::clicked, this, [&] { order << "Click"; });
    connect(box, &PictureBox::doubleClicked, this, [&] { order << "DoubleClick"; });
    const QPoint at(200, 150);
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, at);
    // This release ends the double click and must not add a second "Click".
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(order, QStringList({"Click", "DoubleClick"}));
    // The next ordinary click is a click again.
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(order, QStringList({"Click", "DoubleClick", "Click"}));
}

void PictureBoxTest::otherButtonsDoNotClick()
{
    QSignalSpy clicks(box, &PictureBox::clicked);
    QSignalSpy doubleClicks(box, &PictureBox::doubleClicked);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(box, button, Qt::NoModifier, QPoint(60, 60));
        QTest::mouseRelease(box, button, Qt::NoModifier, QPoint(60, 60));
        QTest::mouseDClick(box, button, Qt::NoModifier, QPoint(60, 60));
        QTest::mouseRelease(box, button, Qt::NoModifier, QPoint(60, 60));
    }
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(doubleClicks.count(), 0);
}

// The test class is declared in this .cpp, so its generated meta-object code has to be included
// after it.
QTEST_MAIN(PictureBoxTest)
#include "picturebox_test.moc"
