#pragma once
// The rating and feedback controls: star buttons, the review box, submit, the store page, the
// privacy policy, quitting, and the other games' store pages.
#include <string>
#include <vector>

#include "platform/config/game_config.h"
#include "platform/core/component.h"
#include "platform/ui/widgets.h"

namespace qr {

class RatingControls : public Component {
    QR_COMPONENT(RatingControls)
public:
    // The dialog's controls, for the renderer and for scripts; the handlers need none of them.
    std::vector<Button*> starButtons;
    std::vector<Image*> starImages;
    TextInput* reviewInput = nullptr;
    Label* charactersLeftLabel = nullptr;  // "480 characters left" under the review box
    Button* submitButton = nullptr;
    Button* storeButton = nullptr;
    Button* privacyButton = nullptr;
    Button* quitButton = nullptr;
    std::vector<Button*> otherGameButtons;
    SceneObject* ratingDialog = nullptr;
    Button* ratingOpenButton = nullptr;
    Button* ratingCloseButton = nullptr;
    SceneObject* otherGamesDialog = nullptr;
    Button* otherGamesOpenButton = nullptr;
    Button* otherGamesCloseButton = nullptr;
    // Thanks the player for a submitted rating, for a few seconds, once the dialog has closed.
    SceneObject* thanksNote = nullptr;
    static constexpr double kThanksSeconds = 3;

    void chooseStars(int stars);
    // Fills the first `stars` star images and empties the rest.
    void showStars(int stars);
    // Bound beside storeReview to every edit of the review box: how many characters are left.
    void reviewEdited();
    static std::string charactersLeftText(size_t left);
    // The review box's change handler: keeps the review for the next submit.
    void storeReview(const std::string& text);
    void submitRating();
    void quitGame();
    void openStorePage();
    void openPrivacyPolicy();
    // Opens the store page of another game, 0 to 10.
    void openOtherGame(int index);

protected:
    void onFrame() override;

private:
    double thanksUntil_ = -1;  // game time
    template <int K>
    void otherGame() {
        openOtherGame(K);
    }
    template <size_t... K>
    static void describeOtherGames(ClassBuilder<RatingControls>& c, std::index_sequence<K...>);
    friend void describeRatingControls(ClassBuilder<RatingControls>& c);
    void open(const std::string* url, const char* what);
    const WebAddresses* links() const;
};

}  // namespace qr
