#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

// The floor programs' window: the first frame, carried as a resource and decoded as any Qt
// program would, in a fixed 512 x 384 label. Both reference programs build it alike, so that
// they differ only in what else they do before showing it.
inline void setUpFloorLabel(QLabel &label, const QString &title)
{
    label.setWindowTitle(title);
    label.setMargin(0);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setPixmap(QPixmap(QStringLiteral(":/floor/Image1.jpg")));
    label.setFixedSize(512, 384);
}
