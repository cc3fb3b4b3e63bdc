/*
 * Builds a modal dialog once from its stored form and then reuses it for each document shown. The
 * constructor creates the child widgets first and reads the form last, so the stored values
 * override the defaults set before. ReadProperty and WriteProperties carry the dialog's own
 * position, title and size. ShowDocument swaps the title and the selected document, waits in exec,
 * and afterwards frees only the native window.
 */
#include "ui/HelpDialog.h"

#include <QFile>
#include <QKeyEvent>
#include <QTextEdit>

#include "courseware/DocSet.h"
#include "desktop/Fonts.h"
#include "desktop/StartupTrace.h"
#include "forms/FormReader.h"
#include "forms/FormWriter.h"
#include "platform/MessageBox.h"
#include "widgets/FaceButton.h"

namespace ui {

TForm7::TForm7(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , RichEdit1(new QTextEdit(this))
    , LMDMMButton1(new widgets::TFaceButton(this))
    , Docs1(new courseware::TDocs(this))
{
    setObjectName(QStringLiteral("Form7"));
    setModal(true);
    setFont(desktop::CourierNew(16, false));

    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setGeometry(10, 10, 371, 301);
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    LMDMMButton1->setObjectName(QStringLiteral("LMDMMButton1"));
    LMDMMButton1->setGeometry(125, 325, 150, 40);
    LMDMMButton1->setFont(desktop::SideFont());
    LMDMMButton1->SetText(QStringLiteral("ОК"));
    connect(LMDMMButton1, &widgets::TFaceButton::Clicked, this, &TForm7::LMDMMButton1Click);

    Docs1->setObjectName(QStringLiteral("Docs1"));

    // Title, position, size and the documents come from the stored form.
    ReadStoredForm(StoredForm());
    desktop::TraceStartupStep("help form read");
}

TForm7::~TForm7() = default;

// A resource that cannot be opened gives an empty array and no error here; the reader in
// ReadStoredForm then has to deal with it.
QByteArray TForm7::StoredForm()
{
    QFile file(QString::fromLatin1(StoredFormResource));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A read error ends here, so the constructor still completes. Properties set before the error keep
// their new values; nothing is rolled back.
void TForm7::ReadStoredForm(const QByteArray& stream)
{
    try {
        platform::TReader reader(stream);
        reader.ReadRootComponent(this);
    } catch (const platform::Exception& error) {
        platform::ShowMessage(error.Message());
    }
}

// Writes the five names that ReadProperty accepts, so the two must change together. x() and y()
// count the window frame, as move() does, while width() and height() leave it out, which fits the
// Client names.
void TForm7::WriteProperties(platform::TWriter& writer) const
{
    writer.WritePropName("Left");
    writer.WriteInteger(x());
    writer.WritePropName("Top");
    writer.WriteInteger(y());
    writer.WritePropName("Caption");
    writer.WriteText(windowTitle());
    writer.WritePropName("ClientHeight");
    writer.WriteInteger(height());
    writer.WritePropName("ClientWidth");
    writer.WriteInteger(width());
}

bool TForm7::ReadProperty(QByteArrayView name, platform::TReader& reader)
{
    const platform::TPropertyName is(name);
    // Each coordinate arrives alone, so the other is passed back unchanged and their order does
    // not matter. An unknown name returns false with nothing taken from the reader.
    if (is("Left"))
        move(reader.ReadInteger(), y());
    else if (is("Top"))
        move(x(), reader.ReadInteger());
    else if (is("Caption"))
        setWindowTitle(reader.ReadText());
    else if (is("ClientHeight"))
        setFixedHeight(reader.ReadInteger());
    else if (is("ClientWidth"))
        setFixedWidth(reader.ReadInteger());
    else
        return false;
    return true;
}

void TForm7::SetImageList(const widgets::TImageList* faces)
{
    LMDMMButton1->SetImageList(faces);
}

void TForm7::ShowDocument(const QString& caption, int index)
{
    setWindowTitle(caption);
    Docs1->SetSelIndex(index);
    exec();
    // Closed, the dialog gives back its native window and the picture of its
    // size that the window system keeps it drawn in for as long as the window
    // lives; the next showing makes both again.
    destroy();
}

void TForm7::LMDMMButton1Click()
{
    accept();
}

void TForm7::keyPressEvent(QKeyEvent* event)
{
    // Only "ОК" and the title bar close the dialog: Enter and Escape do not.
    switch (event->key()) {
    // QDialog would reject on Escape and click a default button on Enter. Accepting the event here
    // also keeps it from going on to the parent.
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}

}  // namespace ui
