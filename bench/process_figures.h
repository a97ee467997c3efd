#pragma once
// Figures a benchmark reads of its own process: processor time over all threads and the kernel's
// memory fields.
#include <sys/resource.h>

#include <fstream>
#include <string>

namespace qr::bench {

// CPU seconds of every thread of this process (the software rasteriser's threads included).
inline double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Kilobytes of a field of /proc/self/status, e.g. "VmHWM" (peak resident set); -1 if absent.
inline long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == std::string(field) + ":") {
            in >> value;
            return value;
        }
        in.ignore(1 << 12, '\n');
    }
    return -1;
}

}  // namespace qr::bench
