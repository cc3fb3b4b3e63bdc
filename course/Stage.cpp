/*
 * Implements the root widget of a course and teaches a form reader to build it with its controls.
 * RegisterCourseClasses ties class and property names to setters, which check each number against
 * the stage's limits before applying it. An OnClick name is resolved while reading, against the
 * class of the reader's root object, and the control keeps the method found to call it on a later
 * click. The slots hold no list of controls: they search the stage's children each time they run.
 */
#include "course/Stage.h"

#include "course/StageControls.h"
#include "courseware/DocSet.h"
#include "courseware/FormClasses.h"
#include "forms/FormClasses.h"
#include "forms/FormReader.h"
#include "platform/Components.h"
#include "platform/PublishedMethods.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

#include <algorithm>

namespace course {

namespace {

// For sizes set from code: 5000 becomes 4096 and -1 becomes 0. Zero is possible here, though
// ReadSide refuses it in a file.
int BoundSide(int side)
{
    return std::clamp(side, 0, TStage::MaxSide);
}

// A size a course gives: refused, not clamped, outside 1..MaxSide.
int ReadSide(platform::TReader& reader, const char* property)
{
    // Taken before the value is read, so the error points at the value itself and not at what
    // follows it.
    const qint64 offset = reader.Position();
    const int side = reader.ReadInteger();
    if (side < 1 || side > TStage::MaxSide)
        reader.Error(offset, QStringLiteral("%1 %2 — не размер: значение должно лежать в 1..%3")
                                 .arg(QLatin1String(property))
                                 .arg(side)
                                 .arg(TStage::MaxSide));
    return side;
}

// A place a course gives; whether the control lies within the stage is
// checked once the stage has its size.
int ReadCoordinate(platform::TReader& reader, const char* property)
{
    const qint64 offset = reader.Position();
    const int value = reader.ReadInteger();
    // Unlike a size, 0 is valid here, being the stage's left or top edge.
    if (value < 0 || value > TStage::MaxSide)
        reader.Error(offset, QStringLiteral("%1 %2 лежит вне сцены: значение должно лежать в 0..%3")
                                 .arg(QLatin1String(property))
                                 .arg(value)
                                 .arg(TStage::MaxSide));
    return value;
}

QString Quoted(const QByteArray& name)
{
    return QStringLiteral("«%1»").arg(QString::fromLatin1(name));
}

// OnClick names a public slot of the stage without arguments, or nil.
void ReadOnClick(QObject* component, platform::TReader& reader)
{
    // A cross cast: TStageControl is no QObject but a second base beside the Qt widget. For a
    // component without that base the result is null, and the value is still read and checked.
    auto* control = dynamic_cast<TStageControl*>(component);
    const qint64 offset = reader.Position();
    // The kind of value is looked at first, because nil has to be consumed by ReadValue and not as
    // an identifier.
    if (reader.NextValue() == platform::TValueType::Nil) {
        reader.ReadValue();
        if (control != nullptr)
            control->SetOnClick({});
        return;
    }
    const QByteArray name = reader.ReadIdent();
    const QMetaMethod method = platform::FindPublishedMethod(reader.Root(), QString::fromLatin1(name));
    if (!method.isValid())
        reader.Error(offset, QStringLiteral("OnClick называет %1, а такого метода у сцены нет").arg(Quoted(name)));
    // A click has no argument to pass, so a Notify slot such as ShowDocTitle is refused here.
    if (method.parameterCount() != 0)
        reader.Error(offset, QStringLiteral("OnClick называет %1, а этот метод принимает аргументы").arg(Quoted(name)));
    if (control != nullptr)
        control->SetOnClick(method);
}

template <typename TControl>
void RegisterControl(platform::TFormClassRegistry& classes, const char* className)
{
    // A class that already has a factory is left alone, so registering twice with one registry
    // does no harm.
    if (classes.FindFactory(className) != nullptr)
        return;
    const QMetaObject& meta = TControl::staticMetaObject;
    classes.RegisterClass(className, meta,
                          [](QObject* parent) -> QObject* { return new TControl(qobject_cast<QWidget*>(parent)); });
    // The cast is unchecked. It holds because the setters are registered for TControl's
    // meta-object, and each TControl is a widget.
    auto widget = [](QObject* component) { return static_cast<QWidget*>(component); };
    // Each setter changes one number and passes the other back as it stands, so a file may give
    // them in either order: Top 20 and then Left 10 moves to (0,20) and then to (10,20).
    classes.RegisterProperty(meta, "Left", [widget](QObject* c, platform::TReader& r) {
        widget(c)->move(ReadCoordinate(r, "Left"), widget(c)->y());
    });
    classes.RegisterProperty(meta, "Top", [widget](QObject* c, platform::TReader& r) {
        widget(c)->move(widget(c)->x(), ReadCoordinate(r, "Top"));
    });
    classes.RegisterProperty(meta, "Width", [widget](QObject* c, platform::TReader& r) {
        widget(c)->resize(ReadSide(r, "Width"), widget(c)->height());
    });
    classes.RegisterProperty(meta, "Height", [widget](QObject* c, platform::TReader& r) {
        widget(c)->resize(widget(c)->width(), ReadSide(r, "Height"));
    });
    classes.RegisterProperty(meta, "OnClick", ReadOnClick);
}

}  // namespace

TStage::TStage(QWidget* parent)
    : QWidget(parent)
{
    platform::SetForm(this, true);
    setFixedSize(DefaultWidth, DefaultHeight);
}

// The body runs before QWidget's destructor deletes the child controls, which is why the requests
// are removed here. The null receiver takes out the requests of all widgets, not just the stage's.
TStage::~TStage()
{
    // Every widget asks to be polished when it is made, and a widget that
    // ends with that request still waiting has the toolkit search the whole
    // queue for it: a stage of many controls that never met an event loop
    // (a check, a refused course) would end in time quadratic in them. A
    // widget is polished anyway before it is first shown.
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
}

void TStage::SetClientWidth(int width)
{
    // The constructor fixed the size, so a plain resize would be held to the old bounds. This
    // moves the minimum and maximum together.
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

bool LiesOnStage(const QObject* object, const QWidget& stage)
{
    // Follows QObject parents, since QWidget::isAncestorOf stops at a window boundary and takes
    // widgets only. A null object ends the loop at once and gives false.
    for (const QObject* above = object; above != nullptr; above = above->parent())
        if (above == &stage)
            return true;
    return false;
}

template <typename TControl>
TControl* TStage::First() const
{
    // Searches at any depth and gives null when the stage has no such control, so callers must
    // test the result.
    return findChild<TControl*>();
}

void TStage::ClearEdits()
{
    // The search asks for TStageEdit, so a line edit that is not a course control keeps its text.
    for (QLineEdit* edit : findChildren<TStageEdit*>())
        edit->clear();
}

void TStage::ToggleChecks()
{
    // setChecked does not emit clicked, so a box's OnClick is not run by this. A box whose OnClick
    // names this very slot therefore cannot call it again without end.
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
    // With no document set or an empty one the selection is left alone, as there is no index 0.
    if (courseware::TDocs* docs = Docs(); docs != nullptr && docs->Count() > 0)
        docs->SetSelIndex(0);
}

void TStage::ShowDocTitle(platform::TPersistent* sender)
{
    // A sender that is null or not a document casts to null, and the label keeps its text.
    auto* doc = dynamic_cast<courseware::TDoc*>(sender);
    TStageLabel* label = First<TStageLabel>();
    if (doc != nullptr && label != nullptr)
        label->setText(doc->Title());
}

void RegisterCourseClasses(platform::TFormClassRegistry& classes)
{
    courseware::RegisterClasses(classes);
    if (classes.FindFactory("TStage") == nullptr) {
        classes.RegisterClass("TStage", TStage::staticMetaObject);
        auto stage = [](QObject* component) { return static_cast<TStage*>(component); };
        // ReadSide refuses a bad size before SetClientWidth could clamp it, so a file's mistake is
        // reported and not silently changed.
        classes.RegisterProperty(TStage::staticMetaObject, "ClientWidth", [stage](QObject* c, platform::TReader& r) {
            stage(c)->SetClientWidth(ReadSide(r, "ClientWidth"));
        });
        classes.RegisterProperty(TStage::staticMetaObject, "ClientHeight", [stage](QObject* c, platform::TReader& r) {
            stage(c)->SetClientHeight(ReadSide(r, "ClientHeight"));
        });
    }
    RegisterControl<TStageButton>(classes, "TButton");
    RegisterControl<TStageLabel>(classes, "TLabel");
    RegisterControl<TStageEdit>(classes, "TEdit");
    RegisterControl<TStageCheckBox>(classes, "TCheckBox");
}

}  // namespace course
