/*
 * Reads the bound framebuffer into a tightly packed RGBA picture, encodes such a picture as PNG in
 * memory, and measures how many coarse colours it holds. The encoder never touches the disk: the
 * finished bytes go to writeWholeFile in one piece, which also takes the caller's stop check.
 */
#include "platform/render/screenshot.h"

#include <stb_image_write.h>
#include "platform/core/whole_file.h"
#include "platform/render/gl_api.h"

#include <cstring>
#include <unordered_set>

namespace qr {

Picture readFramebuffer(int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows are packed without padding, so row y starts exactly at y * width * 4, as the flip below
    // assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    // GL's rows start at the bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Half the rows are enough: with a height of 5, rows 0 and 4 and rows 1 and 3 swap, and row 2
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = p.rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = p.rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // The framebuffer's alpha is whatever drawing left there; 255 keeps the saved picture opaque.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

bool writePng(const Picture& p, const std::string& path, std::string& error, const std::function<bool()>& stopped) {
    if (p.width <= 0 || p.height <= 0) {
        error = "the picture is empty";
        return false;
    }
    std::string png;
    // The encoder may deliver its output in several pieces, so each one is appended.
    auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
        error = "could not make the PNG of the picture";
        return false;
    }
    std::string why;
    if (!writeWholeFile(path, png, why, stopped)) {
        error = "could not write " + path + " (" + why + "); no picture written";
        return false;
    }
    return true;
}

int distinctColours(const Picture& p) {
    // Alpha is ignored and each channel keeps its top 4 bits, so 0x10 and 0x1F count as one.
    std::unordered_set<uint32_t> seen;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        seen.insert(static_cast<uint32_t>(p.rgba[i] >> 4) << 8 | static_cast<uint32_t>(p.rgba[i + 1] >> 4) << 4 |
                    static_cast<uint32_t>(p.rgba[i + 2] >> 4));
    return static_cast<int>(seen.size());
}

}  // namespace qr
