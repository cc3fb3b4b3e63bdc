// The converter tool's whole path, files included, in both directions. The
// input is taken as a binary stream and as a text form. Whatever converts must
// convert back: text(B) reads as a stream whose text is text(B) again, and
// binary(T) writes a text that reads back as binary(T). A refused input exits
// 1 and leaves no output file behind.
#include "FuzzTarget.h"

#include "tools/forms/FormsTool.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

QTemporaryDir* Folder = nullptr;

QString PathOf(const char* name)
{
    return Folder->filePath(QLatin1String(name));
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        FuzzFailure("cannot write the tool's input");
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        FuzzFailure("the tool reported success but wrote no output");
    return file.readAll();
}

// Runs the tool; the output file's bytes on success, none on refusal.
std::optional<QByteArray> Convert(const char* direction, const QByteArray& input)
{
    const QString in = PathOf("in");
    const QString out = PathOf("out");
    Write(in, input);
    QFile::remove(out);
    const QByteArray inName = QFile::encodeName(in);
    const QByteArray outName = QFile::encodeName(out);
    const char* argv[] = {"paltsekhod-forms", direction, inName.constData(), outName.constData(), nullptr};
    const int status = RunFormsTool(4, argv);
    if (status == 0)
        return Read(out);
    if (status != 1)
        FuzzFailure("the tool exited with neither 0 nor 1");
    if (QFile::exists(out))
        FuzzFailure("a refused conversion left an output file");
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Folder = new QTemporaryDir;
    if (!Folder->isValid())
        FuzzFailure("no temporary folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const auto text = Convert("text", input)) {
        const auto binary = Convert("binary", *text);
        if (!binary)
            FuzzFailure("the tool's text form does not convert back");
        if (Convert("text", *binary) != text)
            FuzzFailure("text(binary(text(B))) differs from text(B)");
    }
    if (const auto binary = Convert("binary", input)) {
        const auto text = Convert("text", *binary);
        if (!text)
            FuzzFailure("the tool's stream does not convert to text");
        if (Convert("binary", *text) != binary)
            FuzzFailure("binary(text(B)) differs from B for a stream the tool wrote");
    }
    return 0;
}
