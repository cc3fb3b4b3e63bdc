#pragma once
// Reading the program's own pictures, which are all PNG.

#include <QImage>
#include <QString>

namespace desktop {

// The PNG picture at path (a resource path as a rule); null when it cannot be
// read. Only the PNG reader looks at the file: a picture read without its
// format named has every image plugin (gif, ico, jpeg) loaded to probe it.
QImage ReadPng(const QString& path);

}  // namespace desktop
