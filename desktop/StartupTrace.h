#pragma once
// The start-up trace: with PALTSEKHOD_STARTUP_TRACE set, each start-up step
// prints one line to stderr: wall time and the process's CPU time, both in ms,
// then its resident and peak resident memory in kB. The wall time counts from
// the variable's value when it is a CLOCK_MONOTONIC time in seconds within the
// last minute (bench/startup gives the moment it started the process),
// otherwise from the first step. Without the variable a step costs one cached test.
// Header-only, so that the sound thread can trace without the desktop library.

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace desktop {

namespace trace_detail {

inline double Seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// VmRSS and VmHWM of this process, in kB; -1 where unreadable.
inline void Memory(long& resident, long& peak)
{
    resident = peak = -1;
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        long value = 0;
        if (std::sscanf(line, "VmRSS: %ld kB", &value) == 1)
            resident = value;
        else if (std::sscanf(line, "VmHWM: %ld kB", &value) == 1)
            peak = value;
    }
    std::fclose(status);
}

}  // namespace trace_detail

inline void TraceStartupStep(const char* step)
{
    static const char* const setting = std::getenv("PALTSEKHOD_STARTUP_TRACE");
    if (setting == nullptr)
        return;
    const double now = trace_detail::Seconds(CLOCK_MONOTONIC);
    static const double origin = [now] {
        char* end = nullptr;
        const double given = std::strtod(setting, &end);
        return end != setting && *end == '\0' && given <= now && now - given < 60 ? given : now;
    }();
    long resident = 0;
    long peak = 0;
    trace_detail::Memory(resident, peak);
    std::fprintf(stderr, "startup-trace %9.2f ms %9.2f ms-cpu %7ld kB %7ld kB-peak %s\n", (now - origin) * 1000.0,
                 trace_detail::Seconds(CLOCK_PROCESS_CPUTIME_ID) * 1000.0, resident, peak, step);
}

}  // namespace desktop
