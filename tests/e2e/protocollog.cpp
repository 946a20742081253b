/*
 * Replays the log line by line as a small state machine. Buffer creations record sizes, attaches
 * are held per surface, and commits make them take effect, at once or with the window's next
 * commit, depending on the subsurface's mode. From this it tracks whether a picture is showing and
 * how large the window's buffer is, and notes the line numbers where the two disagree. Only the
 * most recently created subsurface is followed.
 */
#include "protocollog.h"

#include <QHash>
#include <QRegularExpression>
#include <QSize>
#include <QStringList>

#include <optional>

namespace {
// A pattern whose %1 stand for an object's id in either library's log, each a capture.
QRegularExpression withIds(const char *pattern)
{
    // arg() replaces every %1 in the pattern, so the ids are numbered as captures from left to
    // right, together with the pattern's own groups.
    return QRegularExpression(QString::fromLatin1(pattern).arg(QStringLiteral(R"([@#](\d+))")));
}
} // namespace

ProtocolFindings readProtocol(const QString &log)
{
    static const QRegularExpression subsurface = withIds(
        R"(-> wl_subcompositor%1\.get_subsurface\(new id wl_subsurface%1, wl_surface%1, wl_surface%1\))");
    static const QRegularExpression mode = withIds(R"(-> wl_subsurface%1\.set_(de)?sync\(\))");
    static const QRegularExpression buffer =
        withIds(R"(-> wl_shm_pool%1\.create_buffer\(new id wl_buffer%1, \d+, (\d+), (\d+),)");
    static const QRegularExpression attach =
        withIds(R"(-> wl_surface%1\.attach\((?:wl_buffer%1|nil),)");
    static const QRegularExpression commit = withIds(R"(-> wl_surface%1\.commit\(\))");
    QHash<QString, QSize> bufferSizes;
    // No value means that nothing was attached; an empty string means that nil was attached, which
    // takes the surface's content away.
    QHash<QString, std::optional<QString>> attached; // per surface, since its last commit
    QString pictureSubsurface;
    QString pictureSurface;
    QString windowSurface;
    bool synchronized = true;       // as a new subsurface is
    std::optional<QString> waiting; // the buffer a synchronized commit left for the window's
    bool picturesShown = false;
    QSize windowSize;
    QStringList resized;
    QStringList aheadOfTheWindow;
    // A surface that stands aside shows nothing or a single clear pixel.
    const auto showsAPicture = [&bufferSizes](const QString &given) {
        // An unknown id gives QSize(), which is -1 x -1 with a product of 1, so it counts as no
        // picture, just as a 1 x 1 buffer does.
        const QSize shown = bufferSizes.value(given);
        return !given.isEmpty() && shown.width() * shown.height() > 1;
    };
    const QStringList lines = log.split('\n');
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QString &line = lines[number];
        if (const auto made = subsurface.match(line); made.hasMatch()) {
            pictureSubsurface = made.captured(2);
            pictureSurface = made.captured(3);
            windowSurface = made.captured(4);
            synchronized = true;
            waiting.reset();
            picturesShown = false;
        } else if (const auto set = mode.match(line);
                   set.hasMatch() && set.captured(1) == pictureSubsurface) {
            // Capture 2 is "de" for set_desync and empty for set_sync.
            synchronized = set.captured(2).isEmpty();
        } else if (const auto sized = buffer.match(line); sized.hasMatch()) {
            // Ids are reused after an object is destroyed, so a later creation overwrites the
            // size.
            bufferSizes[sized.captured(2)] =
                QSize(sized.captured(3).toInt(), sized.captured(4).toInt());
        } else if (const auto given = attach.match(line); given.hasMatch()) {
            attached[given.captured(1)] = given.captured(2);
        } else if (const auto committed = commit.match(line); committed.hasMatch()) {
            const QString surface = committed.captured(1);
            // Taking the entry out keeps a later commit without an attach from counting the same
            // buffer again.
            const auto pending = attached.take(surface);
            if (surface == pictureSurface && pending) {
                if (synchronized) {
                    waiting = pending;
                } else {
                    waiting.reset();
                    const bool shows = showsAPicture(*pending);
                    if (picturesShown && !shows) {
                        aheadOfTheWindow.append(QString("at line %1").arg(number + 1));
                    }
                    picturesShown = shows;
                }
            } else if (surface == windowSurface) {
                // The waiting buffer is applied before the sizes are compared, so a subsurface
                // that hides in step with the window's resize is not reported.
                if (waiting) {
                    picturesShown = showsAPicture(*waiting);
                    waiting.reset();
                }
                if (pending && !pending->isEmpty()) {
                    const QSize size = bufferSizes.value(*pending);
                    // The window's first buffer has no earlier size to differ from, so it only
                    // sets windowSize.
                    if (windowSize.isValid() && size != windowSize && picturesShown) {
                        resized.append(QString("at line %1: %2 x %3 to %4 x %5")
                                           .arg(number + 1)
                                           .arg(windowSize.width())
                                           .arg(windowSize.height())
                                           .arg(size.width())
                                           .arg(size.height()));
                    }
                    windowSize = size;
                }
            }
        }
    }
    return {resized.join('\n'), aheadOfTheWindow.join('\n')};
}
