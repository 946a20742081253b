#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>

class QString;

// JPEG pictures read straight with libjpeg, as 32-bit RGB: the same pixels as Qt's own JPEG
// reader, for about a fifth less work a picture, and with no image plugin to load first.
namespace JpegPicture {
// The picture's size from its header alone; empty when the data is not a JPEG picture.
QSize size(QByteArrayView data);

// Decodes the whole picture, into reserved when it already has the picture's size and Format_RGB32.
// A null image for data that is not a whole, readable JPEG picture: a picture cut short is refused
// rather than shown with its missing part filled in.
QImage decode(QByteArrayView data, QImage &&reserved = QImage());

// The same two for a picture carried as a Qt resource, read where it lies; empty or null when
// there is no such resource.
QSize resourceSize(const QString &resource);
QImage decodeResource(const QString &resource, QImage &&reserved = QImage());
} // namespace JpegPicture
