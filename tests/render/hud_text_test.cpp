// The race screen's racer names stay readable and whole in every window, narrow ones included:
// where the full name does not fit at the smallest readable size its short form is drawn.
// Skipped where no OpenGL 3.3 context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "app/gl_window.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/ui_painter.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/widgets.h"
#include "state/keys.h"

namespace qr {
namespace {

struct WindowSize {
    int w, h;
    bool shortNames;  // whether the opponents' names need their short form
};

TEST(RaceHudText, RacerNamesFitAtEveryWindowSize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    std::unique_ptr<GlWindow> window;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) window = GlWindow::open("test", 640, 360, SDL_WINDOW_HIDDEN, error);
    if (!window) {
        SDL_Quit();
        GTEST_SKIP() << "no offscreen OpenGL context: " << error;
    }
    {
        auto session = GameSession::withFreshStore();
        Engine& e = session->engine();
        e.log().setEchoDebug(false);
        e.store().setInt(saved::kInstructionsSeen, 1);
        e.store().setInt(saved::kLevelNumber, 1);
        ASSERT_TRUE(e.loadSceneNow("Race"));
        while (e.time().gameTime < 4.5) e.frame(1.0 / 60);  // the position badges are up
        UiPainter painter(e.log());
        UiPointer pointer;
        const WindowSize sizes[] = {{360, 640, true},   {480, 854, true},    {640, 360, false},
                                    {1280, 720, false}, {2560, 1440, false}, {720, 1280, false}};
        for (const WindowSize& s : sizes) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
            const UiFrame f = layoutUi(*e.scene(), static_cast<float>(s.w), static_cast<float>(s.h));
            painter.draw(f, pointer, nullptr, TouchView{}, {}, AdOverlay{}, {}, 0, 1.0f / 60);  // fonts for this size
            int names = 0;
            for (const UiElement& el : f.elements) {
                if (el.kind != UiKind::Label || !el.object->name().starts_with("PositionName")) continue;
                ++names;
                const std::string& shown = painter.shownText(el, f);
                EXPECT_TRUE(painter.fits(shown, el.rect, UiPainter::labelPixels(el, f))) << shown;
                if (el.caption->text != "You") {
                    EXPECT_EQ(shown == el.caption->shortText, s.shortNames) << shown;
                }
            }
            EXPECT_EQ(names, 5);
        }
    }
    window.reset();
    SDL_Quit();
}

}  // namespace
}  // namespace qr
