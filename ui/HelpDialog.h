#pragma once
// The help dialog: one of the two built-in rich-text documents in a read-only
// view, and an "ОК" button. The documents live in the document set Docs1,
// read with the dialog's stored form when the dialog is created.

#include <QDialog>

#include "forms/FormStream.h"

class QTextEdit;

namespace courseware {
class TDocs;
}

namespace widgets {
class TFaceButton;
class TImageList;
}  // namespace widgets

namespace ui {

class TForm7 : public QDialog, public platform::IStreamedComponent {
    Q_OBJECT
public:
    // Where the stored form is embedded.
    static constexpr char StoredFormResource[] = ":/forms/Form7.bin";

    explicit TForm7(QWidget* parent = nullptr);
    ~TForm7() override;

    // The button faces: the "drawnButtons" list of the main window.
    void SetImageList(const widgets::TImageList* faces);

    // Sets the title, selects the document and shows the dialog modally.
    void ShowDocument(const QString& caption, int index);

    // Reads a stored form onto the dialog; a stream that cannot be read is
    // shown in a message box.
    void ReadStoredForm(const QByteArray& stream);
    static QByteArray StoredForm();

    QTextEdit* RichEdit() const { return RichEdit1; }
    widgets::TFaceButton* Button() const { return LMDMMButton1; }
    courseware::TDocs& Docs() const { return *Docs1; }

    void WriteProperties(platform::TWriter& writer) const override;
    bool ReadProperty(QByteArrayView name, platform::TReader& reader) override;

public slots:
    void LMDMMButton1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextEdit* RichEdit1;
    widgets::TFaceButton* LMDMMButton1;
    courseware::TDocs* Docs1;
};

}  // namespace ui
