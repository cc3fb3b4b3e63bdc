#pragma once
// Reading the program's own pictures: PNG, or the raw form of RawPicture.h.

#include <QImage>
#include <QString>

namespace desktop {

// The PNG picture at path (a resource path as a rule); null when it cannot be
// read. Only the PNG reader looks at the file: a picture read without its
// format named has every image plugin (gif, ico, jpeg) loaded to probe it.
QImage ReadPng(const QString& path);

// The raw picture at path; null when it is not exactly one. An uncompressed
// resource is shown from the program's own bytes, neither decoded nor copied.
QImage ReadRawPicture(const QString& path);

}  // namespace desktop
