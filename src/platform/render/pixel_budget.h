#pragma once
// How many drawing pixels a page's canvas gets for each of its CSS pixels: a phone's screen has
// three or more device pixels to each, and filling them all costs the frame rate.
namespace qr {

// At most this many drawing pixels along each CSS pixel, whatever the screen offers.
inline constexpr double kMostPixelsPerCssPixel = 2.0;

// The ratio for a canvas of cssWidth x cssHeight on a screen of deviceRatio device pixels per CSS
// pixel at a quality level: never above the device's nor kMostPixelsPerCssPixel, and the whole
// buffer within the level's pixel budget; never below a quarter, or the picture turns to blocks.
double drawingPixelRatio(double cssWidth, double cssHeight, double deviceRatio, int qualityLevel);

}  // namespace qr
