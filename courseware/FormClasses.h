#pragma once

namespace platform {
class TFormClassRegistry;
}  // namespace platform

namespace courseware {

// Lets a form stream make the library's components by their class names
// (TDocs, TDesignPoint), so a host need not create them in code. Calling it
// again on the same registry adds nothing.
void RegisterClasses(platform::TFormClassRegistry& classes);

}  // namespace courseware
