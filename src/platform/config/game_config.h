#pragma once
// Identifiers and web addresses from the configuration file, never from code. A file that cannot
// be read, does not parse, has an unknown key or a wrong value leaves the ad and link features
// off; each problem is reported with the file, line and key.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qr {

struct AdIdentifiers {
    std::string appId;              // banner-and-interstitial service account
    std::string bannerUnit;         // both banners
    std::string interstitialUnit1;  // interstitial 1 of every pair
    std::string interstitialUnit2;  // interstitial 2 of every pair
    std::string videoGameId;        // video service account
};

struct WebAddresses {
    static constexpr size_t kCrossPromotions = 11;
    std::string storePage;
    std::string privacyPolicy;
    std::array<std::string, kCrossPromotions> crossPromotion;
};

// One entry of the [keys] table as the file has it; the keyboard bindings check the names. Its
// problems never switch ads or links off.
struct ConfiguredKeys {
    std::string action;              // "gas"
    std::vector<std::string> names;  // key names, as written
    std::string where;               // FILE:LINE
    std::string problem;             // not empty: the value is not a name or a list of names
};

struct GameConfig {
    std::optional<AdIdentifiers> ads;   // absent: no ad is requested or shown
    std::optional<WebAddresses> links;  // absent: link buttons open nothing
    std::vector<std::string> errors;    // one clear line per problem found
    std::vector<std::string> notes;     // problems that switch nothing off (a file not read)
    std::vector<ConfiguredKeys> keys;   // in file order, the user's file after the shipped one
};

// Reads `shipped`, then `user` (when given and present) over it.
GameConfig loadGameConfig(const std::filesystem::path& shipped, const std::optional<std::filesystem::path>& user);

// The file that comes with the game (share/games/quadrace beside an installed executable first,
// then config/ in the executable's own folder, as a build has it), and $XDG_CONFIG_HOME/quadrace/quadrace.toml (default
// ~/.config/...), or nothing when neither variable gives a home.
std::filesystem::path shippedConfigPath();
std::optional<std::filesystem::path> userConfigPath();

// Whether `url` is an absolute http or https address with a host.
bool isWebAddress(const std::string& url);

}  // namespace qr
