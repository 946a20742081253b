/*
 * Folds whitespace, newlines included, so that each notice stays one line.
 */
#include "window/notice/notice.h"

#include <QString>

#include <cstdio>

void writeNotice(const QString &text)
{
    std::fprintf(stderr, "radialview: %s\n", qPrintable(text.simplified()));
    std::fflush(stderr);
}
