#include "scenes/tracks/track_layout.h"

namespace qr {

const std::array<TrackLayout, 8>& trackLayouts() {
    static const std::array<TrackLayout, 8> kLayouts{{
        {"Harbour Blocks", TrackFamily::Modern,
         {{0, 0}, {420, 0}, {420, 260}, {220, 260}, {220, 150}, {0, 150}}, 36, 16},
        {"Market Quarter", TrackFamily::Modern,
         {{0, 0}, {480, 0}, {480, 320}, {300, 320}, {300, 130}, {0, 130}}, 38, 16},
        {"Tower Ring", TrackFamily::Modern,
         {{0, 0}, {360, 0}, {460, 100}, {460, 260}, {320, 360}, {0, 360}, {-90, 200}}, 40, 16},
        {"Canal Streets", TrackFamily::Modern,
         {{0, 0}, {260, 0}, {260, -130}, {470, -130}, {470, 190}, {110, 190}, {110, 100}, {-40, 100}}, 34, 16},
        {"Meadow Run", TrackFamily::Green,
         {{0, 0}, {150, -20}, {300, 0}, {420, 80}, {440, 220}, {340, 300}, {190, 280}, {60, 330}, {-80, 290},
          {-140, 160}, {-100, 40}},
         0, 14},
        {"Hill Farm", TrackFamily::Green,
         {{0, 0}, {160, 0}, {310, 30}, {400, 150}, {360, 290}, {230, 320}, {150, 230}, {40, 250}, {-70, 320},
          {-180, 250}, {-190, 100}, {-110, 20}},
         0, 14},
        {"River Bend", TrackFamily::Green,
         {{0, 0}, {170, 10}, {320, -40}, {450, 20}, {480, 170}, {380, 260}, {250, 200}, {130, 260}, {20, 360},
          {-120, 300}, {-150, 150}, {-100, 40}},
         0, 14},
        {"Orchard Lanes", TrackFamily::Green,
         {{0, 0}, {140, -30}, {280, -10}, {380, 90}, {330, 200}, {400, 310}, {300, 400}, {150, 350}, {20, 400},
          {-120, 330}, {-110, 190}, {-170, 90}, {-100, 10}},
         0, 14},
    }};
    return kLayouts;
}

const TrackLayout& trackLayout(TrackFamily family, int index) {
    int base = family == TrackFamily::Modern ? 0 : 4;
    if (index < 0) index = 0;
    if (index > 3) index = 3;
    return trackLayouts()[static_cast<size_t>(base + index)];
}

const TrackStyle& trackStyle(TrackFamily family) {
    static const TrackStyle kModern{2.5f, 2.0f, 1.0f,
                                    {0.32f, 0.32f, 0.34f}, {0.12f, 0.12f, 0.13f}, {0.85f, 0.1f, 0.1f},
                                    {0.7f, 0.7f, 0.68f},   {0.55f, 0.6f, 0.68f},  {0.3f, 0.33f, 0.38f},
                                    34};
    static const TrackStyle kGreen{1.3f, 1.5f, 0.8f,
                                   {0.25f, 0.5f, 0.2f}, {0.36f, 0.33f, 0.3f}, {0.9f, 0.9f, 0.88f},
                                   {0.5f, 0.34f, 0.2f}, {0.35f, 0.23f, 0.12f}, {0.15f, 0.42f, 0.15f},
                                   22};
    return family == TrackFamily::Modern ? kModern : kGreen;
}

}  // namespace qr
