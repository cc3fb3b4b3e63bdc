#include "course/Stage.h"

#include "course/StageControls.h"
#include "courseware/DocSet.h"
#include "courseware/FormClasses.h"
#include "platform/Components.h"
#include "platform/FormClasses.h"
#include "platform/FormStream.h"
#include "platform/PublishedMethods.h"

#include <QLineEdit>

#include <algorithm>

namespace course {

namespace {

int BoundSide(int side)
{
    return std::clamp(side, 0, TStage::MaxSide);
}

QString Quoted(const QByteArray& name)
{
    return QLatin1Char('"') + QString::fromLatin1(name) + QLatin1Char('"');
}

// OnClick names a public slot of the stage without arguments, or nil.
void ReadOnClick(QObject* component, platform::TReader& reader)
{
    auto* control = dynamic_cast<TStageControl*>(component);
    const qint64 offset = reader.Position();
    if (reader.NextValue() == platform::TValueType::Nil) {
        reader.ReadValue();
        if (control != nullptr)
            control->SetOnClick({});
        return;
    }
    const QByteArray name = reader.ReadIdent();
    const QMetaMethod method = platform::FindPublishedMethod(reader.Root(), QString::fromLatin1(name));
    if (!method.isValid())
        reader.Error(offset, QStringLiteral("OnClick names %1, which is no method of the stage").arg(Quoted(name)));
    if (method.parameterCount() != 0)
        reader.Error(offset, QStringLiteral("OnClick names %1, which takes arguments").arg(Quoted(name)));
    if (control != nullptr)
        control->SetOnClick(method);
}

template <typename TControl>
void RegisterControl(platform::TFormClassRegistry& classes, const char* className)
{
    if (classes.FindFactory(className) != nullptr)
        return;
    const QMetaObject& meta = TControl::staticMetaObject;
    classes.RegisterClass(className, meta, [](QObject* parent) -> QObject* {
        return new TControl(qobject_cast<QWidget*>(parent));
    });
    auto widget = [](QObject* component) { return static_cast<QWidget*>(component); };
    classes.RegisterProperty(meta, "Left", [widget](QObject* c, platform::TReader& r) {
        widget(c)->move(r.ReadInteger(), widget(c)->y());
    });
    classes.RegisterProperty(meta, "Top", [widget](QObject* c, platform::TReader& r) {
        widget(c)->move(widget(c)->x(), r.ReadInteger());
    });
    classes.RegisterProperty(meta, "Width", [widget](QObject* c, platform::TReader& r) {
        widget(c)->resize(BoundSide(r.ReadInteger()), widget(c)->height());
    });
    classes.RegisterProperty(meta, "Height", [widget](QObject* c, platform::TReader& r) {
        widget(c)->resize(widget(c)->width(), BoundSide(r.ReadInteger()));
    });
    classes.RegisterProperty(meta, "OnClick", ReadOnClick);
}

} // namespace

TStage::TStage(QWidget* parent)
    : QWidget(parent)
{
    platform::SetForm(this, true);
    setFixedSize(DefaultWidth, DefaultHeight);
}

TStage::~TStage() = default;

void TStage::SetClientWidth(int width)
{
    setFixedWidth(BoundSide(width));
}

void TStage::SetClientHeight(int height)
{
    setFixedHeight(BoundSide(height));
}

courseware::TDocs* TStage::Docs() const
{
    return findChild<courseware::TDocs*>();
}

template <typename TControl>
TControl* TStage::First() const
{
    return findChild<TControl*>();
}

void TStage::ClearEdits()
{
    for (QLineEdit* edit : findChildren<TStageEdit*>())
        edit->clear();
}

void TStage::ToggleChecks()
{
    for (TStageCheckBox* box : findChildren<TStageCheckBox*>())
        box->setChecked(!box->isChecked());
}

void TStage::CopyEditToLabel()
{
    TStageEdit* edit = First<TStageEdit>();
    TStageLabel* label = First<TStageLabel>();
    if (edit != nullptr && label != nullptr)
        label->setText(edit->text());
}

void TStage::SelectFirstDoc()
{
    if (courseware::TDocs* docs = Docs(); docs != nullptr && docs->Count() > 0)
        docs->SetSelIndex(0);
}

void TStage::ShowDocTitle(platform::TPersistent* sender)
{
    auto* doc = dynamic_cast<courseware::TDoc*>(sender);
    TStageLabel* label = First<TStageLabel>();
    if (doc != nullptr && label != nullptr)
        label->setText(doc->Title());
}

void RegisterCourseClasses(platform::TFormClassRegistry& classes)
{
    courseware::RegisterClasses(classes);
    if (classes.FindFactory("TStage") == nullptr)
        classes.RegisterClass("TStage", TStage::staticMetaObject);
    RegisterControl<TStageButton>(classes, "TButton");
    RegisterControl<TStageLabel>(classes, "TLabel");
    RegisterControl<TStageEdit>(classes, "TEdit");
    RegisterControl<TStageCheckBox>(classes, "TCheckBox");
}

} // namespace course
