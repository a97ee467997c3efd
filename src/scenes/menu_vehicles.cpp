// The quad bike display of the main panel: one model and one stats panel per bike, the
// browse arrows and the select and buy buttons.
#include <string>

#include "menu/menu_controls.h"
#include "menu/menu_screen.h"
#include "menu/quad_offers.h"
#include "scenes/menu_building.h"
#include "scenes/menu_scene.h"
#include "state/bike_table.h"

namespace qr {

using namespace menu_build;

// The display loop uses a shop position as an index into playerBikes(), so differing counts could
// read past the table or leave a bike without a panel.
static_assert(kQuadCount == kPlayerBikes, "the shop sells every player bike");

namespace {
constexpr unsigned kSelectedColour = 0x2E9E4FFF;

// Fills one bike's panel with four rows 60 apart: captions at y 100, 160, 220 and 280, each with
// its bar 32 lower. The suffix n keeps object names distinct between panels.
void addSpecRows(Scene& s, SceneObject& panel, const std::string& n, const VehicleStats& stats) {
    const ShopRatings r = shopRatings(stats);
    struct Row {
        const char* name;
        const char* caption;
        int rating;
        // Owns its text, because the strings built from numbers are temporaries that a const char*
        // would outlive.
        std::string value;
    };
    // Top speed is the one row whose text is not its rating: it prints km/h, while its bar still
    // uses the rating.
    const Row rows[] = {
        {"TopSpeed", "Top Speed", r.topSpeed, std::to_string(r.topSpeedKmh) + " km/h"},
        {"Acceleration", "Acceleration", r.acceleration, std::to_string(r.acceleration)},
        {"Handling", "Handling", r.handling, std::to_string(r.handling)},
        {"Nitro", "Nitro", r.nitro, std::to_string(r.nitro)},
    };
    float y = 100;
    for (const Row& row : rows) {
        label(s, std::string(row.name) + "Caption" + n, &panel, row.caption, {Anchor::Top, -80, y, 140, 40});
        label(s, std::string(row.name) + "Value" + n, &panel, row.value, {Anchor::Top, 90, y, 120, 40});
        Image& bar = image(s, std::string(row.name) + "Bar" + n, &panel, "stat-bar", {Anchor::Top, 0, y + 32, 280, 12});
        // Turns a rating out of 100 into a fraction of the bar, so 75 gives 0.75.
        bar.fillAmount = static_cast<float>(row.rating) / 100.0f;
        y += 60;
    }
}
}  // namespace

// Position k ties the display together: quadModels[k], quadSpecs[k] and playerBikes()[k] are the
// same bike, so both lists must be filled in table order. Model and panel 0 start as the visible
// pair.
void buildVehicleDisplay(MenuSceneParts& p) {
    Scene& s = p.scene;
    MenuScreen& m = *p.menu;
    MenuControls& c = *p.controls;
    SceneObject& garage = node(s, "Garage", p.mainPanel, {Anchor::Center, -60, -50, 540, 320});
    SceneObject& statsPanels = node(s, "QuadStats", p.mainPanel, {Anchor::Right, -170, -40, 300, 340});
    for (int k = 0; k < kQuadCount; ++k) {
        const std::string n = std::to_string(k);
        const VehicleStats& stats = playerBikes()[static_cast<size_t>(k)];
        SceneObject& model = node(s, "Quad" + n, &garage, {Anchor::Center, 0, 0, 540, 320}, k == 0);
        addBikeLook(model, stats);  // the bike as it drives: the same look as in the race
        m.quadModels.push_back(&model);
        SceneObject& panel = node(s, "QuadStats" + n, &statsPanels, {Anchor::Center, 0, 0, 300, 340}, k == 0);
        label(s, "QuadSpecName" + n, &panel, stats.name, {Anchor::Top, 0, 30, 300, 48});
        addSpecRows(s, panel, n, stats);
        m.quadSpecs.push_back(&panel);
    }

    // One mark serves all the bikes. It hangs on the garage rather than on a model, so switching
    // models does not take it away.
    Label& mark = label(s, "SelectedMark", &garage, "Selected", {Anchor::Top, 0, -12, 200, 40}, false);
    mark.object().find<UiRect>()->color = kSelectedColour;
    m.selectedMark = &mark.object();

    c.previousButton =
        &button(s, "PreviousBtn", &garage, "<", {Anchor::Left, -40, 0, 80, 80}).bind(m, "PreviousQuad").object();
    c.nextButton = &button(s, "NextBtn", &garage, ">", {Anchor::Right, 40, 0, 80, 80}).bind(m, "NextQuad").object();
    // Select and buy share one place, so they are meant to be shown in turn; buy is built with the
    // false flag, which leaves select showing first.
    const At actionAt{Anchor::Center, -60, 200, 360, 64};
    m.selectButton = &button(s, "SelectBtn", p.mainPanel, "Select", actionAt).bind(m, "SelectBrn").object();
    // The price label is the buy button's caption.
    Button& buy = button(s, "BuyBtn", p.mainPanel, "", actionAt, false).bind(m, "QuadPurchaser");
    m.buyButton = &buy.object();
    m.priceLabel = &label(s, "BuyPrice", &buy.object(), "", {Anchor::Center, 0, 0, 350, 60});
}

}  // namespace qr
