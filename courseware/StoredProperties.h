#pragma once
// A class's stored properties as one table: the reader, the writer and the
// course check all walk it, so a property's name and value kind are written
// down once.

#include "forms/FormStream.h"
#include "forms/FormWriter.h"

#include <span>

namespace courseware {

// One property a class keeps in a form stream: its name, how a reader reads
// its value into an object (raising the reader's error for a value of the
// wrong kind), whether an object stores it, and how a writer writes it.
template <typename T>
struct TStoredProperty {
    const char* Name;
    void (*Read)(T& object, platform::TReader& reader);
    bool (*Stored)(const T& object);
    void (*Write)(const T& object, platform::TWriter& writer);
};

// The property of Table called Name (matched without regard to case), or none.
template <typename T>
const TStoredProperty<T>* FindStored(std::span<const TStoredProperty<T>> table, QByteArrayView name)
{
    const platform::TPropertyName is(name);
    for (const TStoredProperty<T>& property : table)
        if (is(property.Name))
            return &property;
    return nullptr;
}

// Reads the value of the property Name into Object; false, having read
// nothing, when Table has no such property.
template <typename T>
bool ReadStored(std::span<const TStoredProperty<T>> table, QByteArrayView name, T& object, platform::TReader& reader)
{
    const TStoredProperty<T>* property = FindStored(table, name);
    if (property == nullptr)
        return false;
    property->Read(object, reader);
    return true;
}

// Writes every property Object stores, in the table's order.
template <typename T>
void WriteStored(std::span<const TStoredProperty<T>> table, const T& object, platform::TWriter& writer)
{
    for (const TStoredProperty<T>& property : table) {
        if (property.Stored(object)) {
            writer.WritePropName(property.Name);
            property.Write(object, writer);
        }
    }
}

}  // namespace courseware
