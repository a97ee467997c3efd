// The menu's rating, feedback and other-games dialogs.
#include <array>
#include <string>

#include "platform/ui/modal_layer.h"
#include "scenes/menu_building.h"
#include "scenes/menu_scene.h"
#include "services/rating_controls.h"

namespace qr {

using namespace menu_build;

namespace {
// The layout in buildStars is centred for exactly five stars; another count also needs another
// starting x.
constexpr int kStars = 5;
// Both the input's limit and the first text of the counter use this, so they agree.
constexpr size_t kReviewCharacters = 500;

// Star k is stored at index k - 1 in both starButtons and starImages.
void buildStars(Scene& s, SceneObject* dialog, RatingControls& rate) {
    for (int k = 1; k <= kStars; ++k) {
        // The stars run from -240 to 240 in steps of 120, centred on the dialog; k = 4 gives 120.
        const float x = -240.0f + 120.0f * static_cast<float>(k - 1);
        Button& star = button(s, "Star" + std::to_string(k), dialog, "", {Anchor::Top, x, 170, 100, 100});
        Image& img = image(s, "StarImage" + std::to_string(k), &star.object(), "star", {Anchor::Center, 0, 0, 90, 90});
        // Nothing is filled until a star is pressed, so an untouched dialog shows no rating.
        img.fillAmount = 0;
        rate.starButtons.push_back(&star);
        rate.starImages.push_back(&img);
    }
    // Each star stores its rating, fills itself and those before it and empties the rest.
    for (int k = 1; k <= kStars; ++k) {
        RatingControls* r = &rate;
        // Each handler keeps its own copy of k, so pressing the third star passes 3 both to
        // RateUsInt and to showStars.
        rate.starButtons[k - 1]->bind(rate, "RateUsInt", k).also([r, k] { r->showStars(k); });
    }
}

void buildRatingDialog(MenuSceneParts& p, RatingControls& rate, SceneObject* dialog) {
    Scene& s = p.scene;
    label(s, "RateTitle", dialog, "Rate Quad Race", {Anchor::Top, 0, 70, 520, 64});
    buildStars(s, dialog, rate);
    // The text label is 20 narrower and 10 lower than the input that holds it, which leaves a
    // margin of 10 at the sides and 5 above and below.
    SceneObject& input = node(s, "ReviewInput", dialog, {Anchor::Center, 0, 30, 720, 160});
    TextInput& review = input.add<TextInput>();
    review.maxLength = kReviewCharacters;
    review.textLabel = &label(s, "ReviewText", &input, "", {Anchor::Center, 0, 0, 700, 150});
    // A review can be far longer than one line of the box.
    review.textLabel->wrap = true;
    rate.charactersLeftLabel = &label(s, "ReviewLeftTxt", dialog, RatingControls::charactersLeftText(kReviewCharacters),
                                      {Anchor::Center, 260, 128, 240, 30});
    // Each change of the text has two handlers, and neither is given a fixed argument.
    review.onChange.push_back({&rate, "StoreReview", std::nullopt});
    review.onChange.push_back({&rate, "InputFields", std::nullopt});
    rate.reviewInput = &review;
    rate.submitButton = &button(s, "SubmitBtn", dialog, "Submit", {Anchor::Bottom, -230, -70, 200, 72});
    rate.submitButton->bind(rate, "SubmitBtn");
    rate.storeButton = &button(s, "StoreBtn", dialog, "Rate in store", {Anchor::Bottom, 0, -70, 220, 72});
    rate.storeButton->bind(rate, "rateus");
    rate.privacyButton = &button(s, "PrivacyBtn", dialog, "Privacy policy", {Anchor::Bottom, 230, -70, 220, 72});
    rate.privacyButton->bind(rate, "Privacypolicy");
    Button& close = button(s, "RateCloseBtn", dialog, "X", {Anchor::TopRight, -50, 50, 64, 64}).also([dialog] {
        dialog->setActive(false);
    });
    // Going back uses the close button, so both ways out run the same handler.
    dialog->add<ModalLayer>().backButton = &close;
    rate.ratingCloseButton = &close;
}

void buildOtherGames(MenuSceneParts& p, RatingControls& rate, SceneObject* dialog) {
    Scene& s = p.scene;
    label(s, "MoreGamesTitle", dialog, "More games", {Anchor::Top, 0, 60, 420, 64});
    // Five buttons to a row: i = 7 gives column 2 and row 1, so x = 0, y = -20 and the caption
    // "Game 8". Both gaps are 20, from widths of 220 at steps of 240 and heights of 110 at steps
    // of 130.
    for (size_t i = 0; i < WebAddresses::kCrossPromotions; ++i) {
        const float x = -480.0f + 240.0f * static_cast<float>(i % 5);
        const float y = -150.0f + 130.0f * static_cast<float>(i / 5);
        const std::string n = std::to_string(i + 1);
        Button& b = button(s, "OtherGameBtn" + n, dialog, "Game " + n, {Anchor::Center, x, y, 220, 110});
        // The handler's name is put together at run time, from "OtherGame1" upwards, so the
        // compiler cannot check it. Raising kCrossPromotions calls for a handler under each new
        // number.
        b.bind(rate, "OtherGame" + n);
        rate.otherGameButtons.push_back(&b);
    }
    Button& close = button(s, "MoreGamesCloseBtn", dialog, "X", {Anchor::TopRight, -50, 50, 64, 64}).also([dialog] {
        dialog->setActive(false);
    });
    dialog->add<ModalLayer>().backButton = &close;
    rate.otherGamesCloseButton = &close;
}
}  // namespace

// Needs the root, the main panel and p.rating. The two dialogs cover the full screen and are
// opened without hiding the main panel, so closing one only has to switch it off.
void buildMenuServices(MenuSceneParts& p) {
    Scene& s = p.scene;
    RatingControls& rate = *p.rating;
    SceneObject* rating = &image(s, "RateUsScr", p.root, "panel", kFullScreen, false).object();
    SceneObject* games = &image(s, "MoreGamesScr", p.root, "panel", kFullScreen, false).object();
    buildRatingDialog(p, rate, rating);
    buildOtherGames(p, rate, games);
    rate.ratingDialog = rating;
    rate.otherGamesDialog = games;
    // The note hangs on the root and not on the dialog, so it can be shown after the dialog has
    // closed.
    rate.thanksNote =
        &label(s, "ThanksTxt", p.root, "Thank you for your rating!", {Anchor::Top, 0, 130, 560, 60}, false).object();
    // This button and the next continue the row that Settings starts at 120: steps of 220 with
    // widths of 200 leave 20 between them.
    rate.ratingOpenButton =
        &button(s, "RateUsBtn", p.mainPanel, "Rate us", {Anchor::BottomLeft, 340, -60, 200, 72}).also([rating] {
            rating->setActive(true);
        });
    rate.otherGamesOpenButton =
        &button(s, "MoreGamesBtn", p.mainPanel, "More games", {Anchor::BottomLeft, 560, -60, 200, 72}).also([games] {
            games->setActive(true);
        });
}

}  // namespace qr
