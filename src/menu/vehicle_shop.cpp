// The quad bike shop of the main menu: browsing, buying with coins and choosing the bike to race.
#include <string>

#include "menu/menu_screen.h"
#include "menu/quad_offers.h"
#include "menu/screen_switches.h"
#include "platform/core/engine.h"
#include "state/coins.h"
#include "state/keys.h"

namespace qr {

namespace {
bool owned(const KeyStore& store, int index) {
    // Callers must pass an index from 0 to kQuadCount - 1; a negative one would turn into a huge
    // size_t.
    const QuadOffer& offer = kQuadOffers[static_cast<size_t>(index)];
    return !offer.ownershipKey || store.getInt(*offer.ownershipKey) != 0;
}

// Shows the entry at index and hides the others; an index outside the list hides them all.
void showEach(const std::vector<SceneObject*>& list, int index) {
    for (size_t k = 0; k < list.size(); ++k) setShown(list[k], static_cast<int>(k) == index);
}
}  // namespace

void MenuScreen::updateShopButtons() {
    if (displayedQuad < 0 || displayedQuad >= kQuadCount) {
        engine().log().error("Quad bike " + std::to_string(displayedQuad) +
                             " does not exist; the shop shows quad bike 0 instead.");
        displayedQuad = 0;
    }
    // Relies on the range check above, since owned indexes the price list directly.
    const bool have = owned(engine().store(), displayedQuad);
    setShown(selectButton, have);
    setShown(buyButton, !have);
    if (!have) setText(priceLabel, std::string(kQuadOffers[static_cast<size_t>(displayedQuad)].priceText));
    markSelected();
}

void MenuScreen::markSelected() {
    setShown(selectedMark, engine().store().getInt(saved::kPlayerQuad) == displayedQuad);
}

void MenuScreen::showQuadOnDisplay() {
    showEach(quadModels, displayedQuad);
    showEach(quadSpecs, displayedQuad);
}

void MenuScreen::showNextQuad() {
    displayedQuad = nextQuad(displayedQuad);
    // Also replaces a "Not Enough Coins!" text left by a refused purchase with the plain price of
    // the next unowned bike.
    updateShopButtons();
    showQuadOnDisplay();
}

void MenuScreen::showPreviousQuad() {
    // Steps back by adding kQuadCount - 1, so the remainder is never negative: from 0 it is 4 % 5,
    // the last bike.
    displayedQuad = previousQuad(displayedQuad);
    updateShopButtons();
    showQuadOnDisplay();
}

void MenuScreen::chooseQuad() {
    engine().store().setInt(saved::kPlayerQuad, displayedQuad);
    markSelected();
}

void MenuScreen::buyQuad() {
    KeyStore& store = engine().store();
    // Bike 0 has no ownership key, so leaving it out is what allows the key to be dereferenced
    // below.
    if (displayedQuad > 0 && displayedQuad < kQuadCount) {
        const QuadOffer& offer = kQuadOffers[static_cast<size_t>(displayedQuad)];
        // An exact balance is enough: 25000 coins buy bike 1 and leave 0, while 24999 only bring
        // up the short text.
        if (store.getInt(saved::kCoins) < offer.price) {
            setShown(selectButton, false);
            setShown(buyButton, true);
            setText(priceLabel, std::string(offer.shortText));
        } else {
            setShown(selectButton, true);
            setShown(buyButton, false);
            addToKey(store, saved::kCoins, -offer.price);
            // Marks the bike as bought but does not choose it; kPlayerQuad changes only in
            // chooseQuad.
            store.setInt(*offer.ownershipKey, 1);
        }
    }
    showCoins();
}

}  // namespace qr
