#pragma once
// Names of the graphics quality levels 0 to 4, as the settings screen shows them.
#include <array>
#include <string_view>

namespace qr {

inline constexpr std::array<std::string_view, 5> kQualityNames{"Too Low", "Low", "Medium", "High", "Ultra"};

}  // namespace qr
