// The analytics recorder: typed values in one JSON object per line, written at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/analytics/event_log.h"
#include "platform/core/log.h"

namespace qr {
namespace {

namespace fs = std::filesystem;

// A line that isn't a complete JSON value makes parse throw, which fails the calling test, so an
// event spread over two lines is caught here. A file that can't be opened gives an empty vector.
std::vector<nlohmann::json> readLines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(EventLog, AppendsOneTypedObjectPerEventAndFlushesEach) {
    fs::path dir = fs::temp_directory_path() / "qr-events-append";
    // The recorder appends, so a file left by an aborted run would upset the line counts below.
    // This also removes the folder, and the test doesn't recreate it: the recorder has to.
    fs::remove_all(dir);
    Log log;
    {
        EventLog events(log, dir / "analytics.jsonl");
        events.record("LevelNumber", {{"Levels :", 7}});
        events.record("Quit", {{"Time : ", std::string("1.5\tlevel : 3")}});
        // Read while the recorder is still open: nothing waits in a buffer.
        auto lines = readLines(dir / "analytics.jsonl");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["name"], "LevelNumber");
        EXPECT_TRUE(lines[0]["data"]["Levels :"].is_number_integer());
        EXPECT_EQ(lines[0]["data"]["Levels :"], 7);
        EXPECT_EQ(lines[1]["data"]["Time : "], "1.5\tlevel : 3");
        EXPECT_TRUE(lines[1]["time"].is_string());
        EXPECT_EQ(events.events().size(), 2u);
    }
    {
        // The first recorder is closed by the end of its scope. Opening the same path again must
        // keep its two lines, so one more event makes three.
        EventLog again(log, dir / "analytics.jsonl");
        again.record("RateUs", {{"Level : ", 1}});
    }
    EXPECT_EQ(readLines(dir / "analytics.jsonl").size(), 3u);
    EXPECT_TRUE(log.errorLines().empty());
    fs::remove_all(dir);
}

TEST(EventLog, UnwritableFileKeepsEventsInMemoryAndSaysSo) {
    Log log;
    log.setEchoErrors(false);
    // Folders can't be created under /proc, even by root, so opening fails whatever rights the
    // tests run with.
    EventLog events(log, fs::path("/proc/qr-no-such-dir/analytics.jsonl"));
    events.record("Quit", {{"Time : ", std::string("0")}});
    events.record("Quit", {{"Time : ", std::string("0")}});
    EXPECT_EQ(events.events().size(), 2u);
    // Two events but one error line: the failed open is reported once, not per event.
    ASSERT_EQ(log.errorLines().size(), 1u);
    EXPECT_NE(log.errorLines()[0].find("analytics.jsonl cannot be opened"), std::string::npos);
}

TEST(EventLog, LineHoldsTimeNameAndDataWithPlayerTextIntact) {
    // 1700000000 s after the epoch is 22:13:20 UTC on 2023-11-14, and the remaining 123 ms must
    // survive as the fraction.
    RecordedEvent e{std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000123)),
                    "RateUs",
                    {{"Stars : ", std::string("5\tReview : \"great\" {}\n")}, {"n", 2.5f}, {"b", true}}};
    auto j = nlohmann::json::parse(EventLog::jsonLine(e));
    EXPECT_EQ(j["time"], "2023-11-14T22:13:20.123Z");
    EXPECT_EQ(j["name"], "RateUs");
    EXPECT_EQ(j["data"]["Stars : "], "5\tReview : \"great\" {}\n");
    EXPECT_TRUE(j["data"]["n"].is_number_float());
    EXPECT_TRUE(j["data"]["b"].is_boolean());
    // The newline inside the Stars text has to be written as an escape. A raw one would split the
    // record in two for a reader that goes line by line.
    EXPECT_EQ(EventLog::jsonLine(e).find('\n'), std::string::npos);
}

}  // namespace
}  // namespace qr
