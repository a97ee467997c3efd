// Browsing, buying and choosing quad bikes in the main menu.
#include <climits>

#include "menu_fixture.h"
#include "platform/render/bike_look.h"
#include "state/bike_table.h"
#include "state/keys.h"

namespace qr {

// Drives the main menu's bike shop against a stored state and checks what the player sees and what
// is saved. Most tests write the store first, then call loadMenu, walk to a bike with showBike or
// the arrow buttons, and compare the visible model, panel, buttons and labels with the store.
// Browsing state lives in the menu's displayedQuad, while coins, ownership and the chosen bike
// live in the store, so they carry over from one loadMenu to the next within a test.
struct ShopFixture : MenuFixture {
    void SetUp() override { store.setInt(saved::kMenuLoads, 2); }
    // Steps forward only and relies on the wrap from 4 to 0, so the index must be from 0 to 4 or
    // the loop does not end. Going from bike 3 to bike 2 passes 4, 0 and 1.
    void showBike(int index) {
        while (menu().displayedQuad != index) menu().showNextQuad();
    }
    // Gives an index only when exactly one model is visible. With models 1 and 2 both shown the
    // count is 2 and the result is -1, so a model left on by mistake fails the comparison.
    int displayed() const {
        int seen = -1, count = 0;
        for (size_t k = 0; k < menu().quadModels.size(); ++k)
            if (shown(menu().quadModels[k])) seen = static_cast<int>(k), ++count;
        return count == 1 ? seen : -1;
    }
};

TEST_F(ShopFixture, EveryLoadStartsOnBikeZeroWhateverWasChosen) {
    store.setInt(saved::kPlayerQuad, 3);
    loadMenu();
    EXPECT_EQ(menu().displayedQuad, 0);
    EXPECT_EQ(displayed(), 0);
    EXPECT_TRUE(shown(menu().quadSpecs[0]));
    EXPECT_TRUE(shown(menu().selectButton));
    EXPECT_FALSE(shown(menu().buyButton));
    // Loading shows bike 0 but must leave the saved choice alone.
    EXPECT_EQ(store.getInt(saved::kPlayerQuad), 3);
}

TEST_F(ShopFixture, BrowsingWrapsAroundAndShowsOneModelAndPanel) {
    loadMenu();
    const int forward[] = {1, 2, 3, 4, 0};
    for (int want : forward) {
        ASSERT_TRUE(press(controls().nextButton));
        EXPECT_EQ(menu().displayedQuad, want);
        EXPECT_EQ(displayed(), want);
        for (size_t k = 0; k < 5; ++k) EXPECT_EQ(shown(menu().quadSpecs[k]), static_cast<int>(k) == want);
    }
    // The forward run ended on bike 0, so the first step back tests the wrap to 4.
    const int backward[] = {4, 3, 2, 1, 0};
    for (int want : backward) {
        ASSERT_TRUE(press(controls().previousButton));
        EXPECT_EQ(displayed(), want);
    }
}

struct OfferCase {
    int index;
    SavedKey key;
    const char* priceText;
};

TEST_F(ShopFixture, LockedBikesOfferTheirPriceOwnedOnesTheSelectButton) {
    // The number in each key is one above the bike's index: bike 1 is owned through "quad2".
    const OfferCase cases[] = {
        {1, SavedKey{"quad2"}, "Buy in 25,000 coins"},
        {2, SavedKey{"quad3"}, "Buy in 50,000 coins"},
        {3, SavedKey{"quad4"}, "Buy in 75,000 coins"},
        {4, SavedKey{"quad5"}, "Buy in 100,000 coins"},
    };
    loadMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        showBike(c.index);
        EXPECT_TRUE(shown(menu().buyButton));
        EXPECT_FALSE(shown(menu().selectButton));
        EXPECT_EQ(text(menu().priceLabel), c.priceText);
        store.setInt(c.key, 2);  // any non-zero value owns it
        // The ownership was written straight to the store, so the menu has to be told to read it
        // again.
        menu().updateShopButtons();
        EXPECT_TRUE(shown(menu().selectButton));
        EXPECT_FALSE(shown(menu().buyButton));
    }
}

struct PurchaseCase {
    int index;
    int coins;
    bool bought;
    int coinsAfter;
    const char* buyText;  // after the press, when not bought
};

TEST_F(ShopFixture, BuyingSpendsThePriceOnlyWhenTheBalanceCoversIt) {
    // The first two rows sit on either side of the price: 25000 buys and leaves 0, 24999 is
    // refused and stays whole. The largest int checks the subtraction at the top of the range, and
    // a negative balance is refused unchanged.
    const PurchaseCase cases[] = {
        {1, 25000, true, 0, ""},
        {1, 24999, false, 24999, "Not Enough Coins! Buy in 25,000 coins"},
        {2, 60000, true, 10000, ""},
        {3, 74999, false, 74999, "Not Enough Coins! Buy in 75,000 coins"},
        {4, 99999, false, 99999, "Not Enough Coins! Buy in 100,000 coins"},
        {4, INT_MAX, true, INT_MAX - 100000, ""},
        {2, -5, false, -5, "Not Enough Coins! Buy in 50,000 coins"},
    };
    // Indexed by bike; the first slot is a filler that is not read, since the cases use bikes 1 to
    // 4.
    const SavedKey keys[] = {SavedKey{""}, SavedKey{"quad2"}, SavedKey{"quad3"}, SavedKey{"quad4"}, SavedKey{"quad5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bike " << c.index << " with " << c.coins);
        // Clears the bikes bought by earlier cases, or bike 1 would already be owned in the second
        // row. It also wipes the load count from SetUp, which is why that is set again.
        store.removeAll();
        store.setInt(saved::kMenuLoads, 2);
        store.setInt(saved::kCoins, c.coins);
        loadMenu();
        showBike(c.index);
        ASSERT_TRUE(press(menu().buyButton));
        EXPECT_EQ(store.getInt(saved::kCoins), c.coinsAfter);
        EXPECT_EQ(text(menu().coinsLabel), std::to_string(c.coinsAfter));
        EXPECT_EQ(store.getInt(keys[c.index]), c.bought ? 1 : 0);
        EXPECT_EQ(shown(menu().selectButton), c.bought);
        EXPECT_EQ(shown(menu().buyButton), !c.bought);
        if (!c.bought) {
            EXPECT_EQ(text(menu().priceLabel), c.buyText);
        }
        EXPECT_FALSE(store.has(saved::kPlayerQuad));  // buying does not choose
    }
}

TEST_F(ShopFixture, ShortBalanceTextGoesBackToThePriceAfterBrowsing) {
    store.setInt(saved::kCoins, 10);
    loadMenu();
    showBike(2);
    menu().buyQuad();
    EXPECT_EQ(text(menu().priceLabel), "Not Enough Coins! Buy in 50,000 coins");
    // One step on and one back returns to bike 2 with its label written afresh.
    menu().showNextQuad();
    menu().showPreviousQuad();
    EXPECT_EQ(text(menu().priceLabel), "Buy in 50,000 coins");
}

TEST_F(ShopFixture, PurchaserOnBikeZeroOnlyRefreshesTheCoinLabel) {
    loadMenu();
    // Set after the load, so the label can only show 777 if buyQuad refreshes it.
    store.setInt(saved::kCoins, 777);
    menu().buyQuad();
    EXPECT_EQ(text(menu().coinsLabel), "777");
    EXPECT_EQ(store.getInt(saved::kCoins), 777);
    EXPECT_TRUE(shown(menu().selectButton));
}

TEST_F(ShopFixture, SelectStoresTheBikeOnDisplayAndStaysOnScreen) {
    // This array starts at the first bike for sale, so entry 2 belongs to bike 3.
    store.setInt(kBoughtQuadKeys[2], 1);
    loadMenu();
    showBike(3);
    ASSERT_TRUE(press(menu().selectButton));
    EXPECT_EQ(store.getInt(saved::kPlayerQuad), 3);
    EXPECT_TRUE(shown(menu().menuPanel));
    EXPECT_EQ(engine.pendingScene(), "");
}

TEST_F(ShopFixture, BoughtBikeStaysOwnedOnTheNextLoad) {
    store.setInt(saved::kCoins, 30000);
    loadMenu();
    showBike(1);
    menu().buyQuad();
    // The second load has only the store to go by: 30000 less 25000 leaves 5000.
    loadMenu();
    showBike(1);
    EXPECT_TRUE(shown(menu().selectButton));
    EXPECT_EQ(text(menu().coinsLabel), "5000");
}

// The display shows the bikes the race drives: each model and panel belongs to its own bike.
TEST_F(ShopFixture, ModelsAndPanelsShowEachBikesOwnDrivingData) {
    loadMenu();
    // Starting from 0 means bike 0 needs a visible bar too, and equal bars on neighbouring bikes
    // fail.
    float lastSpeedBar = 0;
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const VehicleStats& bike = playerBike(static_cast<int>(k));
        const BikeLook* look = menu().quadModels[k]->find<BikeLook>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->look.bodyColour.x, bike.look.bodyColour.x);
        EXPECT_EQ(look->look.bodyColour.z, bike.look.bodyColour.z);
        EXPECT_EQ(look->wheelRadius, bike.wheelRadius);
        const SceneObject* panel = menu().quadSpecs[k];
        // Panel parts carry their bike's index as a suffix, such as "TopSpeedBar2", so a panel
        // built for another bike is not matched.
        auto child = [&](const std::string& name) {
            for (SceneObject* c : panel->children())
                if (c->name() == name + std::to_string(k)) return c;
            return static_cast<SceneObject*>(nullptr);
        };
        ASSERT_NE(child("QuadSpecName"), nullptr);
        EXPECT_EQ(child("QuadSpecName")->find<Label>()->text, bike.name);
        const ShopRatings r = shopRatings(bike);
        EXPECT_EQ(child("TopSpeedValue")->find<Label>()->text, std::to_string(r.topSpeedKmh) + " km/h");
        const float speedBar = child("TopSpeedBar")->find<Image>()->fillAmount;
        EXPECT_FLOAT_EQ(speedBar, static_cast<float>(r.topSpeed) / 100.0f);
        EXPECT_FLOAT_EQ(child("NitroBar")->find<Image>()->fillAmount, static_cast<float>(r.nitro) / 100.0f);
        EXPECT_GT(speedBar, lastSpeedBar);  // dearer bikes are faster
        lastSpeedBar = speedBar;
    }
}

TEST_F(ShopFixture, ABadIndexFallsBackToBikeZeroWithAnError) {
    loadMenu();
    // Written directly because browsing wraps and could not reach 9.
    menu().displayedQuad = 9;
    menu().updateShopButtons();
    menu().showQuadOnDisplay();
    EXPECT_EQ(displayed(), 0);
    EXPECT_FALSE(engine.log().errorLines().empty());
}

// The mark follows the bike on display: on the chosen one only, moved at once by selecting another.
TEST_F(ShopFixture, TheChosenBikeIsMarkedWhileOnDisplay) {
    store.setInt(saved::kPlayerQuad, 2);
    store.setInt(kBoughtQuadKeys[1], 1);
    store.setInt(kBoughtQuadKeys[2], 1);
    loadMenu();
    // Bike 3 is owned as well but stays unmarked here: the mark follows the saved choice, not
    // ownership.
    const bool markedAt[] = {false, false, true, false, false};
    for (int k = 0; k < 5; ++k) {
        showBike(k);
        EXPECT_EQ(shown(menu().selectedMark), markedAt[k]) << "bike " << k;
    }
    showBike(3);
    ASSERT_TRUE(press(menu().selectButton));
    EXPECT_TRUE(shown(menu().selectedMark));
    showBike(2);
    EXPECT_FALSE(shown(menu().selectedMark));
}

}  // namespace qr
