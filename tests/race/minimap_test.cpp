// The minimap: shown from picture quality 1 up, the road's dots inside it, and a dot per racer
// that follows its bike.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/widgets.h"
#include "race/autopilot.h"
#include "race/race_minimap.h"
#include "race_fixture.h"

namespace qr {
namespace {

struct MinimapTest : RaceFixture {
    RaceMinimap& minimap() { return *engine.scene()->first<RaceMinimap>(); }
};

TEST_F(MinimapTest, ShownFromQualityOneUp) {
    for (int quality = 0; quality < Engine::kQualityLevels; ++quality) {
        engine.setQualityLevel(quality);
        startRace(1);
        frames(2);
        EXPECT_EQ(object("Minimap").activeInScene(), quality >= RaceMinimap::kLowestQuality) << quality;
    }
}

TEST_F(MinimapTest, TheRoadFitsAndTheRacersFollowTheirBikes) {
    engine.setQualityLevel(2);
    startRace(1);
    frames(2);
    RaceMinimap& m = minimap();
    ASSERT_GT(m.roadDots.size(), 20u);
    for (const UiRect* d : m.roadDots) {
        EXPECT_TRUE(d->object().activeInScene());
        EXPECT_LE(std::fabs(d->x), m.map->w * 0.5f - RaceMinimap::kInset + 0.01f);
        EXPECT_LE(std::fabs(d->y), m.map->h * 0.5f - RaceMinimap::kInset + 0.01f);
    }
    for (const UiRect* d : m.racerDots) EXPECT_TRUE(d->object().activeInScene());
    EXPECT_FALSE(m.ghostDot->object().activeInScene()) << "no ghost yet";
    const float startX = m.racerDots[0]->x, startY = m.racerDots[0]->y;
    setAutopilot(*engine.scene(), true);
    run(15);
    const float moved = std::hypot(m.racerDots[0]->x - startX, m.racerDots[0]->y - startY);
    EXPECT_GT(moved, 5.0f) << "the player's dot went along the road";
    // West is left and north is up: the dot moved the way the bike did.
    const Vec3 now = activePlayer()->position();
    engine.frame(kFrame);
    const Vec3 next = activePlayer()->position();
    const float dx = m.racerDots[0]->x, dy = m.racerDots[0]->y;
    engine.frame(kFrame);
    EXPECT_GE((m.racerDots[0]->x - dx) * (next.x - now.x), 0.0f);
    EXPECT_GE((m.racerDots[0]->y - dy) * (now.z - next.z), 0.0f);
}

}  // namespace
}  // namespace qr
