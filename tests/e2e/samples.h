#pragma once

#include "viewer.h"

#include <QList>
#include <QString>

// Reading series of screenshots: which way and how far the pictures moved.

// Step from one picture to the next, as a signed number of pictures: -5 ... 6.
int stepBetween(int from, int to);

int frameAfter(int frame, int steps);

// The changes of picture seen in a series of samples.
QList<int> stepsIn(const QList<Viewer::Sample> &samples);

// When each picture first showed: "405ms#1 505ms#2 ...".
QString describe(const QList<Viewer::Sample> &samples);
