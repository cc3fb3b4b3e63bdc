#pragma once
// Reading the program's own pictures: PNG, or the raw form of RawPicture.h.

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace desktop {

// The PNG picture at path (a resource path as a rule); null when it cannot be
// read. Only the PNG reader looks at the file: a picture read without its
// format named has every image plugin (gif, ico, jpeg) loaded to probe it.
QImage ReadPng(const QString& path);

// The raw picture at path; null when it is not exactly one. An uncompressed
// resource is shown from the program's own bytes, neither decoded nor copied.
QImage ReadRawPicture(const QString& path);

// True when `picture` is shown from the program's own bytes (ReadRawPicture
// of an uncompressed resource).
bool IsProgramPicture(const QImage& picture);

// Draws the part `area` of `picture` with its top-left corner at the
// painter's origin. A picture of the program's own bytes is drawn band by
// band, and each band's pages are given back to the system once drawn: they
// are read again from the program file when it is next drawn, so a large
// picture is never resident whole. Others are drawn as they are.
void DrawPicture(QPainter& painter, const QImage& picture, const QRect& area);

// Gives back the pages of a picture of the program's own bytes once its
// pixels have been read; nothing for any other picture.
void GiveBackPicture(const QImage& picture);

}  // namespace desktop
