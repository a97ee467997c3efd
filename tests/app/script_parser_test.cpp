// Reading scenario-script lines: words, texts, numbers, references, and lines against the table.
#include <gtest/gtest.h>

#include "app/script_command.h"

namespace qr::script {
namespace {

// Works up from the smallest piece of a script to a whole line: tokens, numbers and booleans,
// references, then complete lines read against the table from defaultCommands(). No engine or
// scene is needed, since parsing touches only text. Most tests walk a table of cases and print the
// offending line on failure, so a new form is covered by adding an entry. The parsers report
// refusal through their result, and those that take an error text must also fill it with a reason.
// The last test ties the table to a written list of command names.
TEST(ScriptTokens, WordsTextsAndEscapes) {
    struct Case {
        const char* line;
        // The quoted flag has to survive tokenizing because later steps depend on it: a bare 5 is
        // a whole number while "5" in quotes is refused as one.
        std::vector<std::pair<std::string, bool>> want;  // text, quoted
    };
    // Raw literals hand their backslashes to the tokenizer untouched, while the expected texts are
    // ordinary literals. So the two characters \t inside quotes must come out as one real tab,
    // whereas the tab in the first case is a real one that only separates words. A # inside quotes
    // is plain text, "" is a token of its own, and a blank line succeeds with no tokens.
    const Case cases[] = {
        {"set-int  Coins\t5", {{"set-int", false}, {"Coins", false}, {"5", false}}},
        {R"(type X.y "a \"b\" \\ c")", {{"type", false}, {"X.y", false}, {"a \"b\" \\ c", true}}},
        {R"(t "tab\there" "line\nbreak")", {{"t", false}, {"tab\there", true}, {"line\nbreak", true}}},
        {R"(t "" "#not a comment")", {{"t", false}, {"", true}, {"#not a comment", true}}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        std::vector<Token> got;
        std::string error;
        ASSERT_TRUE(tokenize(c.line, got, error)) << c.line << ": " << error;
        // The sizes must agree before the loop indexes both lists, so a mismatch ends the test
        // here instead of reading past an end.
        ASSERT_EQ(got.size(), c.want.size()) << c.line;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.want[i].first) << c.line;
            EXPECT_EQ(got[i].quoted, c.want[i].second) << c.line;
        }
    }
}

TEST(ScriptTokens, MalformedTextsAreRefused) {
    // In order: a text never closed, an escape that does not exist, a letter right after the
    // closing quote, a quote opening inside a bare word, and a backslash with nothing after it.
    const char* bad[] = {R"(t "open)", R"(t "bad \q escape")", R"(t "a"b)", R"(t a"b")", R"(t "ends in \)"};
    for (const char* line : bad) {
        std::vector<Token> got;
        std::string error;
        EXPECT_FALSE(tokenize(line, got, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

TEST(ScriptNumbers, StrictDecimalForms) {
    EXPECT_EQ(parseInteger("42"), 42);
    EXPECT_EQ(parseInteger("-7"), -7);
    // The whole text must be an optional minus and digits. A leading space or a trailing letter is
    // refused, not skipped, and 4.0 is no integer although its value is whole.
    for (const char* s : {"", "-", "+3", "4.0", "1e3", "0x10", " 1", "12a"}) EXPECT_FALSE(parseInteger(s)) << s;

    // The result is dereferenced unchecked, so only texts the parser accepts belong in this group.
    EXPECT_DOUBLE_EQ(*parseNumber("90"), 90.0);
    EXPECT_DOUBLE_EQ(*parseNumber("-0.25"), -0.25);
    EXPECT_DOUBLE_EQ(*parseNumber("1.5e3"), 1500.0);
    EXPECT_DOUBLE_EQ(*parseNumber("2E-2"), 0.02);
    EXPECT_DOUBLE_EQ(*parseNumber("1e+2"), 100.0);
    // A point needs digits on both sides, and an exponent needs digits after its sign. The words
    // inf and nan are refused although the C library's strtod reads them, and 1e999 is well formed
    // but too large for a double.
    for (const char* s : {"", ".5", "5.", "1e", "1e+", "inf", "nan", "1.2.3", "--1", "1,5", "1e999"})
        EXPECT_FALSE(parseNumber(s)) << s;

    EXPECT_EQ(parseBool("true"), true);
    EXPECT_EQ(parseBool("false"), false);
    // Only the two lower-case words count; 1 is no boolean here, even though the flag winlose is
    // set with a whole number.
    EXPECT_FALSE(parseBool("True"));
    EXPECT_FALSE(parseBool("1"));
}

TEST(ScriptReferences, ThreeForms) {
    std::string error;
    auto a = parseReference("MenuScreen.CoinsTxt", error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->className, "MenuScreen");
    EXPECT_EQ(a->member, "CoinsTxt");
    // Without an @ part the object name is empty, and without brackets the index is unset, which
    // differs from an index of 0.
    EXPECT_EQ(a->objectName, "");
    EXPECT_FALSE(a->index);

    auto b = parseReference("LevelScreen.levels[12]", error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->member, "levels");
    EXPECT_EQ(b->index, 12u);

    auto c = parseReference("Dravel_AI@OppQuad1.totalWaypointPassed", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->className, "Dravel_AI");
    EXPECT_EQ(c->objectName, "OppQuad1");
    EXPECT_EQ(c->member, "totalWaypointPassed");

    // Class and member must both be there, an @ needs a name after it, and the brackets must close
    // around plain digits. Names neither start with a digit nor contain a minus.
    for (const char* s : {"NoDot", "A.", ".field", "A@.f", "A.f[", "A.f[-1]", "A.f[x]", "A.f]", "1A.f", "A.f-g"}) {
        // Cleared so that a message left by the previous entry cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(parseReference(s, error)) << s;
        EXPECT_NE(error.find("is not a reference"), std::string::npos) << s << ": " << error;
    }
}

TEST(ScriptLines, GoodLinesFitTheirCommand) {
    struct Case {
        const char* line;
        const char* command;  // null: a skipped line
        size_t args;
    };
    // A # as the first visible character skips the line before any quotes are read, so an open
    // quote behind it does no harm. The \r left by Windows line ends is dropped: "set-int Coins
    // 500\r" still has two good arguments. Commands such as frame and wait-until-scene appear with
    // and without their optional last argument.
    const Case cases[] = {
        {"", nullptr, 0},
        {"   # a comment", nullptr, 0},
        {"#", nullptr, 0},
        {R"(# a comment may say "anything, even an open quote)", nullptr, 0},
        {"\t#\"", nullptr, 0},
        {"drive 1 0 -0.5 true", "drive", 4},
        {"drive 0 0 0 false", "drive", 4},
        {"drive 0.25 1 1 false", "drive", 4},
        {"hold-key G down", "hold-key", 2},
        {R"(hold-key "Left Shift" up)", "hold-key", 2},
        {"press-key Escape", "press-key", 1},
        {"expect-drive 1 0 -1 false", "expect-drive", 4},
        {"set-int Coins 500\r", "set-int", 2},
        {"set-float Time -1.25e1", "set-float", 2},
        {R"(set-string "Player Name" "Zoë")", "set-string", 2},
        {"frame", "frame", 0},
        {"frame 120", "frame", 1},
        {"wait-until-scene Ending", "wait-until-scene", 1},
        {"wait-until-scene Ending 30.5", "wait-until-scene", 2},
        {"call LevelScreen.levelNumber 3", "call", 2},
        {"key back down", "key", 2},
        {"set-flag winlose 1", "set-flag", 2},
        {"set-flag EndingBool true", "set-flag", 2},
        {"expect-field Pause.totalTime 90", "expect-field", 2},
        {"expect-field Pause.running false", "expect-field", 2},
        {R"(expect-field Player.name "x")", "expect-field", 2},
        {"expect-float Time 1.5 0.01", "expect-float", 3},
        {"print LevelNumber", "print", 1},
        {"print MenuScreen.Quads[4]", "print", 1},
        {"expect-active Dravel_AI@OppQuad1.body true", "expect-active", 2},
    };
    for (const Case& c : cases) {
        Line line;
        std::string error;
        ASSERT_TRUE(parseLine(defaultCommands(), c.line, line, error)) << c.line << ": " << error;
        // A skipped line is a success with a null command, so this case must leave the loop before
        // the command's name is read.
        if (!c.command) {
            EXPECT_EQ(line.command, nullptr) << c.line;
            continue;
        }
        ASSERT_NE(line.command, nullptr) << c.line;
        EXPECT_EQ(line.command->name, c.command);
        EXPECT_EQ(line.args.size(), c.args) << c.line;
    }
}

TEST(ScriptLines, ArgumentValuesAreRead) {
    // The same Line is filled again by each call below, so the test also shows that no argument of
    // an earlier line stays behind.
    Line line;
    std::string error;
    ASSERT_TRUE(parseLine(defaultCommands(), "expect-float Time 2.5e-1 1e-3", line, error)) << error;
    EXPECT_DOUBLE_EQ(line.args[1].number, 0.25);
    EXPECT_DOUBLE_EQ(line.args[2].number, 0.001);
    ASSERT_TRUE(parseLine(defaultCommands(), "expect-field A.b -3", line, error)) << error;
    // The written form picks the kind: -3 is Int, 0.5 is Number, and "true" in quotes is Text,
    // where a bare true would be a boolean.
    EXPECT_EQ(line.args[1].valueKind, ValueKind::Int);
    EXPECT_EQ(line.args[1].integer, -3);
    ASSERT_TRUE(parseLine(defaultCommands(), "expect-field A.b 0.5", line, error)) << error;
    EXPECT_EQ(line.args[1].valueKind, ValueKind::Number);
    ASSERT_TRUE(parseLine(defaultCommands(), R"(expect-field A.b "true")", line, error)) << error;
    EXPECT_EQ(line.args[1].valueKind, ValueKind::Text);
    EXPECT_EQ(line.args[1].text(), "true");
    ASSERT_TRUE(parseLine(defaultCommands(), "print A.list[2]", line, error)) << error;
    ASSERT_TRUE(line.args[0].ref);
    EXPECT_EQ(line.args[0].ref->index, 2u);
    ASSERT_TRUE(parseLine(defaultCommands(), "print LevelNumber", line, error)) << error;
    // A name without a dot is a saved key, not a reference. The reference read from A.list[2] just
    // before must be gone.
    EXPECT_FALSE(line.args[0].ref);
}

TEST(ScriptLines, BadLinesSayWhy) {
    struct Case {
        const char* line;
        const char* reason;  // part of the error
    };
    // Each entry breaks one rule, and its reason tells which step refused it. For example
    // 4294967296 is 2^32, too big for a 32-bit int; 1e39 fits a double but not a float, so
    // set-float names the float range, while 1e400 fits neither and is no number at all. A # after
    // a command starts no comment: its words count as arguments, ten in the frame example.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {R"("frame" 1)", "must start with a command"},
        {"frame 1 2", "takes 0 to 1 arguments, got 2"},
        {"set-int Coins", "takes 2 arguments, got 1"},
        {"set-int Coins 1.5", "expected a whole number"},
        {"set-int Coins 4294967296", "expected a whole number"},
        {"set-int Coins \"5\"", "expected a whole number"},
        {"set-float X abc", "expected a decimal number"},
        {"set-string Name bare", "expected a quoted text"},
        {"expect-active A.b yes", "expected true or false"},
        {"expect-active NotARef true", "is not a reference"},
        {"press \"A.b\"", "expected a reference"},
        {"call A.b[1]", "takes no [K]"},
        {"key back sideways", "expected down or up"},
        {"key front down", "expected back"},
        {"set-flag winlose true", "winlose takes a whole number"},
        {"expect-flag EndingBool 0", "EndingBool takes true or false"},
        {"set-flag other 1", "expected winlose or EndingBool"},
        {"frame -1", "expected a whole number from 0 to 1000000, got '-1'"},
        {"frame 1000001", "expected a whole number from 0 to 1000000"},
        {"frame-length 0", "expected a number from 0.0001 to 1, got '0'"},
        {"frame-length 1e-300", "expected a number from 0.0001 to 1"},
        {"wait 1e300", "expected a number from 0 to 3600, got '1e300'"},
        {"wait -0.5", "expected a number from 0 to 3600"},
        {"wait-until-scene Ending 1e300", "expected a number from 0 to 3600"},
        {"set-float Speed 1e39", "within the float range"},
        {"set-float Speed 1e400", "expected a decimal number"},
        {"expect-field A.b 1e39", "expected a number, true, false or a quoted text"},
        {"ads load-seconds 1e300", "from 0 to 3600"},
        {"expect-field A.b maybe", "expected a number, true, false or a quoted text"},
        {R"(set-string K "a\qb")", "unknown escape"},
        {R"(set-string "" "x")", "empty text"},
        {"frame # a comment goes on a line of its own", "takes 0 to 1 arguments"},
        {"drive 1 0 0", "takes 4 arguments, got 3"},
        {"drive 1.5 0 0 false", "THROTTLE must be from 0 to 1"},
        {"drive 1 -0.1 0 false", "BRAKE must be from 0 to 1"},
        {"drive 1 0 -2 false", "STEER must be from -1"},
        {"drive 1 0 0 yes", "expected true or false"},
        {"drive full 0 0 false", "expected a decimal number"},
    };
    for (const Case& c : cases) {
        Line line;
        std::string error;
        EXPECT_FALSE(parseLine(defaultCommands(), c.line, line, error)) << c.line;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(ScriptTable, EveryCommandOfTheFormatIsKnown) {
    // clang-format off
    const char* names[] = {
        "set-int", "set-float", "set-string", "delete-key", "delete-all-keys", "set-flag", "restart", "load",
        "frame", "frame-length", "wait", "wait-until-scene", "call", "press", "set-slider", "type", "key",
        "autopilot", "drive", "hold-key", "press-key", "player-away", "ads", "expect-int", "expect-float", "expect-string", "expect-absent", "expect-flag",
        "expect-scene", "expect-timescale", "expect-drive", "expect-active", "expect-text", "expect-text-prefix",
        "expect-interactable", "expect-pressable", "expect-enabled", "expect-fill", "expect-field", "expect-can-control",
        "expect-tagged", "expect-quality", "expect-sky", "expect-audio-paused", "expect-log", "expect-error",
        "expect-no-log", "clear-log", "expect-event", "expect-event-count", "clear-events", "expect-ad",
        "expect-no-ad", "clear-ads", "expect-url", "expect-quit", "print"};
    // clang-format on
    for (const char* n : names) {
        const Command* c = defaultCommands().find(n);
        ASSERT_NE(c, nullptr) << n;
        // A known command either has a function to run or carries the reason it is unavailable;
        // one with neither could only fail without explanation.
        EXPECT_TRUE(c->run || !c->unavailable.empty()) << n;
    }
    // Every listed name was found above, so equal counts mean the table holds nothing else. A new
    // command must therefore be added to the list too, and without listing a name twice.
    EXPECT_EQ(defaultCommands().names().size(), std::size(names));
}

}  // namespace
}  // namespace qr::script
