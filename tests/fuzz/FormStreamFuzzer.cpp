// The component-stream reader on a whole form, as the help dialog reads its
// stored form: a form with a rich-text view, a tree view and a document set,
// whose documents carry RTF bodies and macros. A read error goes to the
// message service, as in the program; the form is then written back and torn
// down, so the writer and the views' unlinking run on whatever was read.
#include "FuzzTarget.h"
#include "QtFuzzEnvironment.h"

#include "courseware/DocSet.h"
#include "forms/FormClasses.h"
#include "forms/FormReader.h"
#include "forms/FormWriter.h"
#include "platform/MessageBox.h"

#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>

namespace {

platform::TFormClassRegistry& Classes()
{
    static platform::TFormClassRegistry* classes = [] {
        auto* registry = new platform::TFormClassRegistry;
        registry->RegisterClass("TForm7", QWidget::staticMetaObject);
        // The form's own stored properties; the dialog applies them to itself.
        for (const char* property : {"Left", "Top", "Caption", "ClientHeight", "ClientWidth"})
            registry->RegisterProperty(QWidget::staticMetaObject, property,
                                       [](QObject*, platform::TReader& reader) { reader.SkipValue(); });
        return registry;
    }();
    return *classes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    MakeQtFuzzEnvironment(argc, argv);
    Classes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray stream(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QWidget form;
    form.setObjectName(QStringLiteral("Form7"));
    auto* richEdit = new QTextEdit(&form);
    richEdit->setObjectName(QStringLiteral("RichEdit1"));
    auto* tree = new QTreeWidget(&form);
    tree->setObjectName(QStringLiteral("TreeView1"));
    auto* docs = new courseware::TDocs(&form);
    docs->setObjectName(QStringLiteral("Docs1"));

    bool read = false;
    try {
        platform::TReader reader(stream, &Classes());
        reader.ReadRootComponent(&form);
        read = true;
    } catch (const platform::Exception& error) {
        platform::ShowMessage(error.Message());
    }
    if (read) {
        try {
            platform::TWriter writer;
            writer.WriteRootComponent(&form);
        } catch (const platform::EWriteError&) {
            // A value read from the stream that the layout cannot hold again.
        }
    }
    return 0;
}
