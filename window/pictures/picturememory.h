#pragma once

#include <QImage>
#include <QList>
#include <QSize>

// Memory for a set of pictures of one size and format, in one mapping that the system may back with
// large pages. In a fresh process every page a decoder writes to is a page fault, and a virtual
// machine makes each of them dear: a set of small pictures would cost thousands, a few large pages
// cost a handful. Each image keeps the mapping alive, so it lasts as long as the last of them and
// any pixmap made from it. Empty when the mapping cannot be had: the decoder then allocates.
QList<QImage> picturesInOneMapping(QSize size, QImage::Format format, qsizetype count);
