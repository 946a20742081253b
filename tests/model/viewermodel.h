#pragma once

#include "tests/model/inputsequence.h"

#include <array>
#include <cstdint>
#include <vector>

// What the viewer should do with a sequence of input, worked out from its described behaviour
// alone. It shares nothing with the engine on purpose: a fault copied into both would go unseen.
class ViewerModel
{
public:
    struct State
    {
        float pace = 0;       // pause count
        int frame = 0;        // index of the frame shown, 0 for frame 1
        int backward = 0;     // set while running backward after a reverse command
        int forward = 0;      // set while running forward after a forward command
        int runCode = 0;      // pending command or run state
        int savedRunCode = 0; // the run as it was on entering crank mode
        int savedBackward = 0;
        int savedForward = 0;
        int crankMode = 0; // 0 speed mode, 1 crank mode
        float crankY = 0;  // Y of the last movement seen in crank mode
    };

    // What the platform sees the viewer do, in order.
    struct Step
    {
        enum class What
        {
            TakePicture, // value: the picture's number, 0 ... 11
            Show,        // value: the picture's number
            Wait,        // value: counts
            Pump,        // value: pump number
            End          // value: pumps begun
        };
        What what;
        std::uint64_t value;

        friend bool operator==(const Step &, const Step &) = default;
    };

    struct Outcome
    {
        std::vector<Step> steps;
        // Index p - 1: the state once pump p has delivered all of its input. Missing for the pump
        // in which the program ended.
        std::vector<State> afterPump;
        // Index t - 1: the state right after tick t's rules.
        std::vector<State> afterRules;
        bool ended = false; // ended by itself rather than by running out of input
        std::array<long, 6> ruleFired{};
    };

    static Outcome play(const InputSequence &sequence);

private:
    explicit ViewerModel(const InputSequence &sequence) : input(sequence) {}

    struct Ended
    {};

    void startUp();
    void runForever();
    void tick();
    void pump();
    void deliver(const InputEvent &event);
    void key(std::int16_t code);
    void move(float x, float y);
    void click();
    void end();
    static std::uint64_t countsFor(float pace);

    const InputSequence &input;
    std::size_t nextEvent = 0;
    int pumpsBegun = 0;
    State s;
    Outcome outcome;
};
