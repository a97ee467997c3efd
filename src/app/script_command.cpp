/*
 * Turns one line of a scenario script into a checked call, using a table whose entries describe
 * their own arguments. Adding an entry compiles its usage line into a list of Param. parseLine
 * later splits a script line into tokens, finds the entry and has readArg convert each token
 * against the Param in the same position. Nothing is run here: the caller gets a Line that points
 * at the Command and carries typed arguments. A malformed usage line throws std::logic_error while
 * the table is built, whereas a mistake in a script comes back as an error text.
 */
#include "app/script_command.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace qr::script {

namespace {

const std::map<std::string, ArgKind>& kindsByName() {
    static const std::map<std::string, ArgKind> kinds{{"key", ArgKind::Key},       {"name", ArgKind::Name},
                                                      {"text", ArgKind::Text},     {"int", ArgKind::Int},
                                                      {"number", ArgKind::Number}, {"bool", ArgKind::Bool},
                                                      {"ref", ArgKind::Ref},       {"method", ArgKind::Method},
                                                      {"value", ArgKind::Value},   {"ref-or-key", ArgKind::RefOrKey}};
    return kinds;
}

// "A..B" of <int:A..B> and <number:A..B>.
void setRange(Param& p, const std::string& range, const std::string& word) {
    // Looks for two dots in a row, so a decimal bound is not cut at its own point: "0.5..2" splits
    // into 0.5 and 2. Equal bounds are allowed, reversed ones are not.
    size_t dots = range.find("..");
    auto lo = dots == std::string::npos ? std::nullopt : parseNumber(range.substr(0, dots));
    auto hi = dots == std::string::npos ? std::nullopt : parseNumber(range.substr(dots + 2));
    if (!lo || !hi || *lo > *hi) throw std::logic_error("script command usage has a bad range " + word);
    // Both bounds are set together, so the rest of the code tests lowest alone and then reads
    // highest too.
    p.lowest = lo;
    p.highest = hi;
}

std::string rangeText(const Param& p) {
    auto n = [](double x) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.15g", x);
        return std::string(buf);
    };
    return p.lowest ? " from " + n(*p.lowest) + " to " + n(*p.highest) : "";
}

// Every number of a script ends up in a float or a time; beyond a float's range it means nothing.
bool floatRange(double x) { return std::fabs(x) <= std::numeric_limits<float>::max(); }

// For example, "<key> [<int:1..5> on|off]" gives a required Key, an optional Int from 1 to 5 and
// an optional Choice of on or off.
std::vector<Param> parseUsage(const std::string& usage) {
    std::vector<Param> params;
    std::vector<Token> words;
    std::string error;
    tokenize(usage, words, error);
    // Lives outside the loop because one '[' makes its own word and all later ones optional.
    // Required parameters therefore come first, and parseLine can match arguments by position.
    bool optional = false;
    for (auto& w : words) {
        std::string s = w.text;
        if (s.starts_with('[')) optional = true, s.erase(0, 1);
        while (s.ends_with(']')) s.pop_back();
        Param p;
        p.optional = optional;
        if (s.starts_with('<') && s.ends_with('>')) {
            std::string kind = s.substr(1, s.size() - 2);
            // The range has to come off before the name is looked up: "int:1..5" is cut at the
            // colon, leaving "int" for the map.
            if (size_t colon = kind.find(':'); colon != std::string::npos) {
                setRange(p, kind.substr(colon + 1), s);
                kind.resize(colon);
            }
            auto it = kindsByName().find(kind);
            if (it == kindsByName().end()) throw std::logic_error("script command usage has unknown argument " + s);
            p.kind = it->second;
            if (p.lowest && p.kind != ArgKind::Int && p.kind != ArgKind::Number)
                throw std::logic_error("script command usage gives a range to a non-number " + s);
        } else {
            // A word without a bar becomes a single choice, so the fixed word in "back down|up"
            // still takes up an argument position.
            p.kind = ArgKind::Choice;
            for (size_t start = 0;;) {
                size_t bar = s.find('|', start);
                p.choices.push_back(s.substr(start, bar - start));
                if (bar == std::string::npos) break;
                start = bar + 1;
            }
        }
        params.push_back(std::move(p));
    }
    return params;
}

std::string describeKind(const Param& p) {
    switch (p.kind) {
    case ArgKind::Key: return "a key";
    case ArgKind::Name: return "a name";
    case ArgKind::Text: return "a quoted text";
    case ArgKind::Int: return "a whole number" + rangeText(p);
    case ArgKind::Number: return "a number" + rangeText(p);
    case ArgKind::Bool: return "true or false";
    case ArgKind::Ref: return "a reference";
    case ArgKind::Method: return "Component.Method";
    case ArgKind::Value: return "a number, true, false or a quoted text";
    case ArgKind::RefOrKey: return "a reference or a key";
    case ArgKind::Choice: {
        std::string s;
        for (auto& c : p.choices) s += (s.empty() ? "" : " or ") + c;
        return s;
    }
    }
    return {};
}

// Fills `a` from its token; "" when it fits the parameter, else the reason.
std::string readArg(const Param& p, Arg& a) {
    const Token& t = a.token;
    // For kinds that must be bare words: the same characters in quotes are refused.
    auto wordOnly = [&]() -> std::string {
        return t.quoted ? "expected " + describeKind(p) + ", got the text " + quoted(t.text) : "";
    };
    auto got = [&] { return t.quoted ? quoted(t.text) : "'" + t.text + "'"; };
    switch (p.kind) {
    case ArgKind::Key:
    case ArgKind::Name:
        if (t.text.empty()) return "expected " + describeKind(p) + ", got an empty text";
        return "";
    case ArgKind::Text: return t.quoted ? "" : "expected a quoted text, got " + got();
    case ArgKind::Int: {
        // Checked against 32 bits before it is stored, so 2147483648 is refused here instead of
        // changing value when a command casts it to int.
        auto v = t.quoted ? std::nullopt : parseInteger(t.text);
        if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
            return "expected a whole number (32-bit), got " + got();
        if (p.lowest && (static_cast<double>(*v) < *p.lowest || static_cast<double>(*v) > *p.highest))
            return "expected " + describeKind(p) + ", got " + got();
        a.integer = *v;
        a.number = static_cast<double>(*v);
        return "";
    }
    case ArgKind::Number: {
        auto v = t.quoted ? std::nullopt : parseNumber(t.text);
        if (!v) return "expected a decimal number, got " + got();
        // The declared range is tested before the float limit, so the message names the narrower
        // rule when there is one.
        if (p.lowest && (*v < *p.lowest || *v > *p.highest)) return "expected " + describeKind(p) + ", got " + got();
        if (!floatRange(*v)) return "expected a number within the float range (3.4e38), got " + got();
        a.number = *v;
        return "";
    }
    case ArgKind::Bool: {
        auto v = t.quoted ? std::nullopt : parseBool(t.text);
        if (!v) return "expected true or false, got " + got();
        a.boolean = *v;
        return "";
    }
    case ArgKind::Ref:
    case ArgKind::Method: {
        if (auto e = wordOnly(); !e.empty()) return e;
        std::string error;
        a.ref = parseReference(t.text, error);
        if (!a.ref) return error;
        if (p.kind == ArgKind::Method && a.ref->index) return "'" + t.text + "' names a method; it takes no [K]";
        return "";
    }
    case ArgKind::RefOrKey: {
        // A quoted text is a key even when it contains a '.'. For a key, ref stays empty, and that
        // is how the command tells the two apart.
        if (t.quoted || t.text.find_first_of(".@") == std::string::npos) return "";
        std::string error;
        a.ref = parseReference(t.text, error);
        return a.ref ? "" : error;
    }
    case ArgKind::Value:
        // The order decides the kind: quotes win, so a quoted "true" is a text; then a boolean, a
        // whole number and last a decimal number are tried.
        if (t.quoted) {
            a.valueKind = ValueKind::Text;
        } else if (auto b = parseBool(t.text)) {
            a.valueKind = ValueKind::Bool, a.boolean = *b;
        } else if (auto i = parseInteger(t.text)) {
            // Filled in both forms, so a comparison can use number whether the script wrote a
            // whole or a decimal value. Unlike ArgKind::Int, this value is not held to 32 bits.
            a.valueKind = ValueKind::Int, a.integer = *i, a.number = static_cast<double>(*i);
        } else if (auto x = parseNumber(t.text); x && floatRange(*x)) {
            a.valueKind = ValueKind::Number, a.number = *x;
        } else {
            return "expected a number, true, false or a quoted text, got " + got();
        }
        return "";
    case ArgKind::Choice:
        if (auto e = wordOnly(); !e.empty()) return e;
        for (auto& c : p.choices)
            if (c == t.text) return "";
        return "expected " + describeKind(p) + ", got " + got();
    }
    return "";
}

}  // namespace

Command& CommandTable::add(std::string name, std::string usage, std::function<Outcome(Context&, const Args&)> run,
                           std::function<std::string(const Args&)> validate) {
    // The name is copied, not moved, because it is needed again as the map key. A bad usage line
    // throws here, before the table changes.
    Command c{name, usage, parseUsage(usage), std::move(run), std::move(validate), {}};
    // Replacing an entry overwrites it whole, including any unavailable reason. Map nodes do not
    // move, so references to other entries stay valid as the table grows.
    return commands_[name] = std::move(c);
}

Command& CommandTable::addUnavailable(std::string name, std::string usage, std::string reason) {
    // The usage line is still compiled and checked, but run stays empty. parseLine refuses the
    // command by its reason, so run must not be called on such an entry.
    Command& c = add(std::move(name), std::move(usage), {});
    c.unavailable = std::move(reason);
    return c;
}

const Command* CommandTable::find(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandTable::names() const {
    std::vector<std::string> out;
    for (auto& [n, c] : commands_) out.push_back(n);
    return out;
}

bool parseLine(const CommandTable& table, std::string_view text, Line& line, std::string& error) {
    // A blank line or a comment returns true with command still null, so callers must test command
    // before running the line. It is also null after a failure, when args may be partly filled.
    line.command = nullptr;
    line.args.clear();
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    // A comment may say anything, quotes included, so it goes before a word of it is read.
    if (size_t first = text.find_first_not_of(" \t"); first != std::string_view::npos && text[first] == '#')
        return true;
    std::vector<Token> words;
    if (!tokenize(text, words, error)) return false;
    if (words.empty()) return true;
    if (words[0].quoted) {
        error = "a line must start with a command, not a text";
        return false;
    }
    const Command* c = table.find(words[0].text);
    if (!c) {
        error = "unknown command '" + words[0].text + "'";
        return false;
    }
    if (!c->unavailable.empty()) {
        error = "'" + c->name + "' is not available in this build: " + c->unavailable;
        return false;
    }
    const std::string usage = "usage: " + c->name + (c->usage.empty() ? "" : " " + c->usage);
    size_t given = words.size() - 1;
    // For "<key> <number> [<number>]" this counts 2 of 3 parameters, so one argument gives "takes
    // 2 to 3 arguments, got 1".
    size_t required = 0;
    for (auto& p : c->params) required += p.optional ? 0 : 1;
    if (given < required || given > c->params.size()) {
        error = "'" + c->name + "' takes " +
                (required == c->params.size() ? std::to_string(required)
                                              : std::to_string(required) + " to " + std::to_string(c->params.size())) +
                " argument" + (c->params.size() == 1 && required == 1 ? "" : "s") + ", got " + std::to_string(given) +
                " (" + usage + ")";
        return false;
    }
    for (size_t i = 0; i < given; ++i) {
        Arg a;
        a.token = words[i + 1];
        if (std::string why = readArg(c->params[i], a); !why.empty()) {
            error = why + " (" + usage + ")";
            return false;
        }
        line.args.push_back(std::move(a));
    }
    // Runs after every argument has been converted, so a validator can read the typed fields, but
    // it must allow for optional arguments that were left out.
    if (c->validate)
        if (std::string why = c->validate(line.args); !why.empty()) {
            error = why + " (" + usage + ")";
            return false;
        }
    // Set last, so a non-null command means that the whole line was accepted.
    line.command = c;
    return true;
}

// Commands whose subsystems are not built yet; an entry moves to its group when they are.
void addPendingCommands(CommandTable&) {}

const CommandTable& defaultCommands() {
    // Built on the first call and kept until the program ends, which keeps the Command pointers
    // held by parsed lines valid.
    static const CommandTable table = [] {
        CommandTable t;
        // First, so that a real entry added to another group replaces a pending one.
        addPendingCommands(t);
        addStateCommands(t);
        addSceneCommands(t);
        addActionCommands(t);
        addCheckCommands(t);
        addServiceCommands(t);
        return t;
    }();
    return table;
}

}  // namespace qr::script
