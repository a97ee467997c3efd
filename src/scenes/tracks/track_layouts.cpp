/*
 * Keeps the track shapes and the two families' looks as constant tables, built on first use and
 * handed out by reference. The order of the layout table is a rule: the Modern layouts fill the
 * first four places and the Green ones the last four, since a family and an index become a
 * position in it. Points and widths shape the centre line, while the styles decide colours and how
 * far barriers and scenery stand from it.
 */
#include "scenes/tracks/track_layout.h"

namespace qr {

// The last point joins the first, so the first is not repeated. Modern edges need room for the
// rounding at both ends: a right angle in Harbour Blocks takes 66 m from each edge, leaving 36 m
// of its shortest, 168 m long.
const std::array<TrackLayout, 8>& trackLayouts() {
    // clang-format off
    static const std::array<TrackLayout, 8> kLayouts{{
        {"Harbour Blocks", TrackFamily::Modern,
         {{0, 0}, {528, 0}, {528, 360}, {288, 360}, {288, 192}, {0, 192}}, 66, 16},
        {"Market Quarter", TrackFamily::Modern,
         {{0, 0}, {552, 0}, {552, 368}, {345, 368}, {345, 150}, {0, 150}}, 63, 16},
        {"Tower Ring", TrackFamily::Modern,
         {{0, 0}, {396, 0}, {506, 110}, {506, 286}, {352, 396}, {0, 396}, {-99, 220}}, 66, 16},
        {"Canal Streets", TrackFamily::Modern,
         {{-60, 0}, {260, 0}, {260, -150}, {500, -150}, {500, 220}, {130, 220}, {130, 110}, {-60, 110}}, 50, 16},
        {"Meadow Run", TrackFamily::Green,
         {{0, 0}, {160, -21}, {321, 0}, {449, 86}, {471, 235}, {364, 321}, {203, 300}, {64, 353}, {-86, 310},
          {-150, 171}, {-107, 43}},
         0, 14},
        {"Hill Farm", TrackFamily::Green,
         {{0, 0}, {160, 0}, {310, 30}, {400, 150}, {370, 290}, {250, 340}, {140, 280}, {30, 290}, {-80, 340},
          {-190, 260}, {-200, 110}, {-120, 20}},
         0, 14},
        {"River Bend", TrackFamily::Green,
         {{0, 0}, {170, 10}, {320, -40}, {450, 20}, {500, 170}, {420, 270}, {290, 250}, {180, 240}, {70, 300}, {-20, 350},
          {-120, 310}, {-160, 160}, {-100, 40}},
         0, 14},
        {"Orchard Lanes", TrackFamily::Green,
         {{0, 0}, {140, -30}, {280, -10}, {380, 80}, {370, 190}, {410, 290}, {380, 390}, {290, 430}, {170, 370}, {20, 410},
          {-130, 340}, {-140, 200}, {-170, 90}, {-100, 10}},
         0, 14},
    }};
    // clang-format on
    return kLayouts;
}

// Indices outside the range are clamped, not refused: Green with 6 gives place 4 + 3 = 7, the last
// layout.
const TrackLayout& trackLayout(TrackFamily family, int index) {
    int base = family == TrackFamily::Modern ? 0 : 4;
    if (index < 0) index = 0;
    if (index > 3) index = 3;
    return trackLayouts()[static_cast<size_t>(base + index)];
}

const TrackStyle& trackStyle(TrackFamily family) {
    // Kerb width and barrier thickness also set the barriers' position: on a 16 m road their
    // centre line runs 8 + 1 + 1 = 10 m out.
    static const TrackStyle kModern{2.5f,
                                    2.0f,
                                    1.0f,
                                    {0.32f, 0.32f, 0.34f},
                                    {0.12f, 0.12f, 0.13f},
                                    {0.85f, 0.1f, 0.1f},
                                    {0.7f, 0.7f, 0.68f},
                                    {0.55f, 0.6f, 0.68f},
                                    {0.3f, 0.33f, 0.38f},
                                    34};
    static const TrackStyle kGreen{1.3f,
                                   1.5f,
                                   0.8f,
                                   {0.25f, 0.5f, 0.2f},
                                   {0.36f, 0.33f, 0.3f},
                                   {0.9f, 0.9f, 0.88f},
                                   {0.5f, 0.34f, 0.2f},
                                   {0.35f, 0.23f, 0.12f},
                                   {0.15f, 0.42f, 0.15f},
                                   22};
    return family == TrackFamily::Modern ? kModern : kGreen;
}

}  // namespace qr
