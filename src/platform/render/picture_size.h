#pragma once
// The size of a picture the renderer makes for a window or a widget. Sizes come from the window
// system and the layout, so they are checked before anything is allocated for them.
#include <optional>

namespace qr {

struct PictureSize {
    int width = 0, height = 0;
    bool operator==(const PictureSize&) const = default;
};

// w x h rounded down to whole pixels, each side cut to its limit; nothing when a side is under one
// pixel, not a number, or its limit is.
std::optional<PictureSize> boundedPicture(float w, float h, int maxWidth, int maxHeight);

}  // namespace qr
