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
    std::vector<Button*> Stars;
    std::vector<Image*> StarImages;
    TextInput* ReviewInput = nullptr;
    Button* SubmitButton = nullptr;
    Button* StoreButton = nullptr;
    Button* PrivacyButton = nullptr;
    Button* QuitButton = nullptr;
    std::vector<Button*> OtherGameButtons;
    SceneObject* RatingDialog = nullptr;
    Button* RatingOpenButton = nullptr;
    Button* RatingCloseButton = nullptr;
    SceneObject* OtherGamesDialog = nullptr;
    Button* OtherGamesOpenButton = nullptr;
    Button* OtherGamesCloseButton = nullptr;

    void chooseStars(int stars);
    void fillStar(Image& img) { img.fillAmount = 1.0f; }
    void clearStar(Image& img) { img.fillAmount = 0.0f; }
    void InputFields() {}
    // The review box's change handler: keeps the review for the next submit.
    void StoreReview(const std::string& text);
    void SubmitBtn();
    void QuitBtn();
    void openStorePage();
    void openPrivacyPolicy();
    // Opens the store page of another game, 0 to 10.
    void OpenOtherGame(int index);

private:
    template <int K>
    void otherGame() {
        OpenOtherGame(K);
    }
    template <size_t... K>
    static void describeOtherGames(ClassBuilder<RatingControls>& c, std::index_sequence<K...>);
    friend void describeRatingControls(ClassBuilder<RatingControls>& c);
    void open(const std::string* url, const char* what);
    const WebAddresses* links() const;
};

}  // namespace qr
