#pragma once
// What each of the five quad bikes costs and the saved key that marks it bought. The one price
// list of the game.
#include <array>
#include <optional>
#include <string_view>

#include "state/keys.h"

namespace qr {

struct QuadOffer {
    std::optional<SavedKey> ownershipKey;  // none: always owned
    int price;                             // coins
    std::string_view priceText;
    std::string_view shortText;  // shown when the balance does not cover the price
};

inline constexpr std::array<QuadOffer, 5> kQuadOffers{{
    {std::nullopt, 0, "", ""},
    {kBoughtQuadKeys[0], 25000, "Buy in 25,000 coins", "Not Enough Coins! Buy in 25,000 coins"},
    {kBoughtQuadKeys[1], 50000, "Buy in 50,000 coins", "Not Enough Coins! Buy in 50,000 coins"},
    {kBoughtQuadKeys[2], 75000, "Buy in 75,000 coins", "Not Enough Coins! Buy in 75,000 coins"},
    {kBoughtQuadKeys[3], 100000, "Buy in 100,000 coins", "Not Enough Coins! Buy in 100,000 coins"},
}};

inline constexpr int kQuadCount = static_cast<int>(kQuadOffers.size());

// Browsing wraps around at both ends.
inline constexpr int nextQuad(int i) { return (i + 1) % kQuadCount; }
inline constexpr int previousQuad(int i) { return (i + kQuadCount - 1) % kQuadCount; }

}  // namespace qr
