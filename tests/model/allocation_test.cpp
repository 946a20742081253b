#include "tests/support/scriptedrun.h"
#include "window/pictures/carriedframes.h"
#include "window/pictures/framedecoder.h"
#include "window/pictures/framesource.h"
#include "window/session.h"
#include "window/widgets/mainwindow.h"
#include "window/widgets/picturebox.h"
#include "window/windowsystem/windowsystem.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <random>

// Every operator new of this executable counts, while counting is on, the allocations made on the
// thread that turned it on: the engine's thread.
namespace {
thread_local bool counting = false;
thread_local long allocations = 0;

void *allocate(std::size_t size)
{
    if (counting) {
        ++allocations;
    }
    void *memory = std::malloc(size == 0 ? 1 : size);
    if (!memory) {
        throw std::bad_alloc();
    }
    return memory;
}

void *allocate(std::size_t size, std::align_val_t alignment)
{
    if (counting) {
        ++allocations;
    }
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a whole number of alignments.
    const std::size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
    void *memory = std::aligned_alloc(align, rounded);
    if (!memory) {
        throw std::bad_alloc();
    }
    return memory;
}

template <typename... Alignment>
void *allocateOrNull(std::size_t size, Alignment... alignment) noexcept
{
    try {
        return allocate(size, alignment...);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

class CountedAllocations
{
public:
    static void start()
    {
        allocations = 0;
        counting = true;
    }
    static long stop()
    {
        counting = false;
        return allocations;
    }
};
} // namespace

void *operator new(std::size_t size)
{
    return allocate(size);
}
void *operator new[](std::size_t size)
{
    return allocate(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return allocateOrNull(size);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return allocateOrNull(size);
}
void *operator new(std::size_t size, std::align_val_t alignment)
{
    return allocate(size, alignment);
}
void *operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocate(size, alignment);
}
void *operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t &) noexcept
{
    return allocateOrNull(size, alignment);
}
void *operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t &) noexcept
{
    return allocateOrNull(size, alignment);
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}
void operator delete[](void *memory) noexcept
{
    std::free(memory);
}
void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void *memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void *memory, const std::nothrow_t &) noexcept
{
    std::free(memory);
}
void operator delete[](void *memory, const std::nothrow_t &) noexcept
{
    std::free(memory);
}
void operator delete(void *memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void *memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void *memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void *memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void *memory, std::align_val_t, const std::nothrow_t &) noexcept
{
    std::free(memory);
}
void operator delete[](void *memory, std::align_val_t, const std::nothrow_t &) noexcept
{
    std::free(memory);
}

namespace {

constexpr int ticks = 3000;
constexpr int lastPump = ScriptedRunTime::pumpEndingTick(ticks);

// Input for every kind of handler call, queued before the run: commands, other keys, moves in
// and far outside the window in both mouse modes, and clicks that switch between them.
void queueInput(ScriptedRun &run)
{
    std::mt19937 random(20240601);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::int16_t keys[] = {'-', '+', '/', '*', 'a', '7', ' ', 13, 0x012D, -2};
    const float positions[][2] = {{256, 95.5f}, {0, 0}, {-40, 300}, {1e20f, 1e20f}, {nan, 3}};
    for (int pump = 1; pump <= lastPump; ++pump) {
        const int count = int(random() % 4);
        for (int i = 0; i < count; ++i) {
            const auto choice = random() % 16;
            if (choice < 7) {
                const std::int16_t key = keys[random() % std::size(keys)];
                run.atPump(pump, [key](Viewer &v) { v.onKeyPress(char16_t(key)); });
            } else if (choice < 14) {
                const auto *position = positions[random() % std::size(positions)];
                const float x = position[0];
                const float y = position[1];
                run.atPump(pump, [x, y](Viewer &v) { v.onMouseMove(x, y); });
            } else {
                run.atPump(pump, [](Viewer &v) { v.onClick(); });
            }
        }
    }
}

// Counts from the end of the last start-up pump, so the first tick is counted whole, to the end
// of the last pump.
long allocationsDuringTicks(ScriptedRun &run)
{
    long counted = -1;
    run.atPump(ScriptedRunTime::startupPumps, [](Viewer &) { CountedAllocations::start(); });
    run.atPump(lastPump, [&counted](Viewer &) { counted = CountedAllocations::stop(); });
    EXPECT_FALSE(run.play());
    EXPECT_EQ(run.runTime.pumpsBegun(), lastPump);
    return counted;
}

TEST(Allocations, TicksAfterStartUpAllocateNothing)
{
    ScriptedRun run(lastPump);
    queueInput(run);
    EXPECT_EQ(allocationsDuringTicks(run), 0);
    EXPECT_EQ(run.runTime.framesShown().size(), std::size_t(ticks + 1));
}

// The count above means something only if an allocation among the ticks shows up in it.
TEST(Allocations, AnAllocationDuringTheTicksIsCounted)
{
    static std::unique_ptr<int> kept;
    ScriptedRun run(lastPump);
    queueInput(run);
    run.afterTick(ticks / 2, [](Viewer &) { kept = std::make_unique<int>(1); });
    EXPECT_EQ(allocationsDuringTicks(run), 1);
}

// Qt's own allocations for what a tick asks of it on the offscreen platform, over the given
// number of ticks: the picture box repainted with the next picture, and one turn of the event
// loop with a timer due at every turn.
long qtsOwnAllocations(int ticks)
{
    MainWindow window;
    FrameDecoder decoder(CarriedFrames::resources());
    FrameSource source(decoder);
    for (int picture = 0; picture < MainWindow::imageHolderCount; ++picture) {
        window.setImageHolderPicture(picture, source.take(picture, window.devicePixelRatioF()));
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return -1;
    }
    WindowSystem repaintsEachPicture;
    PictureBox &box = *window.pictureBox();
    QTimer everyTurn;
    QObject::connect(&everyTurn, &QTimer::timeout, [] {});
    everyTurn.start(0);
    CountedAllocations::start();
    for (int tick = 0; tick < ticks; ++tick) {
        box.setPicture(window.imageHolderPicture(tick % MainWindow::imageHolderCount));
        repaintsEachPicture.present(box);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return CountedAllocations::stop();
}

// A tick on the real run time, offscreen, allocates what Qt allocates for its repaint and its
// pump, and nothing of its own: one allocation a tick of the run time's, the session's or the
// engine's would add as many as there are ticks. The pace is set to no wait at all, and the
// ticks are told apart by the frame moving on.
TEST(Allocations, TheQtRunTimeAddsNothingToQtsOwnPerTick)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "model_allocation_test";
    static char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    Session session;

    constexpr int measuredTicks = 2000;
    bool started = false;
    int lastFrame = 0;
    int ticksSeen = 0;
    long counted = -1;
    QTimer everyPump;
    QObject::connect(&everyPump, &QTimer::timeout, [&] {
        Viewer &viewer = session.engine;
        if (counted >= 0) {
            return;
        }
        if (!started) {
            // Start-up is over once it has set the start pace.
            if (viewer.pauseCount == 1000000) {
                started = true;
                viewer.pauseCount = -1;
                lastFrame = viewer.shownSlot;
                CountedAllocations::start();
            }
            return;
        }
        ticksSeen += (viewer.shownSlot - lastFrame + 12) % 12;
        lastFrame = viewer.shownSlot;
        if (ticksSeen >= measuredTicks) {
            counted = CountedAllocations::stop();
            QTest::keyClick(session.mainWindow().pictureBox(), Qt::Key_Escape);
        }
    });
    everyPump.start(0);
    // Should the Esc never arrive, closing the window still ends the run.
    QTimer::singleShot(60000, &session.mainWindow(), [&] { session.mainWindow().close(); });

    EXPECT_EQ(session.run(), 0);
    ASSERT_GE(counted, 0) << "the run ended before the ticks were measured";
    const long qts = qtsOwnAllocations(ticksSeen);
    ASSERT_GE(qts, 0) << "the window for Qt's own count was never exposed";
    EXPECT_LT(counted - qts, ticksSeen / 2)
        << counted << " allocations in " << ticksSeen << " ticks on the Qt run time, " << qts
        << " by Qt's own repaints and pumps";
}

} // namespace
