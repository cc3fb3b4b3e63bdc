#pragma once

#include "courseware/Docs.h"
#include "courseware/Macro.h"
#include "courseware/StoredProperties.h"
#include "forms/FormStream.h"
#include "platform/Collection.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace courseware {

// The stored image of one document inside a form stream. It lives only for
// one read or write of a document list.
class TDocCollectionItem : public platform::TCollectionItem, public platform::IStreamedProperties {
public:
    explicit TDocCollectionItem(platform::TCollection& collection);
    ~TDocCollectionItem() override;

    int Tag = 0;
    int Level = 0;
    QString Title;
    QByteArray RTF;
    bool Visible = true;
    int StateIndex = -1;
    int ImageIndex = -1;

    TFilerMacro& MacroNext() const { return *FMacroNext; }
    TFilerMacro& MacroBack() const { return *FMacroBack; }
    TFilerMacro& MacroDemo() const { return *FMacroDemo; }
    TFilerMacro& MacroPrev() const { return *FMacroPrev; }

    // From a document: everything, the level included.
    void Assign(const TPersistent* source) override;
    QString GetDisplayName() const override;
    QString GetNamePath() const override { return ClassName(); }
    platform::TOwnerRef GetOwner() const override { return {}; }

    void WriteProperties(platform::TWriter& writer) const override;
    bool ReadProperty(QByteArrayView name, platform::TReader& reader) override;

protected:
    // Into a document, through its setters; not the level, which the
    // document's position already gave.
    void AssignTo(TPersistent* dest) const override;

private:
    std::unique_ptr<TFilerMacro> FMacroNext;
    std::unique_ptr<TFilerMacro> FMacroBack;
    std::unique_ptr<TFilerMacro> FMacroDemo;
    std::unique_ptr<TFilerMacro> FMacroPrev;
};

// What a stored document holds, as one table.
std::span<const TStoredProperty<TDocCollectionItem>> DocItemProperties();

class TDocCollection : public platform::TCollection {
public:
    TDocCollection();

    TDocCollectionItem* Add();
    TDocCollectionItem* Items(int index) const;
};

}  // namespace courseware
