// paltsekhod-form-convert: the build's converter of component streams
// between their binary and their text form.
//
//   paltsekhod-form-convert text IN OUT     binary stream -> text form
//   paltsekhod-form-convert binary IN OUT   text form -> binary stream
#include "tools/convert/FormConvert.h"

#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    constexpr char name[] = "paltsekhod-form-convert";
    if (argc != 4 || (std::strcmp(argv[1], "text") != 0 && std::strcmp(argv[1], "binary") != 0)) {
        std::fprintf(stderr, "usage: %s text IN OUT | binary IN OUT\n", name);
        return 2;
    }
    // The stored forms the build converts are small; this is far past them.
    constexpr qint64 limit = 64 * 1024 * 1024;
    return tools::ConvertForm(
        std::strcmp(argv[1], "text") == 0, QFile::decodeName(argv[2]), QFile::decodeName(argv[3]), limit,
        [&name](const QString& message) { std::fprintf(stderr, "%s: %s\n", name, message.toLocal8Bit().constData()); });
}
