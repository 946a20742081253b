#pragma once

#include "engine/picture.h"
#include "engine/runtime.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

// A run time for tests: events are queued for a given pump and delivered only when the engine
// pumps, everything the engine asks of the platform is logged, and the run stops by throwing
// ScriptFinished at the end of the script's last pump.
class ScriptedRunTime final : public RunTime
{
public:
    // Start-up pumps once after each of frame-table slots 1 to 11; tick t ends with pump 11 + t.
    static constexpr int startupPumps = 11;
    static constexpr int pumpEndingTick(int tick) { return startupPumps + tick; }

    struct ScriptFinished
    {};

    // Picture 0 ... 11, known by its number.
    class FramePicture final : public Picture
    {
    public:
        explicit FramePicture(int number) : number(number) {}
        const int number;
    };
    // What framesShown() gives for a show of no picture.
    static constexpr int noPicture = -1;

    enum class Call
    {
        PictureOf,
        Show,
        Wait,
        Pump,
        End,
        Error
    };
    struct Record
    {
        Call call;
        // PictureOf, Show: the picture's number (shownNothing for none); Wait: the counts;
        // Pump: the pump's number; End, Error: the number of pumps begun so far.
        RunTime::Counts value;

        friend bool operator==(const Record &, const Record &) = default;
        friend void PrintTo(const Record &record, std::ostream *out)
        {
            static const char *const names[] = {"PictureOf", "Show", "Wait",
                                                "Pump",      "End",  "Error"};
            *out << names[int(record.call)] << "(" << record.value << ")";
        }
    };

    // The run stops when pump lastPump has delivered its events.
    explicit ScriptedRunTime(int lastPump);

    void atPump(int pump, std::function<void()> event);

    const std::vector<Record> &log() const { return records; }
    // The numbers of the pictures handed to show(), in order.
    std::vector<int> framesShown() const;
    // The counts passed to wait(), in order.
    std::vector<RunTime::Counts> waits() const;
    int pumpsBegun() const { return pumps; }

    const Picture *pictureOf(int picture) override;
    void show(const Picture *picture) override;
    void wait(Counts counts) override;
    void pumpEvents() override;
    [[noreturn]] void endProgram() override;
    [[noreturn]] void raiseError(std::string_view message) override;

    static constexpr RunTime::Counts shownNothing = ~RunTime::Counts(0);

private:
    int lastPump;
    int pumps = 0;
    std::array<std::unique_ptr<FramePicture>, 12> frames;
    std::map<int, std::vector<std::function<void()>>> script;
    std::vector<Record> records;
};
