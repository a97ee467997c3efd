// The quad bike display of the main panel: one model and one specification panel per bike, the
// browse arrows and the select and buy buttons.
#include <string>

#include "menu/menu_controls.h"
#include "menu/menu_screen.h"
#include "menu/quad_shop.h"
#include "scenes/menu_building.h"
#include "scenes/menu_scene.h"

namespace qr {

using namespace menu_build;

void buildVehicleDisplay(MenuSceneParts& p) {
    Scene& s = p.scene;
    MenuScreen& m = *p.menu;
    MenuControls& c = *p.controls;
    SceneObject& garage = node(s, "Garage", p.mainPanel, {Anchor::Center, -120, -20, 600, 340});
    SceneObject& specs = node(s, "Specs", p.mainPanel, {Anchor::Right, -190, -20, 320, 340});
    for (int k = 0; k < kQuadCount; ++k) {
        const std::string n = std::to_string(k);
        SceneObject& model = node(s, "Quad" + n, &garage, {Anchor::Center, 0, 0, 600, 340}, k == 0);
        m.Quads.push_back(&model);
        SceneObject& panel = node(s, "QuadSpec" + n, &specs, {Anchor::Center, 0, 0, 320, 340}, k == 0);
        label(s, "QuadSpecName" + n, &panel, "Quad " + std::to_string(k + 1), {Anchor::Top, 0, 30, 300, 48});
        m.QuadSpecs.push_back(&panel);
    }

    c.PreviousBtn = &button(s, "PreviousBtn", &garage, "<", {Anchor::Left, -50, 0, 80, 80}).bind(m, "PreviousQuad").object();
    c.NextBtn = &button(s, "NextBtn", &garage, ">", {Anchor::Right, 50, 0, 80, 80}).bind(m, "NextQuad").object();
    const At actionAt{Anchor::Bottom, -120, -60, 380, 80};
    m.SelectBtn = &button(s, "SelectBtn", p.mainPanel, "Select", actionAt).bind(m, "SelectBrn").object();
    // The price label is the buy button's caption.
    Button& buy = button(s, "BuyBtn", p.mainPanel, "", actionAt, false).bind(m, "QuadPurchaser");
    m.BuyBtn = &buy.object();
    m.BuyPrice = &label(s, "BuyPrice", &buy.object(), "", {Anchor::Center, 0, 0, 370, 72});
}

}  // namespace qr
