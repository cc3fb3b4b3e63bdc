/*
 * Raises the process's soft stack limit to the wanted size and leaves the hard limit as it is;
 * outside Linux it changes nothing and reports success.
 */
#include "platform/MainStack.h"

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace platform {

bool ReserveMainStack(std::size_t bytes)
{
#if defined(__linux__)
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0)
        return false;
    const rlim_t wanted = static_cast<rlim_t>(bytes);
    // A limit that is already high enough stays untouched, so a call never lowers it.
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted)
        return true;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted)
        return false;
    limit.rlim_cur = wanted;
    return setrlimit(RLIMIT_STACK, &limit) == 0;
#else
    (void)bytes;
    return true;
#endif
}

}  // namespace platform
