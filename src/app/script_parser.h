#pragma once
// Reading scenario scripts: words and quoted texts, numbers, booleans, object references, and
// whole lines checked against the command table.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qr::script {

struct Token {
    std::string text;  // a quoted text without its quotes, escapes resolved
    bool quoted = false;
};

// Splits one line into blank-separated words and double-quoted texts.
// Returns false with `error` set when the line is malformed.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error);

// Strict decimal forms: an integer is [-]digits; a number may add a fraction and an exponent.
std::optional<long long> parseInteger(std::string_view s);
std::optional<double> parseNumber(std::string_view s);
std::optional<bool> parseBool(std::string_view s);

// `Class.field`, `Class.field[K]` or `Class@object.field`; for method calls the same without [K].
struct Reference {
    std::string className;
    std::string objectName;  // empty: the first component of the class in the scene
    std::string member;      // field or method name
    std::optional<size_t> index;
    std::string text;  // as written, for messages
};
std::optional<Reference> parseReference(std::string_view s, std::string& error);

// A text written back in script form: quoted, with escapes.
std::string quoted(std::string_view s);

}  // namespace qr::script
