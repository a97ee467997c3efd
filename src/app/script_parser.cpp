/*
 * Splits a script line into tokens and reads single words as numbers, booleans or references. The
 * readers accept a text as a whole or not at all, so trailing characters make them fail. Failure
 * comes back as false or an empty optional, and tokenize and parseReference also put a message in
 * error. No state is kept between calls and no scene is consulted: a well-formed reference may
 * still name something that does not exist, which shows when it is resolved.
 */
#include "app/script_parser.h"
#include "platform/core/number_text.h"

#include <charconv>
#include <cmath>

namespace qr::script {

namespace {
// These tests compare plain ASCII ranges, so they do not depend on the locale and accept negative
// char values. Bytes of non-ASCII letters are neither letters nor digits here, and identifier
// refuses names that contain them.
bool blank(char c) { return c == ' ' || c == '\t'; }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool identStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool identChar(char c) { return identStart(c) || digit(c); }

bool identifier(std::string_view s) {
    if (s.empty() || !identStart(s[0])) return false;
    for (char c : s)
        if (!identChar(c)) return false;
    return true;
}

// Returns the position after the run of digits that starts at i. A result equal to i means there
// was no digit, which is how the callers detect a missing part.
size_t digits(std::string_view s, size_t i) {
    while (i < s.size() && digit(s[i])) ++i;
    return i;
}
}  // namespace

// The line set-string name "a b" gives three tokens, the last with the text a b and quoted set. A
// blank line succeeds without adding any. Tokens are appended to out, which is not cleared, and
// those read before an error remain in it.
bool tokenize(std::string_view s, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    for (;;) {
        while (i < s.size() && blank(s[i])) ++i;
        if (i >= s.size()) return true;
        Token t;
        if (s[i] == '"') {
            // The quotes are dropped from the text, so this flag is what tells "3" from 3. It also
            // marks "" as a real, empty token.
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                char c = s[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    t.text += c;
                    continue;
                }
                // A backslash at the very end of the line has nothing to escape. Leaving the loop
                // with closed still false reports it as an unclosed text.
                if (i >= s.size()) break;
                switch (char e = s[i++]) {
                case '"': t.text += '"'; break;
                case '\\': t.text += '\\'; break;
                case 't': t.text += '\t'; break;
                case 'n': t.text += '\n'; break;
                default:
                    error = std::string("unknown escape \\") + e + " in a text (known: \\\" \\\\ \\t \\n)";
                    return false;
                }
            }
            if (!closed) {
                error = "a text is not closed by a double quote";
                return false;
            }
            // Without this test "a"b would quietly become two tokens.
            if (i < s.size() && !blank(s[i])) {
                error = "a closing double quote must be followed by a blank";
                return false;
            }
        } else {
            while (i < s.size() && !blank(s[i])) {
                if (s[i] == '"') {
                    error = "a double quote inside the word '" + t.text + "'; texts start after a blank";
                    return false;
                }
                t.text += s[i++];
            }
        }
        out.push_back(std::move(t));
    }
}

std::optional<long long> parseInteger(std::string_view s) {
    size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
    // Refuses an empty text, a lone minus and anything but digits after the sign. What is left for
    // from_chars to refuse is a value too large for long long, such as 9223372036854775808.
    if (start >= s.size() || digits(s, start) != s.size()) return std::nullopt;
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Walks the allowed form first and converts afterwards. For -1.5e3 the position moves from 1 to 2
// after the whole part, to 4 after the fraction and to 6, the length, after the exponent. Forms
// such as .5, 1., 2e+ and inf stop on the way.
std::optional<double> parseNumber(std::string_view s) {
    size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    size_t j = digits(s, i);
    if (j == i) return std::nullopt;
    if (j < s.size() && s[j] == '.') {
        size_t k = digits(s, j + 1);
        if (k == j + 1) return std::nullopt;
        j = k;
    }
    if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
        size_t k = j + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        size_t m = digits(s, k);
        if (m == k) return std::nullopt;
        j = m;
    }
    if (j != s.size()) return std::nullopt;
    std::optional<double> v = readDecimal(s);
    // The form puts no bound on the exponent, so 1e999 gets this far. An infinite result must not
    // reach a command as a number.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<bool> parseBool(std::string_view s) {
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}

std::optional<Reference> parseReference(std::string_view s, std::string& error) {
    Reference r;
    r.text = std::string(s);
    auto bad = [&](std::string why) -> std::optional<Reference> {
        error = "'" + r.text + "' is not a reference (" + why +
                "); write Component.field, Component.field[K] or "
                "Component@object.field";
        return std::nullopt;
    };
    std::string_view rest = s;
    if (!rest.empty() && rest.back() == ']') {
        size_t open = rest.rfind('[');
        if (open == std::string_view::npos) return bad("a ']' without '['");
        // The length leaves out both brackets: A.b[12] has 7 characters with the bracket at 3, so
        // 2 characters are read. Empty brackets give an empty text, which parseInteger refuses.
        auto k = parseInteger(rest.substr(open + 1, rest.size() - open - 2));
        if (!k || *k < 0) return bad("the entry in [] must be a whole number from 0");
        r.index = static_cast<size_t>(*k);
        rest = rest.substr(0, open);
    }
    size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos) return bad("no '.' before the field");
    r.member = std::string(rest.substr(dot + 1));
    std::string_view head = rest.substr(0, dot);
    size_t at = head.find('@');
    if (at != std::string_view::npos) {
        r.objectName = std::string(head.substr(at + 1));
        head = head.substr(0, at);
        // An empty objectName stands for the first component of the class, so a bare @ must fail
        // here or it would silently mean that.
        if (r.objectName.empty()) return bad("no object name after '@'");
    }
    r.className = std::string(head);
    if (!identifier(r.className)) return bad("the component class must be a name");
    if (!identifier(r.member)) return bad("the field must be a name");
    return r;
}

// Escapes the same four characters that tokenize resolves, so a quoted text reads back unchanged.
// A new escape has to be added in both places.
std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

}  // namespace qr::script
