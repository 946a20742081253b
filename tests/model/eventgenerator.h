#pragma once

#include "tests/model/inputsequence.h"

#include <cstdint>
#include <random>

// Makes random input sequences for the viewer, the same ones for the same seed: every kind of
// key, positions inside, outside and far beyond the window, clicks, bursts of events in one
// pause, input during start-up, and now and then an end.
class EventGenerator
{
public:
    explicit EventGenerator(std::uint32_t seed) : random(seed) {}

    InputSequence next();

private:
    void addEventsForPump(int pump, InputSequence &sequence);
    InputEvent key(int pump);
    InputEvent move(int pump);
    std::int16_t keyCode();
    float coordinate(float visibleExtent, float unitsPerPixel);

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(random); }

    std::mt19937 random;
};
