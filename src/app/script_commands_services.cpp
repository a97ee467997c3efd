// Script commands for the local ad services and the analytics recorder.
#include <variant>

#include "app/script_util.h"
#include "platform/ads/local_ads.h"
#include "platform/analytics/event_log.h"

namespace qr::script {

namespace {
// The engine hands back a null pointer when it has no LocalAds service. Turning that into a
// ResolveError here lets the ad commands use the reference without a check of their own.
LocalAds& localAds(Context& ctx) {
    if (auto* ads = ctx.engine().service<LocalAds>()) return *ads;
    throw ResolveError("this game has no local ad services");
}

EventLog& eventLog(Context& ctx) {
    if (auto* log = ctx.engine().service<EventLog>()) return *log;
    throw ResolveError("this game has no local analytics recorder");
}

// Tries int32_t, float and bool in turn and leaves the rest to std::get<std::string>, which throws
// on any other alternative. A new type in EventValue therefore needs its own branch before the
// last line.
std::string describeValue(const EventValue& v) {
    if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return number(*f);
    if (auto* b = std::get_if<bool>(&v)) return onOff(*b);
    return script::quoted(std::get<std::string>(v));
}

// An event named level with the entries a = 3 and b = "x" reads level {"a": 3, "b": "x"}; one
// without data reads level {}.
std::string describeEvent(const RecordedEvent& e) {
    std::string s = e.name + " {";
    bool first = true;
    for (auto& [k, v] : e.data) {
        s += (first ? "" : ", ") + script::quoted(k) + ": " + describeValue(v);
        first = false;
    }
    return s + "}";
}

// A number matches only a number value, a quoted text only a text value.
bool sameValue(const EventValue& v, const Arg& want) {
    // The kind of the script's argument picks the comparison. Int and Number share a branch, so
    // want.number must be filled in for both; a script's 3 then matches a stored integer 3 as well
    // as a stored float 3.
    switch (want.valueKind) {
    case ValueKind::Int:
    case ValueKind::Number:
        // Each int32_t fits a double exactly, so plain equality is enough here: 3 matches 3 and
        // not 3.5.
        if (auto* i = std::get_if<int32_t>(&v)) return static_cast<double>(*i) == want.number;
        // A float holds a rounded decimal: 0.1 is stored as about 0.100000001, which is not equal
        // to the double 0.1. Hence the tolerance instead of ==.
        if (auto* f = std::get_if<float>(&v)) return nearFloat(*f, want.number, 1e-6);
        return false;
    case ValueKind::Bool: {
        auto* b = std::get_if<bool>(&v);
        return b && *b == want.boolean;
    }
    case ValueKind::Text: {
        auto* s = std::get_if<std::string>(&v);
        return s && *s == want.text();
    }
    }
    return false;
}

}  // namespace

void addServiceCommands(CommandTable& t) {
    // The first function carries the command out, the second judges the arguments and returns an
    // empty string when they fit. The first reads a[1] and the parsed number unchecked, so it
    // relies on the second having accepted the line. A new word needs a branch in both, because
    // the last branch of each treats whatever is left as load-seconds.
    t.add(
        "ads", "video|fill|load-seconds|close [<name>]",
        [](Context& ctx, const Args& a) {
            LocalAds& ads = localAds(ctx);
            const std::string& what = a[0].text();
            if (what == "close") ads.closeFullScreenAd();
            else if (what == "video")
                ads.setVideoReady(a[1].text() == "ready");
            else if (what == "fill")
                ads.setFill(a[1].text() == "true");
            else
                ads.setLoadSeconds(*parseNumber(a[1].text()));
            return Outcome::done();
        },
        [](const Args& a) -> std::string {
            const std::string& what = a[0].text();
            // The pattern marks the value as optional because close has none. The other words do
            // need one, so the count is checked by hand, and a[1] is not read before that.
            if (what == "close") return a.size() == 1 ? "" : "ads close takes nothing more";
            if (a.size() < 2) return "ads " + what + " takes a value";
            const std::string& v = a[1].text();
            if (what == "video") return v == "ready" || v == "unready" ? "" : "ads video takes ready or unready";
            if (what == "fill") return v == "true" || v == "false" ? "" : "ads fill takes true or false";
            auto x = parseNumber(v);
            // The parse result is tested before it is dereferenced, so a word such as abc gets the
            // message. Both ends, 0 and 3600, are accepted.
            return x && *x >= 0 && *x <= 3600 ? "" : "ads load-seconds takes a number of seconds from 0 to 3600";
        });
    t.add("expect-ad", "<text>", [](Context& ctx, const Args& a) {
        LocalAds& ads = localAds(ctx);
        const auto& trace = ads.trace();
        // The report is built whether or not the check passes, so an empty trace must be caught
        // before back() is called on it.
        return Outcome::check(ads.traced(a[0].text()), "ad call " + script::quoted(a[0].text()),
                              trace.empty() ? "no ad calls" : "last ad call " + script::quoted(trace.back()));
    });
    t.add("expect-no-ad", "<text>", [](Context& ctx, const Args& a) {
        LocalAds& ads = localAds(ctx);
        return Outcome::check(!ads.traced(a[0].text()), "no ad call " + script::quoted(a[0].text()), "such a call");
    });
    t.add("clear-ads", "", [](Context& ctx, const Args&) {
        localAds(ctx).clearTrace();
        return Outcome::done();
    });
    t.add("expect-event", "<name> <key> <value>", [](Context& ctx, const Args& a) {
        const auto& events = eventLog(ctx).events();
        for (auto& e : events) {
            // The event must hold the asked entry and nothing else: one with level = 3 and time =
            // 5 does not satisfy a check for level 3.
            if (e.name != a[0].text() || e.data.size() != 1) continue;
            auto it = e.data.find(a[1].text());
            if (it != e.data.end() && sameValue(it->second, a[2])) return Outcome::check(true, "", "");
        }
        std::string got = "no such event";
        // Searches from the newest event, so the report shows the latest one of that name. If
        // values 1 and 2 were recorded and the script wants 3, it shows 2.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == a[0].text()) {
                got = "last " + describeEvent(*it);
                break;
            }
        // Quotes appear around text values alone, which keeps an expected 3 apart from an expected
        // "3" in the report.
        return Outcome::failed("event " + a[0].text() + " {" + script::quoted(a[1].text()) + ": " +
                                   (a[2].valueKind == ValueKind::Text ? script::quoted(a[2].text()) : a[2].text()) +
                                   "}",
                               got);
    });
    t.add("expect-event-count", "<name> <int>", [](Context& ctx, const Args& a) {
        long long n = 0;
        // Each comparison adds 0 or 1. The data of the events plays no part, and a wanted count of
        // 0 passes when no event has the name.
        for (auto& e : eventLog(ctx).events()) n += e.name == a[0].text();
        return Outcome::check(n == a[1].integer, std::to_string(a[1].integer) + " " + a[0].text() + " events",
                              std::to_string(n));
    });
    t.add("clear-events", "", [](Context& ctx, const Args&) {
        eventLog(ctx).clear();
        return Outcome::done();
    });
}

}  // namespace qr::script
