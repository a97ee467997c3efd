#pragma once
// Small helpers shared by the script command groups.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/script_resolver.h"
#include "app/script_runner.h"
#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/core/number_text.h"
#include "state/keys.h"

namespace qr::script {

inline std::string number(double x) { return shortestText(x); }

// Compares in float, as the game keeps it, so that a value written in a script matches the
// float the game stored from the same decimal.
inline bool nearFloat(float got, double want, double tolerance) {
    return std::fabs(static_cast<double>(got) - static_cast<double>(static_cast<float>(want))) <= tolerance;
}

// A script names keys as text: one the game never keeps, or keeps as another kind than the
// command `as`, gets a debug line, as it is likely a slip.
inline SavedKey scriptKey(Context& ctx, const Arg& a, std::optional<SavedKind> as = std::nullopt) {
    return keyFromText(a.text(), ctx.engine().log(), as);
}

inline std::string stored(const KeyStore& store, SavedKey key) {
    auto v = store.get(key);
    if (!v) return "absent";
    if (auto* i = std::get_if<int32_t>(&*v)) return std::to_string(*i) + " (int)";
    if (auto* f = std::get_if<float>(&*v)) return describe(FieldValue(*f)) + " (float)";
    return quoted(std::get<std::string>(*v)) + " (string)";
}

inline std::string onOff(bool b) { return b ? "true" : "false"; }

// set-flag and expect-flag: winlose holds a whole number, EndingBool true or false.
inline std::string flagValueFits(const Args& a) {
    if (a[0].text() == "winlose" &&
        (a[1].valueKind != ValueKind::Int || a[1].integer < INT32_MIN || a[1].integer > INT32_MAX))
        return "winlose takes a whole number";
    if (a[0].text() == "EndingBool" && a[1].valueKind != ValueKind::Bool) return "EndingBool takes true or false";
    return "";
}

inline Target target(Context& ctx, const Arg& a) { return resolve(ctx.engine(), *a.ref); }

}  // namespace qr::script
