// The same round trips against every key store, and for the one on disk again after reopening.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/store/memory_store.h"
#include "platform/store/open_key_store.h"
#include "state/keys.h"
#include "store_test_support.h"

namespace qr {
namespace {

// Runs one table of write and check pairs against both the memory store and the SQLite store, so
// that both are held to the same answers. A case writes to an empty store and is checked at once;
// for SQLite the store is then destroyed, opened again on the same folder and checked a second
// time, which catches values that lived only in memory. The check gets a const store because it
// has to hold twice. The table's index, combined with the backend, is the test parameter, so a new
// entry is picked up for both stores.
struct RoundTrip {
    const char* name;
    std::function<void(KeyStore&)> write;
    std::function<void(const KeyStore&)> check;
};

// The loop stops at the first line that reaches 102400 bytes, which gives 102405. Each line
// carries a two-byte character, both kinds of quote, a semicolon and a newline. The first 5000
// bytes, used as a key below, end exactly after "lap 364", so the cut does not split a character.
const std::string kLongText = [] {
    std::string s;
    for (int i = 0; s.size() < 100 * 1024; ++i) s += "lap " + std::to_string(i) + " \xC3\xBC'\";\n";
    return s;
}();

const RoundTrip kRoundTrips[] = {
    {"AbsentKeysReadAsDefaults", [](KeyStore&) {},
     [](const KeyStore& s) {
         EXPECT_EQ(s.getInt(saved::kLevelNumber), 0);
         EXPECT_EQ(s.getFloat(saved::kPlayerTime), 0.0f);
         EXPECT_EQ(s.getString(saved::kPlayerName), "");
         // The second argument comes back for an absent key; without it the default is 0 or empty
         // text, as above.
         EXPECT_EQ(s.getInt(saved::kLevelNumber, 7), 7);
         EXPECT_EQ(s.getString(saved::kPlayerName, "nobody"), "nobody");
         EXPECT_FALSE(s.has(saved::kLevelNumber));
         EXPECT_TRUE(s.keys().empty());
     }},
    {"TypesAreKept",
     [](KeyStore& s) {
         s.setInt(saved::kLevelNumber, 12);
         s.setFloat(saved::kPlayerTime, 63.25f);
         s.setFloat(kRacerKeys[1].timeKey, 2.0f);  // a whole number stays a float
         s.setString(saved::kPlayerName, "Ann");
         s.setString(SavedKey{"digits"}, "42");  // digits stay text
     },
     [](const KeyStore& s) {
         EXPECT_EQ(s.getInt(saved::kLevelNumber), 12);
         EXPECT_EQ(s.getFloat(saved::kPlayerTime), 63.25f);
         EXPECT_EQ(s.getFloat(kRacerKeys[1].timeKey), 2.0f);
         // Kinds are not converted on reading: the stored 2.0 asked for as an int gives the
         // caller's -1, not 2.
         EXPECT_EQ(s.getInt(kRacerKeys[1].timeKey, -1), -1);
         EXPECT_EQ(s.getString(saved::kPlayerName), "Ann");
         EXPECT_EQ(s.getString(SavedKey{"digits"}), "42");
         // Text that looks like a number is not parsed either, so this is the default 0 and not
         // 42.
         EXPECT_EQ(s.getInt(SavedKey{"digits"}), 0);
         EXPECT_EQ(s.getFloat(saved::kLevelNumber), 0.0f);
         EXPECT_EQ(s.getString(saved::kLevelNumber), "");
         EXPECT_EQ(s.getInt(saved::kPlayerTime), 0);
         EXPECT_EQ(s.getInt(saved::kPlayerName), 0);
     }},
    {"ExtremeNumbers",
     [](KeyStore& s) {
         s.setInt(SavedKey{"min"}, std::numeric_limits<int32_t>::min());
         s.setInt(SavedKey{"max"}, std::numeric_limits<int32_t>::max());
         s.setFloat(SavedKey{"big"}, std::numeric_limits<float>::max());
         s.setFloat(SavedKey{"tiny"}, std::numeric_limits<float>::denorm_min());
         // The smallest float above zero, which a store that rounds or prints too few digits would
         // turn into 0.
         s.setFloat(SavedKey{"third"}, 1.0f / 3.0f);
         s.setFloat(SavedKey{"minusInf"}, -std::numeric_limits<float>::infinity());
         s.setFloat(SavedKey{"nan"}, std::numeric_limits<float>::quiet_NaN());
     },
     [](const KeyStore& s) {
         EXPECT_EQ(s.getInt(SavedKey{"min"}), std::numeric_limits<int32_t>::min());
         EXPECT_EQ(s.getInt(SavedKey{"max"}), std::numeric_limits<int32_t>::max());
         EXPECT_EQ(s.getFloat(SavedKey{"big"}), std::numeric_limits<float>::max());
         EXPECT_EQ(s.getFloat(SavedKey{"tiny"}), std::numeric_limits<float>::denorm_min());
         EXPECT_EQ(s.getFloat(SavedKey{"third"}), 1.0f / 3.0f);
         EXPECT_EQ(s.getFloat(SavedKey{"minusInf"}), -std::numeric_limits<float>::infinity());
         // NaN is not equal to itself, hence isnan. The default of 1.0f tells a stored NaN from a
         // missing one; SQLite turns a NaN bound as a number into NULL, so this value needs care
         // in a store built on it.
         EXPECT_TRUE(std::isnan(s.getFloat(SavedKey{"nan"}, 1.0f)));
     }},
    {"OverwriteWithAnotherType",
     [](KeyStore& s) {
         s.setInt(SavedKey{"k"}, 1);
         s.setString(SavedKey{"k"}, "now text");
         s.setString(SavedKey{"f"}, "text first");
         s.setFloat(SavedKey{"f"}, 0.5f);
         s.setInt(SavedKey{"n"}, 1);
         s.setInt(SavedKey{"n"}, 2);
     },
     [](const KeyStore& s) {
         // The text replaced the int under the same key, so the int read falls back to -1 instead
         // of finding the old 1.
         EXPECT_EQ(s.getInt(SavedKey{"k"}, -1), -1);
         EXPECT_EQ(s.getString(SavedKey{"k"}), "now text");
         EXPECT_EQ(s.getFloat(SavedKey{"f"}), 0.5f);
         EXPECT_EQ(s.getString(SavedKey{"f"}, "none"), "none");
         EXPECT_EQ(s.getInt(SavedKey{"n"}), 2);
         // The keys come back sorted, not in the order k, f, n in which they were written, and a
         // key written twice is listed once.
         EXPECT_EQ(s.keys(), (std::vector<std::string>{"f", "k", "n"}));
     }},
    {"EmptyKeyAndEmptyText",
     [](KeyStore& s) {
         s.setInt(SavedKey{""}, 5);
         s.setString(saved::kPlayerName, "");
     },
     [](const KeyStore& s) {
         EXPECT_EQ(s.getInt(SavedKey{""}), 5);
         EXPECT_TRUE(s.has(saved::kPlayerName));
         // Stored empty text must differ from no value: a store that mixed them up would return
         // "absent" here.
         EXPECT_EQ(s.getString(saved::kPlayerName, "absent"), "");
     }},
    {"HundredKilobyteText", [](KeyStore& s) { s.setString(SavedKey{kLongText.substr(0, 5000)}, kLongText); },
     [](const KeyStore& s) { EXPECT_EQ(s.getString(SavedKey{kLongText.substr(0, 5000)}), kLongText); }},
    {"QuotesAndSqlLookingText",
     [](KeyStore& s) {
         // Pasted into an SQL statement instead of bound to it, this key would end the statement
         // and drop the table.
         s.setString(SavedKey{"'); DROP TABLE prefs;--"}, "'); DROP TABLE x;--");
         s.setString(SavedKey{"q"}, "\"double\" and 'single' and `back` %s %n \\ ?1 :name");
         s.setInt(SavedKey{"x' OR '1'='1"}, 3);
     },
     [](const KeyStore& s) {
         EXPECT_EQ(s.getString(SavedKey{"'); DROP TABLE prefs;--"}), "'); DROP TABLE x;--");
         EXPECT_EQ(s.getString(SavedKey{"q"}), "\"double\" and 'single' and `back` %s %n \\ ?1 :name");
         EXPECT_EQ(s.getInt(SavedKey{"x' OR '1'='1"}), 3);
         // The key with the quote is stored whole, so its first letter alone finds nothing.
         EXPECT_EQ(s.getInt(SavedKey{"x"}), 0);
         EXPECT_EQ(s.keys().size(), 3u);
     }},
    {"Utf8",
     [](KeyStore& s) {
         // The name mixes characters of two, three and four bytes in UTF-8.
         s.setString(saved::kPlayerName, "J\xC3\xBCrgen \xE5\x90\x8D\xE5\x89\x8D \xF0\x9F\x8F\x8D\xEF\xB8\x8F");
         s.setInt(SavedKey{"\xC3\xA9tape"}, 4);
     },
     [](const KeyStore& s) {
         EXPECT_EQ(s.getString(saved::kPlayerName),
                   "J\xC3\xBCrgen \xE5\x90\x8D\xE5\x89\x8D \xF0\x9F\x8F\x8D\xEF\xB8\x8F");
         EXPECT_EQ(s.getInt(SavedKey{"\xC3\xA9tape"}), 4);
         // Accented and plain letters are different keys; nothing is folded.
         EXPECT_EQ(s.getInt(SavedKey{"etape"}), 0);
     }},
    {"Remove",
     [](KeyStore& s) {
         s.setInt(kBoughtQuadKeys[0], 1);
         s.setInt(kBoughtQuadKeys[1], 1);
         s.remove(kBoughtQuadKeys[0]);
         // Removing a key that was never written must do nothing and raise no error.
         s.remove(SavedKey{"never written"});
         s.setFloat(SavedKey{"gone and back"}, 1.5f);
         s.remove(SavedKey{"gone and back"});
         // The key returns with another kind, so neither the removal nor the old float may linger.
         s.setString(SavedKey{"gone and back"}, "back");
     },
     [](const KeyStore& s) {
         EXPECT_FALSE(s.has(kBoughtQuadKeys[0]));
         EXPECT_EQ(s.getInt(kBoughtQuadKeys[1]), 1);
         EXPECT_EQ(s.getString(SavedKey{"gone and back"}), "back");
         EXPECT_EQ(s.keys(), (std::vector<std::string>{"gone and back", "quad3"}));
     }},
    {"RemoveAll",
     [](KeyStore& s) {
         for (int i = 0; i < 20; ++i) s.setInt(SavedKey{"k" + std::to_string(i)}, i);
         s.removeAll();
         // A write straight after removeAll() must survive it, also on disk, where the order of
         // the two matters.
         s.setString(SavedKey{"after"}, "yes");
     },
     [](const KeyStore& s) {
         EXPECT_EQ(s.keys(), (std::vector<std::string>{"after"}));
         EXPECT_EQ(s.getInt(SavedKey{"k3"}, -1), -1);
     }},
    {"ManyKeys",
     [](KeyStore& s) {
         for (int i = 0; i < 300; ++i) s.setInt(SavedKey{"key" + std::to_string(i)}, i * 7);
     },
     [](const KeyStore& s) {
         ASSERT_EQ(s.keys().size(), 300u);
         for (int i = 0; i < 300; ++i) EXPECT_EQ(s.getInt(SavedKey{"key" + std::to_string(i)}), i * 7);
     }},
};

enum class Backend { Memory, Sqlite };

class KeyStoreRoundTrip : public ::testing::TestWithParam<std::tuple<Backend, size_t>> {
protected:
    test::ScratchDir dir;
    // A second call for SQLite opens the same folder and so sees what the first store saved, while
    // for Memory it gives a new empty store. The front() in the message is evaluated only when the
    // check fails, so an empty error list is not touched.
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
    // Only SQLite is reopened, as a new memory store would be empty and fail the check.
    if (std::get<0>(GetParam()) == Backend::Sqlite) {
        // The first store has to be closed before the next one opens, so that the second check
        // reads what reached the disk.
        store.reset();
        SCOPED_TRACE("after reopening");
        c.check(*open());
    }
}

// Two backends times eleven cases give 22 tests.
INSTANTIATE_TEST_SUITE_P(AllStores, KeyStoreRoundTrip,
                         ::testing::Combine(::testing::Values(Backend::Memory, Backend::Sqlite),
                                            ::testing::Range<size_t>(0, std::size(kRoundTrips))),
                         [](const auto& test) {
                             // Gives names such as Sqlite_Remove, so a failure shows both the
                             // store and the case.
                             return std::string(std::get<0>(test.param) == Backend::Memory ? "Memory_" : "Sqlite_") +
                                    kRoundTrips[std::get<1>(test.param)].name;
                         });

}  // namespace
}  // namespace qr
