// The renderer given sizes a window system or a layout can report while a window is set up or
// resized, or from bad data: it keeps its pictures within the window and draws or skips cleanly.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/ui/widgets.h"
#include "player_view.h"

namespace qr {
namespace {

size_t linesStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
}

// The menu's bike on its stand: its laid-out widget and the rectangle that sizes it.
UiRect& bikePreview(GameView& view) {
    for (const UiElement& e : view.laidOut().elements)
        if (e.kind == UiKind::Model) return *e.object->find<UiRect>();
    ADD_FAILURE() << "the menu shows no bike";
    static UiRect none;
    return none;
}

TEST_F(PlayerView, ABikePreviewSizedPastTheWindowKeepsItsPictureWithinTheWindow) {
    engine().loadSceneNow("Menu");
    frame();
    const size_t shown = view->pictureBytes();
    UiRect& rect = bikePreview(*view);
    const float made = rect.h;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float h;
        bool drawn;
    };
    // 16,000 fits the software rasteriser's largest texture: unchecked it took 77 MB.
    for (const Case c : {Case{16000.0f, true}, Case{1e7f, true}, Case{0.0f, false}, Case{nan, false}}) {
        engine().log().clear();
        rect.h = c.h;
        for (int i = 0; i < 3; ++i) frame();
        // Colour and depth of at most a window's worth, besides what the menu held already.
        EXPECT_LE(view->pictureBytes(), shown + static_cast<size_t>(kW) * kH * 8) << c.h;
        const auto& lines = c.drawn ? engine().log().errorLines() : engine().log().debugLines();
        EXPECT_EQ(linesStartingWith(lines, "A model view of"), 1u) << c.h << ": logged once, not every frame";
    }
    engine().log().clear();
    rect.h = made;
    frame();
    EXPECT_EQ(view->pictureBytes(), shown);
    EXPECT_TRUE(engine().log().errorLines().empty());
}

TEST_F(PlayerView, AWindowWithNoAreaOrPastTheDisplaysLimitDrawsNoPictureAndTheNextGoodSizeDrawsWhole) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limit);
    engine().loadSceneNow("Menu");
    frame();
    const size_t shown = view->pictureBytes();
    struct Case {
        int w, h;
        bool fault;
    };
    for (const Case c :
         {Case{0, 0, false}, Case{-4, 720, false}, Case{limit + 1, 720, true}, Case{1 << 30, 1 << 30, true}}) {
        engine().log().clear();
        step();
        view->draw(c.w, c.h, 1.0f / 60.0f);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.w << "x" << c.h;
        EXPECT_EQ(view->renderStats().drawCalls, 0) << c.w << "x" << c.h;
        EXPECT_LE(view->pictureBytes(), shown) << c.w << "x" << c.h;
        const auto& lines = c.fault ? engine().log().errorLines() : engine().log().debugLines();
        EXPECT_EQ(linesStartingWith(lines, "The 3D view is not drawn: the window"), 1u) << c.w << "x" << c.h;
    }
    frame();
    EXPECT_EQ(view->renderStats().width, kW);
    EXPECT_GT(view->renderStats().drawCalls, 0);
}

}  // namespace
}  // namespace qr
