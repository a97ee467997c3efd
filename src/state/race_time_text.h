#pragma once
// How a race time reads on the results and beside a ghost.
#include <string>

namespace qr {

// Minutes, seconds and hundredths, each at least two digits: 75.4 s is "01:15:40". Times are never
// negative; anything odd shows as zero or, for absurdly long times, as the longest it can show.
std::string raceTimeText(float seconds);

}  // namespace qr
