#pragma once

#include <cstddef>

namespace platform {

// Lets the main thread's stack grow to Bytes, where the system's limit is
// lower and the hard limit allows it. The toolkit paints a widget's children
// by recursing once per child that overlaps what is painted, so a stage of
// as many controls as a stream may make needs far more stack than the usual
// 8 MB. On Linux the main thread's stack grows on demand up to the current
// soft limit, so raising it at start is enough; where the stack is fixed when
// the program is linked (Windows, macOS), the build sets its size and this
// does nothing. Returns whether the stack may now grow to Bytes.
bool ReserveMainStack(std::size_t bytes);

}  // namespace platform
