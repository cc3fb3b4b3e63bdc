// The text-form parser, with both round trips checked: for B = binary(text),
// binary(text(B)) must give B again and text(binary(text(B))) must give
// text(B). The input itself need not come back, since valid text has many
// spellings of one stream.
#include "FuzzTarget.h"

#include "forms/FormStream.h"
#include "forms/FormTextFormatter.h"
#include "forms/FormTextParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QByteArray binary;
    try {
        binary = platform::ObjectTextToBinary(text);
    } catch (const platform::Exception&) {
        return 0;  // refused with a message, which is all that is asked of bad text
    }
    QByteArray backToText;
    try {
        backToText = platform::ObjectBinaryToText(binary);
    } catch (const platform::Exception&) {
        FuzzFailure("the text form of a stream the parser made cannot be written");
    }
    QByteArray again;
    try {
        again = platform::ObjectTextToBinary(QByteArrayView(backToText));
    } catch (const platform::Exception&) {
        FuzzFailure("the text the formatter wrote cannot be parsed");
    }
    if (again != binary)
        FuzzFailure("binary(text(B)) differs from B");
    if (platform::ObjectBinaryToText(again) != backToText)
        FuzzFailure("text(binary(text(B))) differs from text(B)");
    return 0;
}
