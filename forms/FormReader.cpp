// The reading stage of form streams: whole components, their properties and
// collections, and the references bound once the form is read. The values
// themselves are read in FormReaderValues.cpp.
#include "forms/FormReader.h"

#include "forms/FormClasses.h"
#include "forms/FormReaderNesting.h"
#include "platform/Collection.h"
#include "platform/Components.h"
#include "rtf/Windows1251.h"

#include <QCoreApplication>
#include <QMetaProperty>

#include <memory>
#include <utility>

namespace platform {

namespace {

bool SameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString Quoted(QByteArrayView name)
{
    return QStringLiteral("«%1»").arg(FromWindows1251(name));
}

}  // namespace

// Classes is held as a plain pointer and must outlive the reader. Without it no component can be
// made, only those the form already has can be filled, and class names are compared with the
// components' own.
TReader::TReader(QByteArray data, const TFormClassRegistry* classes)
    : FData(std::move(data))
    , FClasses(classes)
{}

void TReader::ReadCollection(TCollection& collection, int maxItems, const QString& items)
{
    CheckValue(TValueType::Collection);
    TReaderNesting nesting(*this);
    // An item's fault is told as the item of the property being read.
    const QString owner =
        FPath.isEmpty() ? QStringLiteral("элемента") : QStringLiteral("элемента %1").arg(FPath.last());
    // Every way out below, the throwing one included, must reach one EndUpdate, or the collection
    // would stay in its updating state.
    collection.BeginUpdate();
    try {
        collection.Clear();
        while (!EndOfList()) {
            // Checked before the item is made: with MaxItems 2, the third item finds Count at 2
            // and is refused, so the collection never grows past the bound here.
            if (collection.Count() >= maxItems)
                Refuse(FPosition, QStringLiteral("в одной коллекции больше %1 %2").arg(maxItems).arg(items));
            const qint64 itemOffset = FPosition;
            if (IsIntegerType(NextValue()))
                ReadInteger();
            ReadListBegin();
            TPathGuard guard(FPath, QStringLiteral("[%1]").arg(collection.Count()));
            // The place is remembered by index because the item's own values append to FPlaces,
            // which may move its elements; a reference would dangle.
            const std::size_t place = FPlaces.size();
            FPlaces.push_back({PlacePath(), itemOffset, itemOffset});
            TCollectionItem* item = collection.Add();
            if (FObjectMade)
                FObjectMade(++FMade);
            // An item that is no IStreamedProperties leaves this null, and as there is no
            // component either, each of its properties ends in the "no such property" fault.
            auto* streamed = dynamic_cast<IStreamedProperties*>(item);
            while (!EndOfList())
                ReadPropertyOf(streamed, nullptr, owner);
            ReadListEnd();
            FPlaces[place].End = FPosition;
        }
        ReadListEnd();
    } catch (...) {
        collection.EndUpdate();
        throw;
    }
    collection.EndUpdate();
}

// Reads one name and its value, and decides what becomes of a fault in them. The path guard covers
// only this property, so nested items and properties add their names behind it and the path
// shrinks again on any exit.
void TReader::ReadPropertyOf(IStreamedProperties* object, QObject* component, const QString& ownerClass)
{
    const qint64 nameOffset = FPosition;
    const QByteArray name = ReadPropName();
    const qint64 valueOffset = FPosition;
    TPathGuard guard(FPath, FromWindows1251(name));
    const std::size_t place = FPlaces.size();
    FPlaces.push_back({PlacePath(), valueOffset, valueOffset});

    try {
        ReadPropertyValue(object, component, ownerClass, name, nameOffset);
    } catch (const EReadError& fault) {
        // A refusal goes through even when the reader keeps going, so each enclosing property
        // passes it on up to the form.
        if (!FKeepGoing || FRefusal)
            throw;
        // Where the value's own layout is broken there is nothing to pass
        // over: that fault ends the reading.
        const qint64 end = ValueEnd(valueOffset);
        // Kept only after ValueEnd has found where the value stops; had that thrown, its own fault
        // would have gone up instead of this one.
        FFaults.push_back(fault);
        FPlaces[place].Refused = true;
        FPosition = end;
    }
    FPlaces[place].End = FPosition;
}

// Offers the value to four takers in turn: the object's ReadProperty, its DefineProperties, a
// registered setter, and last a writable Qt property. The first to handle it ends the search. A
// taker that declines may already have moved the position, so it goes back to the value's start
// before the next one tries.
void TReader::ReadPropertyValue(IStreamedProperties* object, QObject* component, const QString& ownerClass,
                                const QByteArray& name, qint64 nameOffset)
{
    const qint64 valueOffset = FPosition;
    bool handled = object != nullptr && object->ReadProperty(name, *this);
    if (!handled && object != nullptr) {
        // A defined property may read collections whose items have defined
        // properties of their own.
        FPosition = valueOffset;
        // DefineProperty learns the wanted name and reports success through these two fields.
        // Nested collections come through here again, so the outer pair is saved and put back on
        // both the normal and the throwing way out; otherwise the outer property would see the
        // inner one's name and result.
        const QByteArray outerName = std::exchange(FPropertyName, name);
        const bool outerHandled = std::exchange(FPropertyHandled, false);
        try {
            object->DefineProperties(*this);
        } catch (...) {
            FPropertyName = outerName;
            FPropertyHandled = outerHandled;
            throw;
        }
        // Taken before the outer flag is put back over it.
        handled = FPropertyHandled;
        FPropertyName = outerName;
        FPropertyHandled = outerHandled;
        // A value's own reader may have caught the refusal to show it.
        if (FRefusal)
            throw *FRefusal;
    }
    if (!handled && component != nullptr && FClasses != nullptr) {
        // Asked before the Qt property, so a registration can replace how a property of the same
        // name is read.
        if (const auto* setter = FClasses->FindProperty(component, name)) {
            FPosition = valueOffset;
            (*setter)(component, *this);
            handled = true;
        }
    }
    if (!handled && component != nullptr) {
        FPosition = valueOffset;
        handled = SetQtProperty(component, name);
    }
    if (!handled)
        Error(nameOffset, QStringLiteral("у %1 нет свойства %2").arg(ownerClass, Quoted(name)));

    // Whoever read the value, the stream goes on right after it; a value that
    // is itself malformed ends the reading here.
    const qint64 end = ValueEnd(valueOffset);
    // If a value runs from 40 to 46, a reader that stopped at 42 is moved on to 46, while one that
    // stands at 47 has eaten into the next field and is a fault.
    if (FPosition > end)
        Error(valueOffset, QStringLiteral("свойство %1 прочитано дальше конца своего значения").arg(Quoted(name)));
    FPosition = end;
}

QString TReader::StoredClassName(const QObject* component) const
{
    return FClasses != nullptr ? FClasses->StoredName(component) : ClassNameOf(component);
}

// Joins the parts with dots, except before an index: Panel1, Items, [2], Caption becomes
// Panel1.Items[2].Caption. The reserved size counts one dot for every part, so it is always
// enough.
QString TReader::PlacePath() const
{
    // One allocation a value: the reader makes a path for every one.
    qsizetype size = 0;
    for (const QString& part : FPath)
        size += part.size() + 1;
    QString path;
    path.reserve(size);
    for (const QString& part : FPath) {
        if (!path.isEmpty() && !part.startsWith(QLatin1Char('[')))
            path += QLatin1Char('.');
        path += part;
    }
    return path;
}

// Returns the property's index in Meta, inherited properties included, or -1. The table for a
// class is built at its first lookup and used for the rest of the reader's life.
int TReader::WritableProperty(const QMetaObject* meta, QByteArrayView name)
{
    auto known = FWritableProperties.find(meta);
    if (known == FWritableProperties.end()) {
        QHash<QByteArray, int> names;
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            // The first of two that differ in case alone is the one a scan finds.
            const QByteArray key = QByteArray(property.name()).toLower();
            if (property.isWritable() && !names.contains(key))
                names.insert(key, i);
        }
        known = FWritableProperties.insert(meta, names);
    }
    // Names are ASCII: a byte past it matches no property's name.
    return known->value(name.toByteArray().toLower(), -1);
}

// Returns false only when the class has no writable property of that name, which lets the caller
// report it as missing. A property that exists but refuses the value raises the fault here, at the
// value's offset.
bool TReader::SetQtProperty(QObject* component, QByteArrayView name)
{
    const QMetaObject* meta = component->metaObject();
    if (const int i = WritableProperty(meta, name); i >= 0) {
        const QMetaProperty property = meta->property(i);
        const qint64 offset = FPosition;
        // A boolean takes True or False alone: any other word or value would
        // turn into true on its way through a QVariant.
        if (property.metaType() == QMetaType::fromType<bool>() && NextValue() != TValueType::True
            && NextValue() != TValueType::False) {
            const QString found = NextValue() == TValueType::Ident ? QStringLiteral("слово %1").arg(Quoted(ReadIdent()))
                                                                   : ValueTypeName(NextValue());
            Error(offset, QStringLiteral("свойство %1 принимает True или False, а стоит %2")
                              .arg(Quoted(name.toByteArray()), found));
        }
        // Nor does a string take a word, a number or a boolean, or a number
        // anything but a number (or an enumeration's word): QVariant would
        // turn each into the other without a word.
        const bool text = property.metaType() == QMetaType::fromType<QString>()
                          || property.metaType() == QMetaType::fromType<QByteArray>();
        // Only plain int is held to whole numbers here; other numeric types go on to the switch
        // and depend on what QVariant can convert.
        const bool number = !property.isEnumType() && property.metaType() == QMetaType::fromType<int>();
        const TValueType next = NextValue();
        const bool isText = next == TValueType::String || next == TValueType::LString || next == TValueType::Nil;
        const bool isNumber = next == TValueType::Int8 || next == TValueType::Int16 || next == TValueType::Int32;
        if ((text && !isText) || (number && !isNumber)) {
            const QString found =
                next == TValueType::Ident ? QStringLiteral("слово %1").arg(Quoted(ReadIdent())) : ValueTypeName(next);
            Error(offset, QStringLiteral("свойство %1 принимает %2, а стоит %3")
                              .arg(Quoted(name.toByteArray()),
                                   text ? QStringLiteral("строку в кавычках") : QStringLiteral("целое число"), found));
        }
        QVariant value;
        // Chosen by the kind stored in the stream, not by the property's type; the write below
        // does the remaining conversion.
        switch (NextValue()) {
        case TValueType::Int8:
        case TValueType::Int16:
        case TValueType::Int32: value = ReadInteger(); break;
        case TValueType::String:
        case TValueType::LString:
            // A byte array takes the bytes as they are stored, while any other type gets text
            // decoded from Windows-1251.
            if (property.metaType() == QMetaType::fromType<QByteArray>())
                value = ReadString();
            else
                value = ReadText();
            break;
        case TValueType::True:
        case TValueType::False: value = ReadBoolean(); break;
        case TValueType::Ident: {
            const QByteArray ident = ReadIdent();
            if (property.isEnumType()) {
                bool ok = false;
                // For flags keysToValue takes several keys joined with a bar, keyToValue a single
                // one. Ok is what tells failure, since -1 could also be a real value of the
                // enumeration.
                const QMetaEnum enumerator = property.enumerator();
                const int number = enumerator.isFlag() ? enumerator.keysToValue(ident.constData(), &ok)
                                                       : enumerator.keyToValue(ident.constData(), &ok);
                if (!ok)
                    Error(
                        offset,
                        QStringLiteral("%1 — не значение свойства %2").arg(Quoted(ident), Quoted(name.toByteArray())));
                value = number;
            } else {
                // Reached only by types other than boolean, int, string and byte array, which have
                // refused a word above; whether the text suits the property is left to the write.
                value = FromWindows1251(ident);
            }
            break;
        }
        case TValueType::Nil:
            ReadValue();
            // Nil sets the property to a default-made value of its type, such as an empty string,
            // and does not leave the old one in place.
            value = QVariant(property.metaType());
            break;
        default:
            Error(offset, QStringLiteral("свойство %1 не принимает такое значение: %2")
                              .arg(Quoted(name.toByteArray()), ValueTypeName(NextValue())));
        }
        if (!property.write(component, value))
            Error(offset, QStringLiteral("свойство %1 класса %2 не принимает это значение")
                              .arg(Quoted(name.toByteArray()), StoredClassName(component)));
        return true;
    }
    return false;
}

// An object's DefineProperties calls this for each property it defines, and only the one named in
// FPropertyName has its data read. An empty name matches nothing, and once one has been handled a
// second definition of the same name is ignored.
void TReader::DefineProperty(QByteArrayView name, const TReaderProc& readData, const TWriterProc&, bool)
{
    if (FPropertyHandled || FPropertyName.isEmpty() || !SameName(name, FPropertyName))
        return;
    FPropertyHandled = true;
    // The flag is already set, so a property defined without a reader is reported as unreadable
    // and not as missing.
    if (!readData)
        Error(FPosition, QStringLiteral("свойство %1 не читается").arg(Quoted(name.toByteArray())));
    readData(*this);
}

// Nothing is bound here, as the named component may come later in the stream. Nil is queued under
// an empty name, which FixupReferences turns into a call with no component. Whatever Bind captures
// must live until then.
void TReader::ReadComponentReference(std::function<void(QObject*)> bind)
{
    if (NextValue() == TValueType::Nil) {
        ReadValue();
        FFixups.push_back({QByteArray(), std::move(bind)});
        return;
    }
    FFixups.push_back({ReadIdent(), std::move(bind)});
}

// A plain name means the root itself or a component of it. A dotted name is split at its first
// dot: for Form2.Button1, Form2 is sought under the application and Button1 inside what is found.
QObject* TReader::ResolveReference(const QByteArray& name) const
{
    QObject* root = Root();
    const QString text = FromWindows1251(name);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        if (root != nullptr && root->objectName().compare(text, Qt::CaseInsensitive) == 0)
            return root;
        return FindComponent(root, text);
    }
    QObject* form = FindComponent(QCoreApplication::instance(), QStringView(text).left(dot));
    // The root need not belong to the application, so its own name is tried second; a form found
    // under the application comes first.
    if (form == nullptr && root != nullptr
        && root->objectName().compare(QStringView(text).left(dot), Qt::CaseInsensitive) == 0)
        form = root;
    return FindComponent(form, QStringView(text).mid(dot + 1));
}

void TReader::FixupReferences()
{
    // The list is taken out before the loop, so a Bind that queues another reference does not
    // disturb the one being walked; the new one waits for the next call.
    std::vector<TFixup> fixups = std::exchange(FFixups, {});
    for (const TFixup& fixup : fixups) {
        if (fixup.Name.isEmpty()) {
            fixup.Bind(nullptr);
        } else if (QObject* component = ResolveReference(fixup.Name)) {
            fixup.Bind(component);
        } else {
            // Bind is not called for such a name, so the property keeps what it had, and no fault
            // is raised.
            FUnresolved.append(fixup.Name);
        }
    }
}

void TReader::ReadSignature()
{
    // The length is checked first, because sliced must not be asked for more bytes than there are.
    if (Size() - FPosition < FormSignature.size()
        || QByteArrayView(FData).sliced(FPosition, FormSignature.size()) != FormSignature)
        Error(FPosition, QStringLiteral("это не поток компонентов: он не начинается с TPF0"));
    FPosition += FormSignature.size();
}

void TReader::ReadRootComponent(QObject* root)
{
    Q_ASSERT(root != nullptr);
    FRoot = root;
    FDeclaredNames.clear();
    FComponents = 0;
    FRefusal.reset();
    ReadSignature();
    FIndex.emplace(root);
    // Drops the name index on every way out, exceptions included, so it does not outlive the
    // reading it was built for.
    struct TIndexEnd {
        std::optional<TComponentIndex>& Index;
        ~TIndexEnd() { Index.reset(); }
    } indexEnd{FIndex};

    std::vector<TLoadingState> read;
    // Undone from last to first: had a component been entered twice, with false and then true
    // recorded, it would end with the false it began with. Components deleted meanwhile are
    // skipped through their QPointer.
    auto restoreLoading = [&read] {
        for (auto it = read.rbegin(); it != read.rend(); ++it)
            if (it->Component)
                SetLoading(it->Component, it->WasLoading);
    };
    try {
        ReadComponentInto(nullptr, root, read);
        if (!AtEnd())
            Error(FPosition, QStringLiteral("после конца корневого объекта ещё есть данные"));
        // References are bound while the components still count as loading, and only once the
        // stream is known to end with the root.
        FixupReferences();
    } catch (...) {
        // After a fault no Loaded runs, and the components read so far stay in the form; only
        // their loading state is put back.
        restoreLoading();
        throw;
    }
    restoreLoading();
    // Runs after every loading flag is restored, in stream order, so an owner's Loaded comes
    // before those of its children.
    for (const TLoadingState& state : read)
        if (auto* streamed = dynamic_cast<IStreamedComponent*>(state.Component.data()))
            streamed->Loaded();
}

// Handles the root (no Parent, Existing given) and every child (Parent given, component found or
// made here). The layout is class name, object name, properties up to a Null, then children up to
// a second Null.
void TReader::ReadComponentInto(QObject* parent, QObject* existing, std::vector<TLoadingState>& read)
{
    TReaderNesting nesting(*this);
    const qint64 offset = FPosition;
    const QByteArray className = ReadName();
    if (className.isEmpty())
        Error(offset, QStringLiteral("у объекта должно быть имя класса"));
    const QByteArray name = ReadName();
    if (++FComponents > MaxComponents)
        Refuse(offset, QStringLiteral("в потоке больше %1 объектов").arg(MaxComponents));
    // The root is the form itself; the paths of its objects start below it.
    std::optional<TPathGuard> guard;
    std::size_t place = FPlaces.size();
    if (parent != nullptr) {
        // An object without a name appears in paths by its class in brackets, as in (TPanel).
        guard.emplace(FPath, name.isEmpty() ? QLatin1Char('(') + FromWindows1251(className) + QLatin1Char(')')
                                            : FromWindows1251(name));
        FPlaces.push_back({PlacePath(), offset, offset});
    }

    QObject* component = existing;
    try {
        DeclareName(name, offset);
        if (component == nullptr) {
            component = FindOrCreate(parent, className, name, offset);
        } else {
            const bool accepted = FClasses != nullptr ? FClasses->Accepts(className, component)
                                                      : SameName(ClassNameOf(component).toUtf8(), className);
            if (!accepted)
                Error(offset, QStringLiteral("в потоке %1 на месте %2, а это %3")
                                  .arg(FromWindows1251(className), Quoted(component->objectName().toUtf8()),
                                       StoredClassName(component)));
            // The stream names the root only if the form has no name yet.
            if (component->objectName().isEmpty())
                component->setObjectName(FromWindows1251(name));
        }
    } catch (const EReadError& fault) {
        // A fault in the root ends the reading even when it keeps going, as there would be nothing
        // to read the rest onto.
        if (!FKeepGoing || FRefusal || parent == nullptr)
            throw;
        // The object is passed over whole, its children with it.
        FFaults.push_back(fault);
        // Finding or making the component reads nothing from the stream, so the position is still
        // at the first property, where the skipping must start.
        SkipObjectRest();
        if (place < FPlaces.size()) {
            FPlaces[place].Refused = true;
            FPlaces[place].End = FPosition;
        }
        return;
    }
    // The old state is recorded before the flag is set, so a fault in any later property still
    // finds it in the list and restores it.
    read.push_back({component, IsLoading(component)});
    SetLoading(component, true);
    if (FObjectMade)
        FObjectMade(++FMade);

    const QString classText = FromWindows1251(className);
    auto* streamed = dynamic_cast<IStreamedComponent*>(component);
    while (!EndOfList())
        ReadPropertyOf(streamed, component, classText);
    ReadListEnd();
    // A child that has to be made gets this component as its parent; one the form already has
    // keeps its own.
    while (!EndOfList())
        ReadComponentInto(component, nullptr, read);
    ReadListEnd();
    if (parent != nullptr)
        FPlaces[place].End = FPosition;
}

// Must be entered just after an object's two names. It follows the same two lists as reading does,
// but declares no names, so a later object may still use the name of a child passed over here.
void TReader::SkipObjectRest()
{
    while (!EndOfList()) {
        ReadPropName();
        SkipValue();
    }
    ReadListEnd();
    while (!EndOfList()) {
        // The outermost object is already counted by its reader's nesting guard; each child passed
        // over takes one of its own.
        TReaderNesting nesting(*this);
        const qint64 offset = FPosition;
        ReadName();
        ReadName();
        // Objects passed over count too: they cost the reading as much.
        if (++FComponents > MaxComponents)
            Refuse(offset, QStringLiteral("в потоке больше %1 объектов").arg(MaxComponents));
        SkipObjectRest();
    }
    ReadListEnd();
}

void TReader::DeclareName(const QByteArray& name, qint64 offset)
{
    // A component the form made before reading (the help dialog's document
    // set) is filled by the first object of its name; a second one would
    // overwrite it, as a control copied with its name would its original.
    if (name.isEmpty())
        return;
    // Decoded before folding, so that Cyrillic letters are folded as well: Button1 and BUTTON1 are
    // one name, and so are Кнопка and КНОПКА.
    const QString folded = FromWindows1251(name).toCaseFolded();
    if (FDeclaredNames.contains(folded))
        Error(offset, QStringLiteral("второй объект с именем %1").arg(Quoted(name)));
    FDeclaredNames.insert(folded);
}

QObject* TReader::FindOrCreate(QObject* parent, const QByteArray& className, const QByteArray& name, qint64 offset)
{
    const QString text = FromWindows1251(name);
    // The search starts at the root and not at Parent, so a component the form placed elsewhere is
    // filled where it stands and is not made anew.
    if (QObject* found = FindComponent(Root(), text)) {
        const bool accepted = FClasses != nullptr ? FClasses->Accepts(className, found)
                                                  : SameName(ClassNameOf(found).toUtf8(), className);
        if (!accepted)
            Error(offset, QStringLiteral("в потоке %1 на месте %2, а это %3")
                              .arg(FromWindows1251(className), Quoted(name), StoredClassName(found)));
        return found;
    }
    const auto* factory = FClasses != nullptr ? FClasses->FindFactory(className) : nullptr;
    if (factory == nullptr)
        Error(offset, QStringLiteral("класса %1 нет").arg(Quoted(className)));
    QObject* made = (*factory)(parent);
    // A component with another parent would not belong to the form's tree, so it is deleted as the
    // fault is raised; the pointer may also hold none.
    if (made == nullptr || made->parent() != parent) {
        std::unique_ptr<QObject> stray(made);
        Error(offset, QStringLiteral("класс %1 не создал компонент внутри %2")
                          .arg(FromWindows1251(className), StoredClassName(parent)));
    }
    // Named before it joins the index, which finds components by name.
    made->setObjectName(text);
    if (FIndex)
        FIndex->Add(made);
    return made;
}

}  // namespace platform
