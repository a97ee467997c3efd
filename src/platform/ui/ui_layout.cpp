/*
 * Turns a scene's object tree into a flat list of rectangles whose order is also the drawing
 * order, then answers pointer and widget queries on that list. Each top-level object is walked
 * depth first, with parents handing their rectangle down to their children. Enabled modal layers
 * are set aside during the walk and appended once their top-level object is done, each behind a
 * screen-wide scrim and recorded as an index range. Later elements lie on top, so the queries
 * depend on the order in which the walk appends.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <array>

#include "platform/core/scene.h"
#include "platform/ui/modal_layer.h"
#include "platform/ui/model_view.h"
#include "platform/ui/widgets.h"

namespace qr {

namespace {

// Anchor point as a fraction of the parent's width and height.
constexpr std::array<std::array<float, 2>, 9> kAnchorFractions{
    {{0, 0}, {0.5f, 0}, {1, 0}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 1}, {0.5f, 1}, {1, 1}}};

bool canvasHidden(const SceneObject& o) {
    const Canvas* c = o.find<Canvas>();
    return c && !c->enabled();
}

// The screen behind a modal layer: darkened, or clear but still taking the presses.
constexpr unsigned kDimColour = 0x0000008C;

// A disabled layer counts as none, so its object is laid out in place like any other.
const ModalLayer* modalOf(const SceneObject& o) {
    const ModalLayer* m = o.find<ModalLayer>();
    return m && m->enabled() ? m : nullptr;
}

struct Builder {
    UiFrame& frame;
    float minTouch;
    struct Deferred {
        SceneObject* object;
        ScreenRect parent;
    };
    // Modal layers met in this canvas, laid out above the rest of it; both lists are the caller's,
    // kept between frames.
    std::vector<Deferred>& deferred;
    std::vector<Deferred>& batch;

    // On a 1920x1080 screen the scale is 1.5, so a 160x48 rectangle anchored top right at (-100,
    // 40) has its centre at (1920 - 150, 60) and becomes {1650, 24, 240, 72}.
    ScreenRect place(const UiRect& r, const ScreenRect& parent, bool& full) const {
        // Both sides must reach the reference size; the anchor and offset are then ignored. A
        // 1280x100 bar is still placed by its anchor.
        full = r.w >= kReferenceWidth && r.h >= kReferenceHeight;
        if (full) return parent;
        auto f = kAnchorFractions[static_cast<size_t>(r.anchor)];
        float cx = parent.x + parent.w * f[0] + r.x * frame.scale;
        float cy = parent.y + parent.h * f[1] + r.y * frame.scale;
        float w = r.w * frame.scale, h = r.h * frame.scale;
        return {cx - w * 0.5f, cy - h * 0.5f, w, h};
    }

    void grow(ScreenRect& r) const { r = r.grownTo(minTouch); }

    void emit(UiKind kind, SceneObject& o, Component* widget, const ScreenRect& rect, const UiRect& ui, bool full,
              bool root) {
        UiElement e{kind, &o, widget, o.find<Label>(), rect, ui.color, ui.fontScale, full, root};
        if (kind == UiKind::Label) e.caption = static_cast<const Label*>(widget);
        // Only the element's copy grows; children are still placed against the ungrown rectangle.
        if (kind != UiKind::Panel && kind != UiKind::Label && kind != UiKind::Image && kind != UiKind::Model)
            grow(e.rect);
        frame.elements.push_back(e);
    }

    void visit(SceneObject& o, const ScreenRect& parent, bool root, const SceneObject* layer = nullptr) {
        // Skips the whole subtree, not just this object.
        if (!o.activeSelf() || canvasHidden(o)) return;
        // `layer` is the object flushLayers is laying out now. Without this exception it would be
        // deferred again on every round and the loop there would never end.
        if (&o != layer && modalOf(o)) {
            deferred.push_back({&o, parent});
            return;
        }
        ScreenRect rect = parent;
        if (const UiRect* ui = o.find<UiRect>()) {
            bool full = false;
            rect = place(*ui, parent, full);
            // The first control found wins, and a label on the same object becomes its caption
            // instead of an element of its own.
            if (auto* b = o.find<Button>()) emit(UiKind::Button, o, b, rect, *ui, full, root);
            else if (auto* t = o.find<Toggle>())
                emit(UiKind::Toggle, o, t, rect, *ui, full, root);
            else if (auto* s = o.find<Slider>())
                emit(UiKind::Slider, o, s, rect, *ui, full, root);
            else if (auto* in = o.find<TextInput>())
                emit(UiKind::TextInput, o, in, rect, *ui, full, root);
            else {
                // Model, then picture, then text, so that the text ends up on top.
                if (auto* m = o.find<ModelView>()) emit(UiKind::Model, o, m, rect, *ui, full, root);
                auto* img = o.find<Image>();
                if (img) emit(UiKind::Image, o, img, rect, *ui, full, root);
                if (auto* l = o.find<Label>()) emit(UiKind::Label, o, l, rect, *ui, full, root);
                else if (!img && !o.find<ModelView>() && (!o.children().empty() || ui->color != 0))
                    emit(UiKind::Panel, o, nullptr, rect, *ui, full, root);
            }
            // Has to run before the children are visited, because it looks only at the last
            // element.
            if (&o == layer && !frame.elements.empty() && frame.elements.back().object == &o &&
                (frame.elements.back().kind == UiKind::Panel || frame.elements.back().kind == UiKind::Image))
                frame.elements.back().colour = modalOf(o)->panelColour;
        }
        // An object without a UiRect passes its parent's rectangle straight through.
        for (SceneObject* c : o.children()) visit(*c, rect, false);
    }

    // The modal layers of one canvas, the latest opened on top; a layer opened inside another
    // goes above it.
    void flushLayers() {
        // Layers found while a batch is laid out wait for the next round, so they land above that
        // whole batch.
        while (!deferred.empty()) {
            batch.clear();
            // The swap empties `deferred`, so visit can append to it while the loop below walks
            // `batch`.
            batch.swap(deferred);
            // Stable, and without the scratch buffer a library stable sort would ask for.
            for (size_t i = 1; i < batch.size(); ++i)
                for (size_t j = i;
                     j > 0 && modalOf(*batch[j].object)->openedAt() < modalOf(*batch[j - 1].object)->openedAt(); --j)
                    std::swap(batch[j], batch[j - 1]);
            for (const Deferred& d : batch) {
                const ModalLayer* m = modalOf(*d.object);
                // Taken before the scrim is pushed, so the span includes it: with 10 elements
                // already there and a dialog of 4, the span is [10, 15). Indices stay valid when
                // the vector reallocates.
                ModalSpan span{m, frame.elements.size(), 0};
                UiElement scrim{UiKind::Panel,
                                d.object,
                                nullptr,
                                nullptr,
                                {0, 0, frame.width, frame.height},
                                m->dim ? kDimColour : 0u,
                                1.0f,
                                true,
                                false};
                scrim.scrim = true;
                frame.elements.push_back(scrim);
                visit(*d.object, d.parent, false, d.object);
                span.end = frame.elements.size();
                frame.modals.push_back(span);
            }
        }
    }
};

}  // namespace

const UiElement* UiFrame::hit(float x, float y) const {
    // Backwards, because the last element drawn is the top-most.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->blocksPointer() && it->rect.contains(x, y)) return &*it;
    return nullptr;
}

bool UiFrame::inTopLayer(const UiElement& e) const {
    const ModalSpan* top = topModal();
    if (!top) return true;
    // The element must live in this frame's own list; a copy would give a meaningless index.
    const size_t i = static_cast<size_t>(&e - elements.data());
    return i >= top->begin && i < top->end;
}

// Panels carry a null widget, so a null argument is refused rather than matched to one of them.
const UiElement* UiFrame::find(const Component* widget) const {
    for (const UiElement& e : elements)
        if (widget && e.widget == widget) return &e;
    return nullptr;
}

void layoutUi(UiFrame& frame, const Scene& scene, float width, float height, float minTouchPixels) {
    // Pointers returned earlier by hit or find on this frame are no longer valid from here on.
    frame.elements.clear();
    frame.modals.clear();
    frame.width = width;
    frame.height = height;
    // The smaller ratio keeps the reference frame within the screen: 1024x768 gives min(0.8, 1.07)
    // = 0.8.
    frame.scale = std::min(width / kReferenceWidth, height / kReferenceHeight);
    // Top-level objects by canvas order, ties in scene order; the list is kept between frames so
    // that a frame's layout allocates nothing.
    struct Root {
        int order;
        // std::sort is not stable, so scene order has to be part of the key.
        size_t index;
        SceneObject* object;
    };
    static thread_local std::vector<Root> roots;
    roots.clear();
    for (const auto& o : scene.objects())
        if (!o->parent()) {
            const Canvas* c = o->find<Canvas>();
            // A top-level object without a canvas sorts as order 0.
            roots.push_back({c ? c->order : 0, roots.size(), o.get()});
        }
    std::sort(roots.begin(), roots.end(),
              [](const Root& a, const Root& b) { return a.order != b.order ? a.order < b.order : a.index < b.index; });
    static thread_local std::vector<Builder::Deferred> deferred, batch;
    deferred.clear();
    Builder b{frame, minTouchPixels, deferred, batch};
    for (const Root& r : roots) {
        b.visit(*r.object, ScreenRect{0, 0, width, height}, true);
        // Flushed after each top-level object, so its dialogs stay below canvases that come later.
        b.flushLayers();
    }
}

UiFrame layoutUi(const Scene& scene, float width, float height, float minTouchPixels) {
    UiFrame frame;
    layoutUi(frame, scene, width, height, minTouchPixels);
    return frame;
}

}  // namespace qr
