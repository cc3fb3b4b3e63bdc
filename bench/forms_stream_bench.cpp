// Form streams at the size of the help dialog: a form whose document set keeps
// two RTF documents of a few kilobytes, read, written and converted to text and
// back.
#include "forms/FormClasses.h"
#include "forms/FormReader.h"
#include "forms/FormTextFormatter.h"
#include "forms/FormTextParser.h"
#include "forms/FormWriter.h"
#include "platform/Collection.h"

#include <QObject>

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// A body like the help documents': Windows-1251 letters as \'hh escapes,
// paragraphs and formatting words.
QByteArray RtfBody(int size)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\r\n";
    const QByteArray paragraph =
        "\\pard\\fi284\\sa120\\b\\'d1\\'ef\\'f0\\'e0\\'e2\\'ea\\'e0\\b0  "
        "\\'f2\\'e5\\'ea\\'f1\\'f2 \\'e4\\'eb\\'ff \\'f3\\'f7\\'e5\\'ed\\'e8\\'ea\\'e0.\\par\r\n";
    // The 3 bytes kept back are for the closing brace and line end, so the body stays below size.
    // With a 72-byte header and 121-byte paragraphs, 6640 gives 54 paragraphs and 6609 bytes. A
    // size too small for one paragraph still gives the header and the ending.
    while (rtf.size() + paragraph.size() < size - 3)
        rtf += paragraph;
    return rtf + "}\r\n";
}

class TStoredDoc : public TCollectionItem, public IStreamedProperties {
public:
    using TCollectionItem::TCollectionItem;

    void WriteProperties(TWriter& writer) const override
    {
        // Each macro is a collection ended at once, so the stream carries the name and an empty
        // list.
        for (const char* macro : {"MacroBack", "MacroDemo", "MacroNext", "MacroPrev"}) {
            writer.WritePropName(macro);
            writer.WriteValue(TValueType::Collection);
            writer.WriteListEnd();
        }
        writer.WritePropName("RTF");
        writer.WriteString(RTF);
    }

    // True means the value has been taken off the reader. For an unknown name it returns false
    // with the value still unread.
    bool ReadProperty(QByteArrayView name, TReader& reader) override
    {
        if (name == "RTF") {
            RTF = reader.ReadString();
            return true;
        }
        if (name.startsWith("Macro")) {
            reader.SkipValue();
            return true;
        }
        return false;
    }

    QByteArray RTF;
};

// The set's data goes through DefineProperties alone, where one call names both the reading and
// the writing side. The two plain property methods have nothing to add.
class TDocSet : public QObject, public IStreamedComponent {
public:
    using QObject::QObject;

    void WriteProperties(TWriter&) const override {}
    bool ReadProperty(QByteArrayView, TReader&) override { return false; }
    void DefineProperties(TFiler& filer) override
    {
        filer.DefineProperty(
            "List", [this](TReader& reader) { reader.ReadCollection(Docs); },
            [this](TWriter& writer) { writer.WriteCollection(Docs); }, true);
        // The last argument is true from 0 up, so the initial selection counts as data and a
        // negative one does not.
        filer.DefineProperty(
            "Selected", [this](TReader& reader) { Selected = reader.ReadInteger(); },
            [this](TWriter& writer) { writer.WriteInteger(Selected); }, Selected >= 0);
    }

    TCollection Docs{ItemClassOf<TStoredDoc>()};
    int Selected = 0;
};

struct THelpForm {
    THelpForm()
    {
        Form.setObjectName("Form7");
        Docs1->setObjectName("Docs1");
        // The cast holds because the collection is built with TStoredDoc as its item class.
        static_cast<TStoredDoc*>(Docs1->Docs.Add())->RTF = RtfBody(6640);
        static_cast<TStoredDoc*>(Docs1->Docs.Add())->RTF = RtfBody(4200);
        // Only the root's class is registered. The document set already exists under its name when
        // a read begins.
        Classes.RegisterClass("QObject", QObject::staticMetaObject);
    }

    QByteArray Write()
    {
        TWriter writer;
        writer.WriteRootComponent(&Form);
        return writer.Data();
    }

    QObject Form;
    // A child of Form, which deletes it, so Form has to be declared first.
    TDocSet* Docs1 = new TDocSet(&Form);
    TFormClassRegistry Classes;
};

void BM_WriteHelpForm(benchmark::State& state)
{
    THelpForm help;
    for (auto _ : state)
        benchmark::DoNotOptimize(help.Write());
    // One more write, after the timed loop, gives the size. Nothing changes the form between
    // passes, so it equals that of the timed ones.
    state.SetBytesProcessed(state.iterations() * help.Write().size());
}
BENCHMARK(BM_WriteHelpForm);

void BM_ReadHelpForm(benchmark::State& state)
{
    THelpForm help;
    // The stream is written once, then read back into the form it came from.
    const QByteArray stream = help.Write();
    for (auto _ : state) {
        TReader reader(stream, &help.Classes);
        reader.ReadRootComponent(&help.Form);
        benchmark::DoNotOptimize(help.Docs1->Docs.Count());
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_ReadHelpForm);

void BM_HelpFormToText(benchmark::State& state)
{
    // The temporary form is gone after this statement; the loop needs only its bytes.
    const QByteArray stream = THelpForm().Write();
    for (auto _ : state)
        benchmark::DoNotOptimize(ObjectBinaryToText(stream));
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_HelpFormToText);

void BM_HelpFormTextToBinary(benchmark::State& state)
{
    const QByteArray text = ObjectBinaryToText(THelpForm().Write());
    for (auto _ : state)
        benchmark::DoNotOptimize(ObjectTextToBinary(QByteArrayView(text)));
    // Counts bytes of text, while the opposite conversion counts bytes of the binary stream, so
    // the two rates don't compare directly.
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_HelpFormTextToBinary);

}  // namespace

// The stock main is enough here: the form is made of plain QObjects, with no widgets that would
// need an application object.
BENCHMARK_MAIN();
