// Which characters the font atlas is built for, and its rebuild when a shown text needs more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/gl_window.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/glyph_set.h"
#include "platform/render/ui_painter.h"
#include "platform/store/memory_store.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/widgets.h"

namespace qr {
namespace {

// Checks which characters a GlyphSet holds, how UTF-8 text is decoded and how the set is written
// out as ranges, then that a UiPainter takes in the characters of the text it draws. The GlyphSet
// tests need no window. The last test draws a label through a hidden OpenGL window and is skipped
// where none can be opened.
TEST(GlyphSet, StartsWithAsciiAndThePaintersSymbolsOnly) {
    GlyphSet g;
    EXPECT_TRUE(g.has(U'A'));
    EXPECT_TRUE(g.has(U'~'));
    EXPECT_TRUE(g.has(U'\u25C0'));
    EXPECT_FALSE(g.has(U'\u00E9'));
    EXPECT_FALSE(g.has(U'\u0416'));
    EXPECT_FALSE(g.has(0x1F));
}

TEST(GlyphSet, AddsTheNewCharactersOfATextAndSaysWhetherThereWereAny) {
    GlyphSet g;
    EXPECT_FALSE(g.add("Play 123"));
    // Two bytes make each letter here: D0 96 gives 0x10 * 64 + 0x16 = U+0416.
    EXPECT_TRUE(g.add("\xD0\x96\xD0\xBE\xD1\x80\xD0\xB0"));  // Жора
    EXPECT_TRUE(g.has(U'\u0416'));
    EXPECT_TRUE(g.has(U'\u0430'));
    // Both letters are already held, so a new text made of known characters reports nothing new.
    EXPECT_FALSE(g.add("\xD0\xB0\xD0\x96"));
}

struct Utf8Case {
    const char* text;
    std::u32string decoded;
};

TEST(GlyphSet, DecodesUtf8AndStepsOverMalformedBytes) {
    // In the bad continuation case E2 gives one replacement character, the bracket is then read as
    // itself, and the stray A1 gives another. The last text is split in two because the hex escape
    // would otherwise take in the letter a.
    const Utf8Case cases[] = {
        {"a\xC3\xA9", U"a\u00E9"},
        {"\xE2\x98\x9D!", U"\u261D!"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC3", U"\uFFFD"},                 // cut short at the end
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},  // a bad continuation byte
        {"\xFF"
         "a",
         U"\uFFFDa"},
    };
    for (const Utf8Case& c : cases) {
        std::string_view s = c.text;
        std::u32string got;
        // The loop has no step of its own: nextUtf8 moves the position on, and must do so for
        // malformed bytes too or the loop would never end.
        for (size_t at = 0; at < s.size();) got += nextUtf8(s, at);
        EXPECT_EQ(got, c.decoded) << c.text;
    }
}

TEST(GlyphSet, RangesArePairsOfRunsEndingInZero) {
    GlyphSet g;
    g.add("\xC3\xA9\xC3\xA8");  // é è: U+00E9, U+00E8, one run
    std::vector<std::uint16_t> r = g.ranges();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.back(), 0);
    // First and last characters come in pairs, and the closing zero makes the count odd.
    EXPECT_EQ(r.size() % 2, 1u);
    EXPECT_EQ(r[0], 0x20);
    EXPECT_EQ(r[1], 0x7E);
    bool found = false;
    // The letters were added in falling order, yet must come out as one rising run. The bound
    // stops before the closing zero.
    for (size_t i = 0; i + 1 < r.size(); i += 2) found = found || (r[i] == 0xE8 && r[i + 1] == 0xE9);
    EXPECT_TRUE(found);
    // U+1F600 does not fit the 16-bit values of the ranges, so adding it reports no change.
    EXPECT_FALSE(g.add("\xF0\x9F\x98\x80"));  // beyond the plane the atlas can index
}

TEST(FontAtlas, GrowsWhenALabelShowsCharactersItLacksAndKeepsNoPixelsAfterUpload) {
    // The final 0 keeps a video driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    std::unique_ptr<GlWindow> window;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) window = GlWindow::open("test", 640, 360, SDL_WINDOW_HIDDEN, error);
    if (!window) {
        SDL_Quit();
        GTEST_SKIP() << "no offscreen OpenGL context: " << error;
    }
    {
        // This inner block destroys the painter and the engine while the window and its OpenGL
        // context still exist.
        MemoryStore store;
        Engine engine{store};
        engine.log().setEchoErrors(false);
        engine.registerScene("T", [](Scene& s) {
            SceneObject& o = s.create("Name");
            o.add<UiRect>().at(Anchor::Center, 0, 0, 400, 80);
            o.add<Label>().text = "\xD0\x96\xD0\xBE\xD1\x80\xD0\xB0";  // a player's name: Жора
        });
        ASSERT_TRUE(engine.loadSceneNow("T"));
        UiPainter painter(engine.log());
        EXPECT_TRUE(painter.hasGlyph(U'Q'));
        EXPECT_FALSE(painter.hasGlyph(U'\u0416'));
        UiFrame frame = layoutUi(*engine.scene(), 640, 360);
        UiPointer pointer;
        // Drawing is what brings in the missing letters; laying out the label does not involve the
        // painter. Glyphs held before, such as Q, must survive the rebuild.
        painter.draw(frame, pointer, nullptr, {}, {}, {}, {}, 0, 1.0f / 60);
        EXPECT_TRUE(painter.hasGlyph(U'\u0416'));
        EXPECT_TRUE(painter.hasGlyph(U'\u0430'));
        EXPECT_TRUE(painter.hasGlyph(U'Q'));
        EXPECT_FALSE(painter.keepsFontPixels());
    }
    window.reset();
    SDL_Quit();
}

}  // namespace
}  // namespace qr
