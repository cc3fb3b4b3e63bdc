/*
 * Registers the library's two components with a form class registry, each with its meta-object and
 * a factory that creates it under the given parent.
 */
#include "courseware/FormClasses.h"

#include "courseware/DesignPoint.h"
#include "courseware/DocSet.h"
#include "forms/FormClasses.h"

namespace courseware {

namespace {

template <typename TComponent>
void RegisterOnce(platform::TFormClassRegistry& classes, const char* className)
{
    // A factory already registered under this name is kept.
    if (classes.FindFactory(className) != nullptr)
        return;
    classes.RegisterClass(className, TComponent::staticMetaObject,
                          [](QObject* parent) -> QObject* { return new TComponent(parent); });
}

}  // namespace

void RegisterClasses(platform::TFormClassRegistry& classes)
{
    RegisterOnce<TDocs>(classes, "TDocs");
    RegisterOnce<TDesignPoint>(classes, "TDesignPoint");
}

}  // namespace courseware
