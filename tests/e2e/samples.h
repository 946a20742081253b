#pragma once

#include "viewerundertest.h"

#include <QList>
#include <QString>

// Reading series of screenshots: which way and how far the pictures moved.

// Step from one picture to the next, as a signed number of pictures: -5 ... 6.
int stepBetween(int from, int to);

int frameAfter(int frame, int steps);

// The changes of picture seen in a series of samples.
QList<int> stepsIn(const QList<ViewerUnderTest::Sample> &samples);

// The longest time that can lie between the moments two screenshots show: each shows the screen
// as it was at some moment between asking for it and getting it.
qint64 longestBetween(const ViewerUnderTest::Sample &before, const ViewerUnderTest::Sample &after);

// When each picture first showed: "405ms#1 505ms#2 ...".
QString describe(const QList<ViewerUnderTest::Sample> &samples);

// Whether the samples show the pictures running forward one at a time, none skipped, at least
// leastRate changes a second; `seen` says what they showed.
bool runsForwardPictureByPicture(const QList<ViewerUnderTest::Sample> &samples, double leastRate,
                                 QString &seen);
