#include "window/accessibility/mechanismaccessibility.h"

#include "window/accessibility/accessibilitygate.h"
#include "window/widgets/picturebox.h"

#include <QAccessibleWidget>

#include <chrono>
#include <memory>

namespace {
// A quarter of a second: a key's effect is heard at once, and the reader is not flooded.
constexpr std::chrono::milliseconds watchInterval{250};

// Qt's factories are plain functions: the one box described, while it is.
MechanismAccessibility *described = nullptr;
const QWidget *describedBox = nullptr;

// An animation rather than a graphic: the box loops pictures of a mechanism that turns, and the
// run state says whether it is turning now.
class MechanismInterface : public QAccessibleWidget
{
public:
    explicit MechanismInterface(QWidget *box) : QAccessibleWidget(box, QAccessible::Animation) {}

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            return QStringLiteral("engine mechanism");
        case QAccessible::Description:
            return described ? QString::fromStdString(describeViewer(described->viewer()))
                             : QString();
        case QAccessible::Help:
            return QStringLiteral("Keys: + runs forward, - runs backward, * stops or, when "
                                  "stopped, steps forward, / stops or, when stopped, steps back, "
                                  "Esc quits. Mouse: the pointer's place sets the pace, from "
                                  "fastest at the top left; a click turns crank mode on or off, "
                                  "in which each movement turns one picture; a double-click "
                                  "quits.");
        default:
            return QAccessibleWidget::text(kind);
        }
    }
};

// Named by its caption, as its title bar shows it: later Qt (6.11) no longer names a window by its
// title of its own accord.
class WindowInterface : public QAccessibleWidget
{
public:
    explicit WindowInterface(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? widget()->windowTitle() : QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *describeMechanism(const QString &, QObject *object)
{
    if (!object || !describedBox) {
        return nullptr;
    }
    if (object == describedBox) {
        return new MechanismInterface(static_cast<QWidget *>(object));
    }
    // Qt takes a plain widget for a client area, which readers do not take for a window.
    if (object == describedBox->window()) {
        return new WindowInterface(static_cast<QWidget *>(object));
    }
    return nullptr;
}
} // namespace

MechanismAccessibility::MechanismAccessibility(PictureBox &box, const Viewer &viewer)
    : box(box), shown(viewer)
{
    described = this;
    describedBox = &box;
    QAccessible::installFactory(describeMechanism);
    // Qt keeps the interface it first made for an object as long as the object lives, and Qt 6.8
    // makes the window's as the form is built, before the factory is there: made again from here.
    for (QWidget *widget : {static_cast<QWidget *>(&box), box.window()}) {
        if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        }
    }
    QAccessible::installActivationObserver(this);
    watch.setInterval(watchInterval);
    QObject::connect(&watch, &QTimer::timeout, &box, [this] { reportChange(); });
}

MechanismAccessibility::~MechanismAccessibility()
{
    QAccessible::removeActivationObserver(this);
    QAccessible::removeFactory(describeMechanism);
    described = nullptr;
    describedBox = nullptr;
}

void MechanismAccessibility::open()
{
    openAccessibility();
    accessibilityActiveChanged(QAccessible::isActive());
}

void MechanismAccessibility::accessibilityActiveChanged(bool active)
{
    if (!active) {
        watch.stop();
    } else if (!watch.isActive()) {
        told = reportedViewOf(shown);
        watch.start();
    }
}

void MechanismAccessibility::reportChange()
{
    const ReportedView now = reportedViewOf(shown);
    if (!worthReporting(told, now)) {
        return;
    }
    told = now;
    QAccessibleEvent change(&box, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&change);
}
