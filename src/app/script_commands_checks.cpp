// Script checks: each passes or fails once.
#include <ostream>

#include "app/script_util.h"
#include "platform/core/scene.h"
#include "platform/render/sky_material.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/session_flags.h"

namespace qr::script {

namespace {

// The default for expect-float and the fixed tolerance for float fields and fill amounts. Time
// scale and drive inputs use a tighter 1e-6 of their own.
constexpr double kFloatTolerance = 1e-4;

// Dereferences the field lookup without a test, so the component must be known to have the field.
// The callers get theirs from Target::withField first.
FieldValue registered(Component& c, const std::string& field) { return c.classInfo().field(field)->get(c); }

// The label's or text input's text (or any component's registered `text`).
std::string textOf(const Target& t) {
    // A reference that already names a text field is used as it stands, whatever the field is
    // called. Otherwise the component's "text" field is read.
    if (auto* s = std::get_if<std::string>(&t.value)) return *s;
    Component& c = t.withField("text", "a label or text input");
    FieldValue v = registered(c, "text");
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    throw ResolveError(t.ref + ": the text of " + c.classInfo().name() + " is not a text");
}

// Reads the named field whatever field the reference itself points at, so the caller's choice of
// field decides, not the script's.
bool boolField(const Target& t, const std::string& field, const char* what) {
    Component& c = t.withField(field, what);
    FieldValue v = registered(c, field);
    if (auto* b = std::get_if<bool>(&v)) return *b;
    throw ResolveError(t.ref + ": " + c.classInfo().name() + "." + field + " is not true or false");
}

// The type of the field decides how the script's value is read. A value of the wrong kind is an
// error, because the script is mistaken; a value of the right kind that differs is a failed check.
Outcome compareField(const Target& t, const Arg& want) {
    const std::string expected = t.ref + " = " + want.token.text;
    const bool numeric = want.valueKind == ValueKind::Int || want.valueKind == ValueKind::Number;
    auto wrong = [&](const char* kind) {
        return Outcome::error(t.ref + " is " + kind + " field; " + quoted(want.token.text) +
                              " does not compare with it");
    };
    if (auto* i = std::get_if<int>(&t.value)) {
        if (!numeric) return wrong("a whole-number");
        // Compared as doubles, which hold any 32-bit int exactly. So 3.0 matches a field of 3,
        // while 3.5 fails the check and is not cut down to 3.
        return Outcome::check(static_cast<double>(*i) == want.number, expected, std::to_string(*i));
    }
    if (auto* f = std::get_if<float>(&t.value)) {
        if (!numeric) return wrong("a number");
        return Outcome::check(nearFloat(*f, want.number, kFloatTolerance), expected, describe(*f));
    }
    if (auto* b = std::get_if<bool>(&t.value)) {
        if (want.valueKind != ValueKind::Bool) return wrong("a true-or-false");
        return Outcome::check(*b == want.boolean, expected, onOff(*b));
    }
    if (auto* s = std::get_if<std::string>(&t.value)) {
        // The script has to quote the value: a bare 5 is read as a whole number and gives an error
        // here, even if the field holds the text 5.
        if (want.valueKind != ValueKind::Text) return wrong("a text");
        return Outcome::check(*s == want.text(), t.ref + " = " + quoted(want.text()), quoted(*s));
    }
    // Reached when the reference yields none of the four comparable types, such as a component or
    // an object.
    return Outcome::error(t.ref + " holds " + describe(t.value) +
                          "; expect-field compares whole-number, number, true-or-false and text fields");
}

// The sky component that a field named `name` of some component in the scene refers to.
Component* skyNamed(Scene& scene, const std::string& name) {
    // The first component whose field holds something wins. One that has the field but holds null
    // is passed over, so an unset field does not hide a set one further on.
    for (Component* c : scene.components()) {
        const FieldInfo* f = c->classInfo().field(name);
        if (!f) continue;
        FieldValue v = f->get(*c);
        // A component pointer is returned as it is; an object pointer has to be followed to the
        // SkyMaterial on that object.
        if (auto* sc = std::get_if<Component*>(&v); sc && *sc) return *sc;
        if (auto* so = std::get_if<SceneObject*>(&v); so && *so)
            if (auto* sky = (*so)->find<SkyMaterial>()) return sky;
    }
    return nullptr;
}

// A field name that refers to `sky`, for messages.
std::string skyName(Scene& scene, Component* sky) {
    if (!sky) return "no sky";
    for (Component* c : scene.components())
        for (auto& f : c->classInfo().fields()) {
            // Only fields that hold the component itself are compared. A sky that is referred to
            // through its object is described by the object's name instead.
            FieldValue v = f.get(*c);
            if (auto* sc = std::get_if<Component*>(&v); sc && *sc == sky) return f.name;
        }
    return "the sky on " + sky->object().name();
}

// Gives a failed log check some context without printing the whole log: with three debug lines it
// says "3 debug lines, the last" and then quotes that line.
std::string lastLine(const std::vector<std::string>& lines, const char* kind) {
    if (lines.empty()) return std::string("no ") + kind + " lines";
    return std::to_string(lines.size()) + " " + kind + " line" + (lines.size() == 1 ? "" : "s") + ", the last " +
           quoted(lines.back());
}

void addStoreChecks(CommandTable& t) {
    t.add("expect-int", "<key> <int>", [](Context& ctx, const Args& a) {
        const KeyStore& s = ctx.engine().store();
        // Passing the kind ties the key to whole numbers, and the float and string checks do the
        // same with theirs. The failure text comes from stored, which is given the store and the
        // key, not the value just compared.
        const SavedKey key = scriptKey(ctx, a[0], SavedKind::Int);
        return Outcome::check(s.getInt(key) == a[1].integer, a[0].text() + " = " + a[1].text(), stored(s, key));
    });
    t.add("expect-float", "<key> <number> [<number>]", [](Context& ctx, const Args& a) {
        const KeyStore& s = ctx.engine().store();
        const SavedKey key = scriptKey(ctx, a[0], SavedKind::Float);
        // The optional third argument replaces the default tolerance: "expect-float KEY 2 0.5"
        // hands 0.5 to nearFloat.
        double tolerance = a.size() > 2 ? a[2].number : kFloatTolerance;
        return Outcome::check(nearFloat(s.getFloat(key), a[1].number, tolerance), a[0].text() + " = " + a[1].text(),
                              stored(s, key));
    });
    t.add("expect-string", "<key> <text>", [](Context& ctx, const Args& a) {
        const KeyStore& s = ctx.engine().store();
        const SavedKey key = scriptKey(ctx, a[0], SavedKind::String);
        return Outcome::check(s.getString(key) == a[1].text(), a[0].text() + " = " + quoted(a[1].text()),
                              stored(s, key));
    });
    t.add("expect-absent", "<key>", [](Context& ctx, const Args& a) {
        const KeyStore& s = ctx.engine().store();
        // No kind is passed, because absence does not depend on the type of value the key would
        // hold.
        const SavedKey key = scriptKey(ctx, a[0]);
        return Outcome::check(!s.has(key), a[0].text() + " absent", stored(s, key));
    });
    t.add(
        "expect-flag", "winlose|EndingBool <value>",
        [](Context& ctx, const Args& a) {
            // Each branch reads its own typed field without looking at valueKind. The kind has to
            // be settled by flagValueFits when the line is read, or "winlose true" would compare
            // against the default integer 0.
            const SessionFlags& flags = sessionFlags(ctx.engine());
            if (a[0].text() == "winlose")
                return Outcome::check(flags.lastRaceOutcome == a[1].integer, "winlose = " + a[1].text(),
                                      std::to_string(flags.lastRaceOutcome));
            return Outcome::check(flags.openLevelList == a[1].boolean, "EndingBool = " + a[1].text(),
                                  onOff(flags.openLevelList));
        },
        flagValueFits);
}

void addEngineChecks(CommandTable& t) {
    t.add("expect-scene", "<name>", [](Context& ctx, const Args& a) {
        std::string now = ctx.engine().sceneName();
        return Outcome::check(now == a[0].text(), "scene " + a[0].text(), now.empty() ? "no scene" : "scene " + now);
    });
    t.add("expect-timescale", "<number>", [](Context& ctx, const Args& a) {
        float now = ctx.engine().time().timeScale;
        // The tolerance absorbs the step from float to double: a scale of 0.1f differs from the
        // script's 0.1 by about 1.5e-9, which an exact comparison would reject.
        return Outcome::check(std::fabs(now - a[0].number) <= 1e-6, "time scale " + a[0].text(), describe(now));
    });
    t.add("expect-drive", "<number> <number> <number> <bool>", [](Context& ctx, const Args& a) {
        const InputState& in = ctx.engine().input();
        // Handbrake takes no part in this check, so a difference there goes unnoticed. Nitro is
        // compared exactly.
        const bool held = std::fabs(in.throttle - a[0].number) <= 1e-6 && std::fabs(in.brake - a[1].number) <= 1e-6 &&
                          std::fabs(in.steer - a[2].number) <= 1e-6 && in.nitro == a[3].boolean;
        return Outcome::check(held, "drive " + a[0].text() + " " + a[1].text() + " " + a[2].text() + " " + a[3].text(),
                              describe(in.throttle) + " " + describe(in.brake) + " " + describe(in.steer) + " " +
                                  (in.nitro ? "true" : "false"));
    });
    t.add("expect-tagged", "<name> <int>", [](Context& ctx, const Args& a) {
        // Inactive objects are not counted, so an expected 0 can hold while tagged objects are
        // still in the scene.
        int n = currentScene(ctx.engine()).countActiveByTag(tagFromText(a[0].text(), ctx.engine().log()));
        return Outcome::check(n == a[1].integer, a[1].text() + " active objects tagged " + quoted(a[0].text()),
                              std::to_string(n));
    });
    t.add("expect-quality", "<int>", [](Context& ctx, const Args& a) {
        int q = ctx.engine().qualityLevel();
        return Outcome::check(q == a[0].integer, "quality level " + a[0].text(), std::to_string(q));
    });
    t.add("expect-sky", "<name>", [](Context& ctx, const Args& a) {
        Scene& scene = currentScene(ctx.engine());
        // A name that leads to no sky is a mistake in the script and throws. Only a sky that
        // exists but is not the one being rendered counts as a failed check.
        Component* want = skyNamed(scene, a[0].text());
        if (!want)
            throw ResolveError("no component in scene " + scene.name() + " has a field " + a[0].text() +
                               " that holds a sky");
        Component* now = ctx.engine().renderSky();
        // Compares identity, not appearance: two separate sky components with equal settings do
        // not match.
        return Outcome::check(now == want, "sky " + a[0].text(), skyName(scene, now));
    });
    t.add("expect-audio-paused", "<bool>", [](Context& ctx, const Args& a) {
        bool p = ctx.engine().audioPaused();
        return Outcome::check(p == a[0].boolean, "audio paused " + a[0].text(), onOff(p));
    });
    t.add("expect-url", "<text>", [](Context& ctx, const Args& a) {
        // Starts with the addresses kept from before a restart and appends those of the current
        // engine, so urls.back() is the latest one when the check has to report it.
        std::vector<std::string> urls = ctx.urlsBeforeRestart;
        urls.insert(urls.end(), ctx.engine().openedUrls().begin(), ctx.engine().openedUrls().end());
        bool seen = false;
        // Any address opened so far may match, not just the last, and only its beginning is
        // compared. An empty text therefore matches as soon as one address has been opened.
        for (auto& u : urls) seen = seen || u.starts_with(a[0].text());
        std::string got = urls.empty() ? "no address opened" : "last opened " + quoted(urls.back());
        return Outcome::check(seen, "an opened address beginning " + quoted(a[0].text()), got);
    });
    t.add("expect-quit", "<bool>", [](Context& ctx, const Args& a) {
        bool q = ctx.engine().quitRequested();
        return Outcome::check(q == a[0].boolean, "quit requested " + a[0].text(), onOff(q));
    });
}

void addObjectChecks(CommandTable& t) {
    t.add("expect-active", "<ref> <bool>", [](Context& ctx, const Args& a) {
        Target tg = target(ctx, a[0]);
        bool on = tg.object().activeInScene();
        return Outcome::check(on == a[1].boolean, tg.ref + (a[1].boolean ? " active" : " inactive"),
                              on ? "active" : "inactive");
    });
    t.add("expect-text", "<ref> <text>", [](Context& ctx, const Args& a) {
        Target tg = target(ctx, a[0]);
        // Resolved on its own line so that a reference without a readable text throws before any
        // comparison is made.
        std::string s = textOf(tg);
        return Outcome::check(s == a[1].text(), tg.ref + " text " + quoted(a[1].text()), quoted(s));
    });
    t.add("expect-text-prefix", "<ref> <text>", [](Context& ctx, const Args& a) {
        Target tg = target(ctx, a[0]);
        std::string s = textOf(tg);
        // Meant for texts whose ending varies; an empty prefix passes for any text, so it only
        // proves that the reference has one.
        return Outcome::check(s.starts_with(a[1].text()), tg.ref + " text beginning " + quoted(a[1].text()), quoted(s));
    });
    t.add("expect-interactable", "<ref> <bool>", [](Context& ctx, const Args& a) {
        Target tg = target(ctx, a[0]);
        bool on = boolField(tg, "interactable", "a control with an interactable switch");
        return Outcome::check(on == a[1].boolean, tg.ref + " interactable " + a[1].text(), onOff(on));
    });
    t.add("expect-enabled", "<ref> <bool>", [](Context& ctx, const Args& a) {
        Target tg = target(ctx, a[0]);
        Component* c = tg.component();
        // A reference to a bare object falls back to its Canvas. Naming a component field instead
        // checks the component that owns the field, whatever that field holds.
        if (!c) c = tg.object().find<Canvas>();
        if (!c) throw ResolveError(tg.ref + " is an object without a canvas; name a component field");
        return Outcome::check(c->enabled() == a[1].boolean, tg.ref + " enabled " + a[1].text(), onOff(c->enabled()));
    });
    t.add("expect-fill", "<ref> <number>", [](Context& ctx, const Args& a) {
        Target tg = target(ctx, a[0]);
        Component& c = tg.withField("fillAmount", "an image with a fill amount");
        FieldValue v = registered(c, "fillAmount");
        // The field is found by name alone, so its type still has to be tested: a component could
        // register a fillAmount that is not a float.
        auto* f = std::get_if<float>(&v);
        if (!f) throw ResolveError(tg.ref + ": its fill amount is not a number");
        return Outcome::check(nearFloat(*f, a[1].number, kFloatTolerance), tg.ref + " fill " + a[1].text(),
                              describe(*f));
    });
    t.add("expect-field", "<ref> <value>",
          [](Context& ctx, const Args& a) { return compareField(target(ctx, a[0]), a[1]); });
    t.add("expect-can-control", "<ref> <bool>", [](Context& ctx, const Args& a) {
        Target tg = target(ctx, a[0]);
        SceneObject& o = tg.object();
        // Looked up on the object, so the reference may name any component that sits beside the
        // vehicle controller.
        auto* v = o.find<VehicleController>();
        if (!v) throw ResolveError(tg.ref + ": the object " + o.name() + " has no vehicle controller");
        return Outcome::check(v->canBeControlled == a[1].boolean, tg.ref + " can be controlled " + a[1].text(),
                              onOff(v->canBeControlled));
    });
}

void addLogChecks(CommandTable& t) {
    t.add("expect-log", "<text>", [](Context& ctx, const Args& a) {
        const Log& log = ctx.engine().log();
        // On failure the last debug line is shown, which tells how far the game got before the
        // check.
        return Outcome::check(log.hasDebug(a[0].text()), "a debug line " + quoted(a[0].text()),
                              lastLine(log.debugLines(), "debug"));
    });
    t.add("expect-error", "<text>", [](Context& ctx, const Args& a) {
        const Log& log = ctx.engine().log();
        return Outcome::check(log.hasError(a[0].text()), "an error line " + quoted(a[0].text()),
                              lastLine(log.errorLines(), "error"));
    });
    t.add("expect-no-log", "<text>", [](Context& ctx, const Args& a) {
        // Looks at debug lines only; an error line with the same text does not make it fail.
        bool seen = ctx.engine().log().hasDebug(a[0].text());
        return Outcome::check(!seen, "no debug line " + quoted(a[0].text()), "that line");
    });
    t.add("clear-log", "", [](Context& ctx, const Args&) {
        // Lets a later log check speak for what happened after this point. As an action it reports
        // done, not passed.
        ctx.engine().log().clear();
        return Outcome::done();
    });
}

}  // namespace

void addCheckCommands(CommandTable& t) {
    addStoreChecks(t);
    addEngineChecks(t);
    addObjectChecks(t);
    addLogChecks(t);
    // Not a check: it writes the value to the script's output, prefixed with the script position,
    // and cannot fail by value. Whether ref was filled when the line was read decides between a
    // scene field and a saved key.
    t.add("print", "<ref-or-key>", [](Context& ctx, const Args& a) {
        std::string value =
            a[0].ref ? describe(target(ctx, a[0]).value) : stored(ctx.engine().store(), scriptKey(ctx, a[0]));
        ctx.out() << ctx.where() << ": " << a[0].text() << " = " << value << "\n";
        return Outcome::done();
    });
}

}  // namespace qr::script
