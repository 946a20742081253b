/*
 * Writes prefixed lines to stderr, through stdio normally and by bare write() calls for signal
 * handlers.
 */
#include "window/notice/notice.h"

#include <QString>

#include <cstdio>
#include <cstring>

#include <unistd.h>

void writeNotice(const QString &text)
{
    std::fprintf(stderr, "radialview: %s\n", qPrintable(text.simplified()));
    std::fflush(stderr);
}

void writeNoticeInSignal(std::span<const char *const> pieces)
{
    const auto put = [](const char *text) {
        // A partial write continues from where it stopped; an error or zero drops the rest of this
        // piece only.
        for (std::size_t left = std::strlen(text); left > 0;) {
            const ssize_t written = write(STDERR_FILENO, text, left);
            if (written <= 0) {
                return;
            }
            text += written;
            left -= std::size_t(written);
        }
    };
    put("radialview: ");
    for (const char *piece : pieces) {
        put(piece);
    }
    put("\n");
}
