/*
 * Turns button presses and edits around the rating dialog into saved values, analytics events and
 * opened web pages. The chosen stars and the review text go into the key store as they change, and
 * a submit reads them back from there, not from the widgets. Submitting hides the dialog and sets
 * a deadline that the per-frame handler watches to take the thanks note away. Page addresses come
 * from the configuration, and a missing one is logged instead of opened.
 */
#include "services/rating_controls.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "platform/analytics/analytics.h"
#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/core/number_text.h"
#include "state/keys.h"

namespace qr {

// The fold registers one handler per index. Names count from 1 while indices count from 0: K = 0
// becomes "OtherGame1" and calls openOtherGame(0).
template <size_t... K>
void RatingControls::describeOtherGames(ClassBuilder<RatingControls>& c, std::index_sequence<K...>) {
    (c.method("OtherGame" + std::to_string(K + 1), &RatingControls::otherGame<static_cast<int>(K)>), ...);
}

void describeRatingControls(ClassBuilder<RatingControls>& c) {
    c.field("Stars", &RatingControls::starButtons)
        .field("StarImages", &RatingControls::starImages)
        .field("ReviewInput", &RatingControls::reviewInput)
        .field("SubmitButton", &RatingControls::submitButton)
        .field("ThanksTxt", &RatingControls::thanksNote)
        .field("ReviewLeftTxt", &RatingControls::charactersLeftLabel)
        .field("StoreButton", &RatingControls::storeButton)
        .field("PrivacyButton", &RatingControls::privacyButton)
        .field("QuitButton", &RatingControls::quitButton)
        .field("OtherGameButtons", &RatingControls::otherGameButtons)
        .field("RatingDialog", &RatingControls::ratingDialog)
        .field("RatingOpenButton", &RatingControls::ratingOpenButton)
        .field("RatingCloseButton", &RatingControls::ratingCloseButton)
        .field("OtherGamesDialog", &RatingControls::otherGamesDialog)
        .field("OtherGamesOpenButton", &RatingControls::otherGamesOpenButton)
        .field("OtherGamesCloseButton", &RatingControls::otherGamesCloseButton);
    c.method("RateUsInt", &RatingControls::chooseStars)
        .method("InputFields", &RatingControls::reviewEdited)
        .method("StoreReview", &RatingControls::storeReview)
        .method("SubmitBtn", &RatingControls::submitRating)
        .method("QuitBtn", &RatingControls::quitGame)
        .method("rateus", &RatingControls::openStorePage)
        .method("Privacypolicy", &RatingControls::openPrivacyPolicy)
        .method("OpenOtherGame", &RatingControls::openOtherGame);
    // Sized by the same constant that bounds the index in openOtherGame, so the registered
    // handlers and the accepted range change together.
    RatingControls::describeOtherGames(c, std::make_index_sequence<WebAddresses::kCrossPromotions>{});
}

QR_DESCRIBE_AS(RatingControls, "RateUs") { describeRatingControls(c); }

namespace {
// Without an analytics service the event is dropped silently, so callers need no check of their
// own.
void record(Engine& e, const std::string& name, EventData data) {
    if (Analytics* a = e.service<Analytics>()) a->record(name, data);
}

// A typed text as one field of a tab-separated value: tabs, line breaks, other control
// characters and the backslash are written as escapes, so no typed text can add a field.
std::string oneField(const std::string& typed) {
    std::string out;
    out.reserve(typed.size());
    for (char ch : typed) {
        switch (ch) {
        // The backslash needs its own escape, or a typed backslash followed by "t" would read the
        // same as an escaped tab.
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
            // negative there, count as below 0x20 and be escaped. With it they pass through
            // unchanged.
            if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(ch)));
                out += hex;
            } else {
                out += ch;
            }
        }
    }
    return out;
}

// Swaps a "?" from shortestText for "0", so the quit event's time field never carries the question
// mark.
std::string floatText(float v) {
    std::string t = shortestText(v);
    return t == "?" ? std::string("0") : t;
}
}  // namespace

void RatingControls::chooseStars(int stars) { engine().store().setInt(saved::kRatingStars, stars); }

void RatingControls::showStars(int stars) {
    // With 3 stars and five images, indices 0 to 2 are filled and 3 and 4 emptied. Comparing as
    // int keeps a negative count meaning no stars; as size_t it would turn huge and fill them.
    for (size_t j = 0; j < starImages.size(); ++j)
        starImages[j]->fillAmount = static_cast<int>(j) < stars ? 1.0f : 0.0f;
}

std::string RatingControls::charactersLeftText(size_t left) {
    return std::to_string(left) + (left == 1 ? " character left" : " characters left");
}

void RatingControls::reviewEdited() {
    if (!reviewInput || !charactersLeftLabel) return;
    size_t points = 0;
    // Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte "é" counts
    // once.
    for (unsigned char c : reviewInput->text) points += (c & 0xC0) != 0x80 ? 1 : 0;
    const size_t max = reviewInput->maxLength;
    // Both numbers are unsigned, so the test comes before the subtraction: a text over the limit
    // shows 0 instead of a wrapped, enormous count.
    charactersLeftLabel->text = charactersLeftText(points < max ? max - points : 0);
}

void RatingControls::storeReview(const std::string& text) { engine().store().setString(saved::kReview, text); }

void RatingControls::submitRating() {
    KeyStore& store = engine().store();
    engine().log().debug("Rate Int    :  " + std::to_string(store.getInt(saved::kRatingStars)));
    engine().log().debug("Rate String :  " + store.getString(saved::kReview));
    // Four stars, the review "ok" and level 7 give "4", "Review : ok" and "level : 7", joined by
    // tabs. The review is the one free text here, hence the one part that is escaped.
    const std::string value = std::to_string(store.getInt(saved::kRatingStars)) +
                              "\tReview : " + oneField(store.getString(saved::kReview)) +
                              "\tlevel : " + std::to_string(store.getInt(saved::kHighestUnlockedLevel));
    record(engine(), "RateUs", {{"Stars : ", value}});
    if (ratingDialog) ratingDialog->setActive(false);
    if (thanksNote) {
        thanksNote->setActive(true);
        // Submitting again while the note is showing moves the deadline, so it stays for the full
        // time once more.
        thanksUntil_ = engine().time().gameTime + kThanksSeconds;
    }
}

void RatingControls::onFrame() {
    // A negative deadline means no note is pending. A note shown at game time 10 goes on the first
    // frame at 13 or later.
    if (thanksUntil_ < 0 || engine().time().gameTime < thanksUntil_) return;
    thanksUntil_ = -1;
    if (thanksNote) thanksNote->setActive(false);
}

void RatingControls::quitGame() {
    // The event below is recorded after this call, so it depends on requestQuit returning to its
    // caller.
    engine().requestQuit();
    const float minutes = static_cast<float>(engine().time().realSinceStart / 60.0);
    const std::string value =
        floatText(minutes) + "\tlevel : " + std::to_string(engine().store().getInt(saved::kHighestUnlockedLevel));
    record(engine(), "Quit", {{"Time : ", value}});
}

void RatingControls::openStorePage() {
    const WebAddresses* l = links();
    // A null address stands for "not configured" and is handled in open(). The event below is
    // recorded whether or not a page was opened.
    open(l ? &l->storePage : nullptr, "store page");
    record(engine(), "RateUs", {{"Level : ", engine().store().getInt(saved::kHighestUnlockedLevel)}});
}

void RatingControls::openPrivacyPolicy() {
    const WebAddresses* l = links();
    open(l ? &l->privacyPolicy : nullptr, "privacy policy");
}

void RatingControls::openOtherGame(int index) {
    const WebAddresses* l = links();
    // The sign is tested before the cast, which would turn -1 into a huge index. An unknown index
    // ends in the same log message as a missing address.
    const bool known = index >= 0 && static_cast<size_t>(index) < WebAddresses::kCrossPromotions;
    open(l && known ? &l->crossPromotion[static_cast<size_t>(index)] : nullptr, "other game's store page");
}

// Null when there is no configuration service or it holds no links. Otherwise the pointer refers
// to the configuration's own data, so use it at once and don't keep it.
const WebAddresses* RatingControls::links() const {
    const GameConfig* cfg = engine().service<GameConfig>();
    return cfg && cfg->links ? &*cfg->links : nullptr;
}

void RatingControls::open(const std::string* url, const char* what) {
    if (!url) {
        engine().log().error(std::string("The ") + what +
                             " has no web address in the configuration; nothing was opened.");
        return;
    }
    engine().openUrl(*url);
}

}  // namespace qr
