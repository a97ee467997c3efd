#include "app/game_icon.h"

#include <algorithm>
#include <cmath>

#include "platform/render/bike_look.h"
#include "platform/render/gl_api.h"
#include "platform/render/renderer.h"

namespace qr {

namespace {
// A fixed turn so that every build draws the same icon.
constexpr float kIconTurnSeconds = 0.75f;
constexpr float kBadge[3] = {0.94f, 0.59f, 0.16f};
// The badge is drawn up to this many pixels across (at least twice and at most eight times the
// icon's size) and averaged down, so that edges are smooth at every size.
constexpr int kDrawnSide = 1024;

// Small icons show the bike larger on its badge, so that it still reads as a bike at 16 pixels.
struct Framing {
    int upToSize;
    float zoom;
};
constexpr Framing kFramings[] = {{32, 1.3f}, {64, 1.15f}, {1 << 30, 1.0f}};

float zoomFor(int size) {
    for (const Framing& f : kFramings)
        if (size <= f.upToSize) return f.zoom;
    return 1.0f;
}

// Colour and depth to draw the large badge into, bound while it lives.
class IconTarget {
public:
    explicit IconTarget(int side) {
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, side, side);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, side, side);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    }
    ~IconTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, buffers_);
        glDeleteFramebuffers(1, &fbo_);
    }
    IconTarget(const IconTarget&) = delete;
    IconTarget& operator=(const IconTarget&) = delete;
    bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

private:
    GLuint fbo_ = 0;
    GLuint buffers_[2] = {0, 0};
};

// Everything outside the badge's circle becomes transparent.
void cutBadge(Picture& p) {
    const float r = 0.5f * static_cast<float>(std::min(p.width, p.height));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
            float dx = static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(p.width);
            float dy = static_cast<float>(y) + 0.5f - 0.5f * static_cast<float>(p.height);
            if (std::sqrt(dx * dx + dy * dy) > r) px[0] = px[1] = px[2] = px[3] = 0;
            else
                px[3] = 255;
        }
}

// Each block of factor x factor pixels becomes one, its colour weighted by how opaque each is.
Picture averageDown(const Picture& big, int factor) {
    Picture small;
    small.width = big.width / factor;
    small.height = big.height / factor;
    small.rgba.resize(static_cast<size_t>(small.width) * small.height * 4);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int by = 0; by < factor; ++by)
                for (int bx = 0; bx < factor; ++bx) {
                    const size_t at = (static_cast<size_t>(y * factor + by) * big.width + x * factor + bx) * 4;
                    const double a = big.rgba[at + 3];
                    for (int c = 0; c < 3; ++c) sum[c] += big.rgba[at + c] * a;
                    sum[3] += a;
                }
            uint8_t* out = &small.rgba[(static_cast<size_t>(y) * small.width + x) * 4];
            for (int c = 0; c < 3; ++c) out[c] = sum[3] > 0 ? static_cast<uint8_t>(std::lround(sum[c] / sum[3])) : 0;
            out[3] = static_cast<uint8_t>(std::lround(sum[3] / (factor * factor)));
        }
    return small;
}
}  // namespace

std::optional<Picture> drawGameIcon(Renderer& renderer, const BikeLook& bike, int size, std::string& error) {
    const int factor = std::clamp(kDrawnSide / size, 2, 8);
    const int side = size * factor;
    // The zoomed view is larger than the target and centred on it; what falls outside is cut.
    const int view = static_cast<int>(std::lround(static_cast<float>(side) * zoomFor(size)));
    IconTarget target(side);
    if (!target.complete()) {
        error = "an icon of " + std::to_string(side) + " pixels cannot be drawn offscreen";
        return std::nullopt;
    }
    glViewport(0, 0, side, side);
    glEnable(GL_DEPTH_TEST);
    glClearColor(kBadge[0], kBadge[1], kBadge[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport((side - view) / 2, (side - view) / 2, view, view);
    renderer.drawBikeModel(bike, view, view, kIconTurnSeconds);
    Picture big = readFramebuffer(side, side);
    cutBadge(big);
    return averageDown(big, factor);
}

}  // namespace qr
