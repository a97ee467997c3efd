// The same round trips against every key store, and for the one on disk again after reopening.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/store/memory_store.h"
#include "platform/store/open_key_store.h"
#include "store_test_support.h"

namespace qr {
namespace {

struct RoundTrip {
    const char* name;
    std::function<void(KeyStore&)> write;
    std::function<void(const KeyStore&)> check;
};

const std::string kLongText = [] {
    std::string s;
    for (int i = 0; s.size() < 100 * 1024; ++i) s += "lap " + std::to_string(i) + " \xC3\xBC'\";\n";
    return s;
}();

const RoundTrip kRoundTrips[] = {
    {"AbsentKeysReadAsDefaults", [](KeyStore&) {},
     [](const KeyStore& s) {
         EXPECT_EQ(s.getInt("LevelNumber"), 0);
         EXPECT_EQ(s.getFloat("playertime"), 0.0f);
         EXPECT_EQ(s.getString("playername"), "");
         EXPECT_EQ(s.getInt("LevelNumber", 7), 7);
         EXPECT_EQ(s.getString("playername", "nobody"), "nobody");
         EXPECT_FALSE(s.has("LevelNumber"));
         EXPECT_TRUE(s.keys().empty());
     }},
    {"TypesAreKept",
     [](KeyStore& s) {
         s.setInt("LevelNumber", 12);
         s.setFloat("playertime", 63.25f);
         s.setFloat("a1", 2.0f);  // a whole number stays a float
         s.setString("playername", "Ann");
         s.setString("digits", "42");  // digits stay text
     },
     [](const KeyStore& s) {
         EXPECT_EQ(s.getInt("LevelNumber"), 12);
         EXPECT_EQ(s.getFloat("playertime"), 63.25f);
         EXPECT_EQ(s.getFloat("a1"), 2.0f);
         EXPECT_EQ(s.getInt("a1", -1), -1);
         EXPECT_EQ(s.getString("playername"), "Ann");
         EXPECT_EQ(s.getString("digits"), "42");
         EXPECT_EQ(s.getInt("digits"), 0);
         EXPECT_EQ(s.getFloat("LevelNumber"), 0.0f);
         EXPECT_EQ(s.getString("LevelNumber"), "");
         EXPECT_EQ(s.getInt("playertime"), 0);
         EXPECT_EQ(s.getInt("playername"), 0);
     }},
    {"ExtremeNumbers",
     [](KeyStore& s) {
         s.setInt("min", std::numeric_limits<int32_t>::min());
         s.setInt("max", std::numeric_limits<int32_t>::max());
         s.setFloat("big", std::numeric_limits<float>::max());
         s.setFloat("tiny", std::numeric_limits<float>::denorm_min());
         s.setFloat("third", 1.0f / 3.0f);
         s.setFloat("minusInf", -std::numeric_limits<float>::infinity());
         s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
     },
     [](const KeyStore& s) {
         EXPECT_EQ(s.getInt("min"), std::numeric_limits<int32_t>::min());
         EXPECT_EQ(s.getInt("max"), std::numeric_limits<int32_t>::max());
         EXPECT_EQ(s.getFloat("big"), std::numeric_limits<float>::max());
         EXPECT_EQ(s.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
         EXPECT_EQ(s.getFloat("third"), 1.0f / 3.0f);
         EXPECT_EQ(s.getFloat("minusInf"), -std::numeric_limits<float>::infinity());
         EXPECT_TRUE(std::isnan(s.getFloat("nan", 1.0f)));
     }},
    {"OverwriteWithAnotherType",
     [](KeyStore& s) {
         s.setInt("k", 1);
         s.setString("k", "now text");
         s.setString("f", "text first");
         s.setFloat("f", 0.5f);
         s.setInt("n", 1);
         s.setInt("n", 2);
     },
     [](const KeyStore& s) {
         EXPECT_EQ(s.getInt("k", -1), -1);
         EXPECT_EQ(s.getString("k"), "now text");
         EXPECT_EQ(s.getFloat("f"), 0.5f);
         EXPECT_EQ(s.getString("f", "none"), "none");
         EXPECT_EQ(s.getInt("n"), 2);
         EXPECT_EQ(s.keys(), (std::vector<std::string>{"f", "k", "n"}));
     }},
    {"EmptyKeyAndEmptyText",
     [](KeyStore& s) {
         s.setInt("", 5);
         s.setString("playername", "");
     },
     [](const KeyStore& s) {
         EXPECT_EQ(s.getInt(""), 5);
         EXPECT_TRUE(s.has("playername"));
         EXPECT_EQ(s.getString("playername", "absent"), "");
     }},
    {"HundredKilobyteText", [](KeyStore& s) { s.setString(kLongText.substr(0, 5000), kLongText); },
     [](const KeyStore& s) { EXPECT_EQ(s.getString(kLongText.substr(0, 5000)), kLongText); }},
    {"QuotesAndSqlLookingText",
     [](KeyStore& s) {
         s.setString("'); DROP TABLE prefs;--", "'); DROP TABLE x;--");
         s.setString("q", "\"double\" and 'single' and `back` %s %n \\ ?1 :name");
         s.setInt("x' OR '1'='1", 3);
     },
     [](const KeyStore& s) {
         EXPECT_EQ(s.getString("'); DROP TABLE prefs;--"), "'); DROP TABLE x;--");
         EXPECT_EQ(s.getString("q"), "\"double\" and 'single' and `back` %s %n \\ ?1 :name");
         EXPECT_EQ(s.getInt("x' OR '1'='1"), 3);
         EXPECT_EQ(s.getInt("x"), 0);
         EXPECT_EQ(s.keys().size(), 3u);
     }},
    {"Utf8",
     [](KeyStore& s) {
         s.setString("playername", "J\xC3\xBCrgen \xE5\x90\x8D\xE5\x89\x8D \xF0\x9F\x8F\x8D\xEF\xB8\x8F");
         s.setInt("\xC3\xA9tape", 4);
     },
     [](const KeyStore& s) {
         EXPECT_EQ(s.getString("playername"), "J\xC3\xBCrgen \xE5\x90\x8D\xE5\x89\x8D \xF0\x9F\x8F\x8D\xEF\xB8\x8F");
         EXPECT_EQ(s.getInt("\xC3\xA9tape"), 4);
         EXPECT_EQ(s.getInt("etape"), 0);
     }},
    {"Remove",
     [](KeyStore& s) {
         s.setInt("quad2", 1);
         s.setInt("quad3", 1);
         s.remove("quad2");
         s.remove("never written");
         s.setFloat("gone and back", 1.5f);
         s.remove("gone and back");
         s.setString("gone and back", "back");
     },
     [](const KeyStore& s) {
         EXPECT_FALSE(s.has("quad2"));
         EXPECT_EQ(s.getInt("quad3"), 1);
         EXPECT_EQ(s.getString("gone and back"), "back");
         EXPECT_EQ(s.keys(), (std::vector<std::string>{"gone and back", "quad3"}));
     }},
    {"RemoveAll",
     [](KeyStore& s) {
         for (int i = 0; i < 20; ++i) s.setInt("k" + std::to_string(i), i);
         s.removeAll();
         s.setString("after", "yes");
     },
     [](const KeyStore& s) {
         EXPECT_EQ(s.keys(), (std::vector<std::string>{"after"}));
         EXPECT_EQ(s.getInt("k3", -1), -1);
     }},
    {"ManyKeys",
     [](KeyStore& s) {
         for (int i = 0; i < 300; ++i) s.setInt("key" + std::to_string(i), i * 7);
     },
     [](const KeyStore& s) {
         ASSERT_EQ(s.keys().size(), 300u);
         for (int i = 0; i < 300; ++i) EXPECT_EQ(s.getInt("key" + std::to_string(i)), i * 7);
     }},
};

enum class Backend { Memory, Sqlite };

class KeyStoreRoundTrip : public ::testing::TestWithParam<std::tuple<Backend, size_t>> {
protected:
    test::ScratchDir dir;
    std::unique_ptr<KeyStore> open() {
        if (std::get<0>(GetParam()) == Backend::Memory) return std::make_unique<MemoryStore>();
        OpenedStore o = openKeyStore(dir.str());
        EXPECT_NE(o.disk, nullptr);
        EXPECT_TRUE(o.errors.empty()) << o.errors.front();
        return std::move(o.store);
    }
};

TEST_P(KeyStoreRoundTrip, ReadsBackWhatWasWritten) {
    const RoundTrip& c = kRoundTrips[std::get<1>(GetParam())];
    auto store = open();
    c.write(*store);
    c.check(*store);
    if (std::get<0>(GetParam()) == Backend::Sqlite) {
        store.reset();
        SCOPED_TRACE("after reopening");
        c.check(*open());
    }
}

INSTANTIATE_TEST_SUITE_P(AllStores, KeyStoreRoundTrip,
                         ::testing::Combine(::testing::Values(Backend::Memory, Backend::Sqlite),
                                            ::testing::Range<size_t>(0, std::size(kRoundTrips))),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param) == Backend::Memory ? "Memory_" : "Sqlite_") +
                                    kRoundTrips[std::get<1>(test.param)].name;
                         });

}  // namespace
}  // namespace qr
