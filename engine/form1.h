#pragma once

#include <array>
#include <cstdint>

class Picture;
class RunTime;

// The viewer's window logic: the animation state, the frame table, the start-up and main loop,
// and the keyboard and mouse handlers. It reaches the platform only through RunTime.
class Form1
{
public:
    explicit Form1(RunTime &runTime) : runTime(runTime) {}

    // Animation state. Every variable starts empty, which counts as 0.
    // k holds 1000000, 50000 or a single-precision product; a float holds each of them exactly.
    float k = 0; // delay count: each tick ends with a count from 0 to k
    int l = 0;   // index of the frame shown; 0 shows frame 1
    int m = 0;   // reverse flag: 1 while running backward after a reverse command
    int mm = 0;  // forward flag: 1 while running forward after a forward command
    int n = 0;   // run code: pending command or run state
    int n1 = 0;  // n, m and mm as saved on entering crank mode
    int m1 = 0;
    int mm1 = 0;
    int nm = 0;    // mouse mode: 0 speed mode, 1 crank mode
    float yyy = 0; // mouse Y of the last movement seen in crank mode

    // The six tick rules: turn the pending run code into a new frame index.
    void applyTickRules();

    // Fills the frame table, then runs the main loop. Leaves only by an exception from the run
    // time (ProgramEnd or RunTimeError).
    [[noreturn]] void Form_Activate();

    void Picture1_KeyPress(std::int16_t KeyAscii);
    void Picture1_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void Picture1_Click();
    void Picture1_DblClick();

private:
    void delay();

    static constexpr int frameTableSlots = 13;
    std::array<const Picture *, frameTableSlots> pic{};
    RunTime &runTime;
};
