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
    SceneObject& garage = node(s, "Garage", p.mainPanel);
    SceneObject& specs = node(s, "Specs", p.mainPanel);
    for (int k = 0; k < kQuadCount; ++k) {
        const std::string n = std::to_string(k);
        SceneObject& model = node(s, "Quad" + n, &garage, k == 0);
        m.Quads.push_back(&model);
        SceneObject& panel = node(s, "QuadSpec" + n, &specs, k == 0);
        label(s, "QuadSpecName" + n, &panel, "Quad " + std::to_string(k + 1));
        m.QuadSpecs.push_back(&panel);
    }

    c.PreviousBtn = &button(s, "PreviousBtn", p.mainPanel, "<").bind(m, "PreviousQuad").object();
    c.NextBtn = &button(s, "NextBtn", p.mainPanel, ">").bind(m, "NextQuad").object();
    m.SelectBtn = &button(s, "SelectBtn", p.mainPanel, "Select").bind(m, "SelectBrn").object();
    Button& buy = button(s, "BuyBtn", p.mainPanel, "Buy", false).bind(m, "QuadPurchaser");
    m.BuyBtn = &buy.object();
    m.BuyPrice = &label(s, "BuyPrice", &buy.object(), "");
}

}  // namespace qr
