/*
 * Splits a race time into minutes, seconds and hundredths, rounding each down.
 */
#include "state/race_time_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qr {

std::string raceTimeText(float seconds) {
    double t = std::isfinite(seconds) && seconds > 0 ? static_cast<double>(seconds) : 0.0;
    // Keeps the minutes within what the cast to long long can hold.
    t = std::min(t, 1e12);
    const long long minutes = static_cast<long long>(std::floor(t / 60.0));
    const int secs = static_cast<int>(std::floor(std::fmod(t, 60.0)));
    // Rounded down, so 59.999 shows as "00:59:99" and never carries into the seconds.
    const int hundredths = static_cast<int>(std::floor((t - std::floor(t)) * 100.0));
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d", minutes, secs, hundredths);
    return text;
}

}  // namespace qr
