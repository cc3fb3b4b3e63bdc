// The help dialog's stored form: reading it into a document set with its view,
// writing the set back, converting the stream to text and back, and the
// list's own text form. Figures, not verdicts; each should stay well under a
// millisecond.
#include "courseware/DocSet.h"
#include "forms/FormClasses.h"
#include "forms/FormReader.h"
#include "forms/FormTextFormatter.h"
#include "forms/FormTextParser.h"
#include "forms/FormWriter.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextEdit>
#include <QWidget>

#include "bench/QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Aborts when the form text can't be opened, so no benchmark runs on an empty stream. The path
// hangs on __FILE__, so the sources must still be where they were compiled.
QByteArray StoredHelpForm()
{
    const QString text = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../resources/forms/Form7.txt";
    QFile file(text);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return platform::ObjectTextToBinary(QByteArrayView(file.readAll()));
}

// A stand-in for the dialog: a form with the view and the set the stream names.
struct THelpForm {
    THelpForm()
    {
        // The names tie these ready-made objects to the ones in the stream.
        Form7.setObjectName("Form7");
        RichEdit1->setObjectName("RichEdit1");
        Docs1->setObjectName("Docs1");
        Classes.RegisterClass("TForm7", QWidget::staticMetaObject);
        // Each of these handlers takes the value off the reader and drops it, so the benchmark
        // times none of the work of applying it to the widget.
        for (const char* property : {"Left", "Top", "Caption", "ClientHeight", "ClientWidth"})
            Classes.RegisterProperty(QWidget::staticMetaObject, property,
                                     [](QObject*, platform::TReader& reader) { reader.SkipValue(); });
    }

    void Read(const QByteArray& stream)
    {
        platform::TReader reader(stream, &Classes);
        reader.ReadRootComponent(&Form7);
    }

    // Declared first because the two members below are built with its address. The text view is
    // its child and is deleted by it.
    QWidget Form7;
    QTextEdit* RichEdit1 = new QTextEdit(&Form7);
    courseware::TDocs* Docs1 = new courseware::TDocs(&Form7);
    platform::TFormClassRegistry Classes;
};

// The text is converted once, before the loop. One form serves all passes, so every pass after the
// first reads into a set that has been read into already.
void ReadHelpForm(benchmark::State& state)
{
    const QByteArray stream = StoredHelpForm();
    THelpForm form;
    for (auto _ : state) {
        form.Read(stream);
        benchmark::DoNotOptimize(form.Docs1->Count());
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(ReadHelpForm)->Unit(benchmark::kMicrosecond);

void WriteHelpSet(benchmark::State& state)
{
    THelpForm form;
    form.Read(StoredHelpForm());
    for (auto _ : state) {
        // A new writer for each pass, so the output doesn't pile up. Only the document set is
        // written, as a root of its own, without the form around it.
        platform::TWriter writer;
        writer.WriteRootComponent(form.Docs1);
        benchmark::DoNotOptimize(writer.Data().size());
    }
}
BENCHMARK(WriteHelpSet)->Unit(benchmark::kMicrosecond);

void HelpFormToText(benchmark::State& state)
{
    const QByteArray stream = StoredHelpForm();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ObjectBinaryToText(stream).size());
}
BENCHMARK(HelpFormToText)->Unit(benchmark::kMicrosecond);

void HelpFormFromText(benchmark::State& state)
{
    // The input is the formatter's own output, not the file's text.
    const QByteArray text = platform::ObjectBinaryToText(StoredHelpForm());
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ObjectTextToBinary(QByteArrayView(text)).size());
}
BENCHMARK(HelpFormFromText)->Unit(benchmark::kMicrosecond);

void HelpListLinesRoundTrip(benchmark::State& state)
{
    THelpForm form;
    form.Read(StoredHelpForm());
    // Declared after the form, so it is destroyed before the widget it was given.
    courseware::TDocs copy(&form.Form7);
    // Times both directions together: making the lines from one list and setting them on the
    // other.
    for (auto _ : state)
        copy.DocList().SetLines(form.Docs1->DocList().Lines());
}
BENCHMARK(HelpListLinesRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    RunQtBenchmarks<QApplication>(argc, argv);
    return 0;
}
