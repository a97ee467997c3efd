#pragma once
// Reading the drawn picture back and saving it as PNG.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qr {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
};

// The bound framebuffer's colour, width x height from the origin.
Picture readFramebuffer(int width, int height);
// false (with a reason in `error`) when the file could not be written, or `stopped` said so before
// it was in place; a file is never left half-written.
bool writePng(const Picture& p, const std::string& path, std::string& error, const std::function<bool()>& stopped = {});

// How many distinct colours (quantised to 4 bits a channel) the picture holds; a blank or
// one-colour picture has 1.
int distinctColours(const Picture& p);

}  // namespace qr
