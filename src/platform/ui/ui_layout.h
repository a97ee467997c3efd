#pragma once
// Where every visible widget of a scene sits on a screen of a given size, in drawing order
// (canvases by order, then parents before children). Rectangles in UiRect's 1280x720 reference
// frame are scaled uniformly to the screen and anchored to its edges or their parent's.
#include <cstddef>
#include <vector>

namespace qr {

class Component;
class Label;
class ModalLayer;
class Scene;
class SceneObject;

inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size in pixels
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    float centreX() const { return x + w * 0.5f; }
    float centreY() const { return y + h * 0.5f; }
    // Grown about its centre to at least side x side (a control a finger can hit).
    ScreenRect grownTo(float side) const {
        ScreenRect r = *this;
        if (r.w < side) r.x -= (side - r.w) * 0.5f, r.w = side;
        if (r.h < side) r.y -= (side - r.h) * 0.5f, r.h = side;
        return r;
    }
};

enum class UiKind { Panel, Label, Button, Toggle, Slider, Image, TextInput, Model };

struct UiElement {
    UiKind kind;
    SceneObject* object = nullptr;
    Component* widget = nullptr;     // the Button, Toggle, Slider, Image, TextInput, Label, or the BikeLook of a
                                     // quad bike shown in 3D inside the rectangle
    const Label* caption = nullptr;  // text drawn on it (a label on the same object)
    ScreenRect rect;
    unsigned colour = 0;  // 0xRRGGBBAA from its UiRect; 0 for the default look
    float fontScale = 1.0f;
    bool fullScreen = false;  // covers its whole parent (overlays)
    bool root = false;        // a top-level screen
    bool scrim = false;       // the whole screen behind a modal layer: takes every press that misses it
    // Whether it is drawn with a background of its own; only such panels cover what is below.
    bool hasBackground() const {
        if (scrim) return colour != 0;
        return kind == UiKind::Panel && (colour != 0 || (!root && !fullScreen));
    }
    // Takes pointer presses: controls, and panels that draw a background. Text and pictures let
    // presses through to what they sit on (a star's picture on its button).
    bool blocksPointer() const {
        if (scrim) return true;
        if (kind == UiKind::Panel) return hasBackground();
        return kind != UiKind::Label && kind != UiKind::Model && kind != UiKind::Image;
    }
};

// A modal layer that is up: elements [begin, end) are its scrim, then the dialog and its contents.
struct ModalSpan {
    const ModalLayer* layer = nullptr;
    std::size_t begin = 0, end = 0;
};

struct UiFrame {
    float width = 0, height = 0;
    float scale = 1;  // pixels per reference unit
    std::vector<UiElement> elements;
    // The modal layers that are up, bottom to top; each is drawn above the rest of its canvas.
    std::vector<ModalSpan> modals;
    // The top-most element under a point that takes presses, or null.
    const UiElement* hit(float x, float y) const;
    const UiElement* find(const Component* widget) const;
    const ModalSpan* topModal() const { return modals.empty() ? nullptr : &modals.back(); }
    // Whether input may reach the element: it belongs to the top modal layer, or none is up.
    bool inTopLayer(const UiElement& e) const;
};

// minTouchPixels: buttons and other controls are grown (about their centre) to at least this
// size so a finger can hit them on small, dense screens.
UiFrame layoutUi(const Scene& scene, float width, float height, float minTouchPixels = 0);
// The same into an existing frame, reusing its lists: what a window does every frame.
void layoutUi(UiFrame& into, const Scene& scene, float width, float height, float minTouchPixels = 0);

}  // namespace qr
