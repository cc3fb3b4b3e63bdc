#pragma once

namespace platform {

// Gives the heap that was freed back to the system, where the allocator
// would otherwise keep it for the life of the process: after a large input
// was read and refused, what it cost need not stay resident. Nothing where
// the allocator offers no such call.
void ReturnFreedMemory();

}  // namespace platform
