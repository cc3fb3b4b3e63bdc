#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>

#include <functional>
#include <vector>

namespace platform {

class TReader;

// What a form stream's class names stand for when a stream is read onto
// QObjects: how to make a component of a class that the form did not make
// itself, and properties whose stored name is not a Qt property of the class.
class TFormClassRegistry {
public:
    // Makes a component whose Qt parent is Parent.
    using TFactory = std::function<QObject*(QObject* parent)>;
    // Reads one value from the reader and applies it to the component.
    using TPropertySetter = std::function<void(QObject* component, TReader& reader)>;

    // ClassName in a stream means MetaObject's class; Factory may be empty when
    // the forms make such components themselves.
    void RegisterClass(QByteArray className, const QMetaObject& metaObject, TFactory factory = {});
    // The stored property Name of every component of MetaObject's class or a
    // class derived from it.
    void RegisterProperty(const QMetaObject& metaObject, QByteArray name, TPropertySetter setter);

    // The factory for ClassName (matched without regard to case), or none.
    const TFactory* FindFactory(QByteArrayView className) const;
    // Whether Component may be read as an object of the stored ClassName: its
    // own class name or a class registered under that name.
    bool Accepts(QByteArrayView className, const QObject* component) const;
    const TPropertySetter* FindProperty(const QObject* component, QByteArrayView name) const;
    // The name a stream gives Component's class: the name registered for its
    // class or nearest base class, else its own class name.
    QString StoredName(const QObject* component) const;

private:
    struct TClass {
        QByteArray Name;
        const QMetaObject* MetaObject;
        TFactory Factory;
    };
    struct TProperty {
        const QMetaObject* MetaObject;
        QByteArray Name;
        TPropertySetter Setter;
    };

    const TClass* Find(QByteArrayView className) const;

    std::vector<TClass> FClasses;
    std::vector<TProperty> FProperties;
};

}  // namespace platform
