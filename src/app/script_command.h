#pragma once
// The scenario-script command table. Each command is one entry: its name, its arguments written
// as a usage line, and the function that runs it. The usage line is also the parser's grammar:
//
//   <key> <name>       a word or a quoted text (a saved key, a scene, a tag, a field name)
//   <text>             a quoted text
//   <int> <number>     a whole number (32-bit); a decimal number (finite, within float range)
//   <int:A..B>         the same, from A to B (also <number:A..B>)
//   <bool>             true or false
//   <ref> <method>     Component.field[K] / Component@object.field; Component.Method
//   <value>            a number, a boolean or a quoted text
//   <ref-or-key>       a reference when it has a '.', a key otherwise
//   a|b                one of these words
//   [...]              the rest is optional
//
// To add a command, add one entry to the group it belongs to (script_commands_*.cpp), e.g.
//
//   t.add("expect-coins", "<int>", [](Context& ctx, const Args& a) {
//       int32_t now = ctx.engine().store().getInt(saved::kCoins);
//       return Outcome::check(now == a[0].integer, "coins = " + a[0].text(), std::to_string(now));
//   });
//
// and drop its addUnavailable line if it had one. Throw ResolveError for what the script names
// but the scene does not have; return Outcome::check for a check, Outcome::done() otherwise.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/script_parser.h"

namespace qr::script {

class Context;

enum class ArgKind { Key, Name, Text, Int, Number, Bool, Ref, Method, Value, RefOrKey, Choice };
enum class ValueKind { Int, Number, Bool, Text };

struct Arg {
    Token token;
    long long integer = 0;
    double number = 0;
    bool boolean = false;
    ValueKind valueKind = ValueKind::Text;
    std::optional<Reference> ref;
    const std::string& text() const { return token.text; }
};
using Args = std::vector<Arg>;

// What a line did. Checks pass or fail; a line that cannot run is an error (exit status 2).
struct Outcome {
    enum Kind { Done, Passed, Failed, Error } kind = Done;
    std::string message;

    static Outcome done() { return {}; }
    static Outcome error(std::string reason) { return {Error, std::move(reason)}; }
    static Outcome failed(const std::string& expected, const std::string& got) {
        return {Failed, "expected " + expected + ", got " + got};
    }
    static Outcome check(bool held, const std::string& expected, const std::string& got) {
        return held ? Outcome{Passed, {}} : failed(expected, got);
    }
};

struct Param {
    ArgKind kind;
    std::vector<std::string> choices;  // for ArgKind::Choice
    bool optional = false;
    std::optional<double> lowest, highest;  // for ArgKind::Int and ArgKind::Number
};

struct Command {
    std::string name;
    std::string usage;
    std::vector<Param> params;
    std::function<Outcome(Context&, const Args&)> run;
    // Extra checks when the line is read; returns the reason a line is wrong, or "".
    std::function<std::string(const Args&)> validate;
    // Non-empty: the command is known but this build cannot run it.
    std::string unavailable;
};

class CommandTable {
public:
    // Adds (or replaces) a command; the usage line must follow the grammar above.
    Command& add(std::string name, std::string usage, std::function<Outcome(Context&, const Args&)> run,
                 std::function<std::string(const Args&)> validate = {});
    // A command of the script format that this build cannot run yet: its lines are refused.
    Command& addUnavailable(std::string name, std::string usage, std::string reason);
    const Command* find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Command> commands_;
};

// Every command this build knows.
const CommandTable& defaultCommands();

// The groups that defaultCommands() is made of.
void addStateCommands(CommandTable& t);
void addSceneCommands(CommandTable& t);
void addActionCommands(CommandTable& t);
void addCheckCommands(CommandTable& t);
void addServiceCommands(CommandTable& t);  // ads and analytics
void addPendingCommands(CommandTable& t);

// One line read against the table.
struct Line {
    int number = 0;
    const Command* command = nullptr;
    Args args;
};

// Reads the line's words against the table; false with `error` set when it does not fit.
bool parseLine(const CommandTable& table, std::string_view text, Line& line, std::string& error);

}  // namespace qr::script
