// The RTF reader: any bytes are read into a document without a crash, a hang
// or an exception, as far as they make sense.
#include "FuzzTarget.h"
#include "QtFuzzEnvironment.h"

#include "rtf/RtfReader.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    MakeQtFuzzEnvironment(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    const platform::TRtfReadResult result = platform::ReadRtf(rtf, document);
    // Reading the same bytes again into the filled document gives the same text.
    const QString first = document.toPlainText();
    const platform::TRtfReadResult again = platform::ReadRtf(rtf, document);
    if (document.toPlainText() != first || again.Problems != result.Problems)
        FuzzFailure("reading the same RTF twice gave different documents");
    return 0;
}
