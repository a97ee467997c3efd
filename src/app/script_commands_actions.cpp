// Script commands that act as the player: handlers, buttons, sliders, text inputs, keys.
#include "app/player_away.h"
#include "app/script_util.h"
#include "platform/ads/local_ads.h"
#include "platform/core/scene.h"
#include "platform/ui/drive_input.h"
#include "platform/ui/key_bindings.h"
#include "platform/ui/modal_layer.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/computer_driver.h"
#include "race/autopilot.h"

namespace qr::script {

namespace {

// A key by the name the configuration file uses ("Left Shift").
int namedKey(const Arg& a) {
    const std::optional<int> key = keyFromName(a.text());
    if (!key) throw ResolveError("'" + a.text() + "' is not the name of a key");
    return *key;
}

// Falls back to default-constructed bindings when no ActiveBindings service is registered. The
// fallback is static because a reference to it is returned.
const KeyBindings& bindingsOf(const Engine& e) {
    static const KeyBindings kGameKeys;
    const ActiveBindings* b = e.service<ActiveBindings>();
    return b ? b->current : kGameKeys;
}

// Takes the component the field points at when it is a W, else the first W on the same object. A
// field that holds a Label on a button's object therefore still finds the button.
template <class W>
W& widget(const Target& t, const char* what) {
    if (auto* w = dynamic_cast<W*>(t.component())) return *w;
    SceneObject& o = t.object();
    if (auto* w = o.find<W>()) return *w;
    throw ResolveError(t.ref + ": the object " + o.name() + " has no " + what);
}

// The text input REF, or the one whose typed text shows in the label REF.
TextInput& textInputFor(Context& ctx, const Target& t) {
    Component* c = t.component();
    if (auto* in = dynamic_cast<TextInput*>(c)) return *in;
    // Only a field that holds an object takes the object's own TextInput at once; a component that
    // is not a TextInput goes on to the label search.
    if (!c)
        if (auto* in = t.object().find<TextInput>()) return *in;
    auto* label = dynamic_cast<Label*>(c);
    if (!label) label = t.object().find<Label>();
    if (label)
        for (TextInput* in : currentScene(ctx.engine()).all<TextInput>())
            if (in->textLabel == label) return *in;
    throw ResolveError(t.ref + " is neither a text input nor the label of one");
}

// Why a player's press would not reach the button, or "" when it would: it must be shown and
// interactable, and no dialog or full-screen ad may lie over it.
std::string pressBlocker(Context& ctx, const Button& b) {
    if (!b.object().activeInScene()) return "inactive";
    if (!b.interactable) return "not interactable";
    if (!b.enabled()) return "disabled";
    // This reason and the dialog one below start with "under ", which the press command tests to
    // choose its wording; keep the prefix when changing either.
    if (const LocalAds* ads = ctx.engine().service<LocalAds>(); ads && ads->fullScreenAd())
        return "under a full-screen ad";
    // Laid out at the reference size, so the answer does not depend on a window. A button that the
    // layout does not contain counts as not covered.
    const UiFrame f = layoutUi(currentScene(ctx.engine()), kReferenceWidth, kReferenceHeight);
    const UiElement* e = f.find(&b);
    if (e && !f.inTopLayer(*e)) return "under the dialog " + f.topModal()->layer->object().name();
    return "";
}

// The dialogs and the full-screen ad on the reference screen now, as the window follows them.
UiFrame followLayers(Context& ctx) {
    Engine& e = ctx.engine();
    Context::Layers& l = ctx.layers;
    // The modal and focus state belongs to one scene. It is dropped when the serial differs, or
    // dialogs of the scene before would be followed into the new one.
    if (l.scene != e.sceneSerial()) {
        l.modal.clear();
        l.focus.clear();
        l.scene = e.sceneSerial();
    }
    LocalAds* ads = e.service<LocalAds>();
    // Set again on each call, because the lambda captures the ad service pointer found just now;
    // without the service it does nothing.
    l.modal.closeAd = [ads] {
        if (ads) ads->closeFullScreenAd();
    };
    UiFrame f = layoutUi(currentScene(e), kReferenceWidth, kReferenceHeight);
    l.modal.follow(f, ads && ads->fullScreenAd(), l.focus);
    return f;
}

}  // namespace

// The usage line is what lets each function index its arguments without checks: a line that does
// not fit it is refused before the function can run. Only an optional argument, such as the number
// of call, needs a test of a.size().
void addActionCommands(CommandTable& t) {
    t.add("call", "<method> [<int>]", [](Context& ctx, const Args& a) {
        const Reference& ref = *a[0].ref;
        Component& c = componentFor(ctx.engine(), ref);
        const MethodInfo* m = c.classInfo().method(ref.member);
        // The argument count must match the handler's kind: a number needs callInt, no number
        // needs call. A known handler of the other kind gives the "takes" error, and an unknown
        // name lists the handlers there are.
        if (m && a.size() > 1 && m->callInt) m->callInt(c, static_cast<int>(a[1].integer));
        else if (m && a.size() == 1 && m->call)
            m->call(c);
        else if (m)
            return Outcome::error(ref.text + " takes " + (a.size() > 1 ? "no argument" : "one whole number"));
        else {
            std::string names;
            for (auto& mi : c.classInfo().methods()) names += (names.empty() ? "" : ", ") + mi.name;
            return Outcome::error(ref.text + ": " + ref.className + " has no handler " + ref.member +
                                  " (handlers: " + (names.empty() ? "none" : names) + ")");
        }
        return Outcome::done();
    });
    t.add("press", "<ref>", [](Context& ctx, const Args& a) {
        Target tg = target(ctx, a[0]);
        Button& b = widget<Button>(tg, "button");
        // A blocked press is a failed check, not an error, so a run with keep-going carries on.
        // Under an ad the message reads "expected REF uncovered to press it, got under a
        // full-screen ad".
        if (std::string why = pressBlocker(ctx, b); !why.empty())
            return Outcome::failed(
                tg.ref + (why.rfind("under ", 0) == 0 ? " uncovered" : " active and interactable") + " to press it",
                why);
        b.click();
        return Outcome::done();
    });
    t.add("expect-pressable", "<ref> <bool>", [](Context& ctx, const Args& a) {
        Target tg = target(ctx, a[0]);
        // With false, any blocker makes the check pass, but a reference without a button still
        // throws and ends the script as an error.
        const std::string why = pressBlocker(ctx, widget<Button>(tg, "button"));
        return Outcome::check(why.empty() == a[1].boolean, tg.ref + " pressable " + a[1].text(),
                              why.empty() ? "pressable" : why);
    });
    t.add("set-slider", "<ref> <number>", [](Context& ctx, const Args& a) {
        widget<Slider>(target(ctx, a[0]), "slider").set(static_cast<float>(a[1].number));
        return Outcome::done();
    });
    t.add("type", "<ref> <text>", [](Context& ctx, const Args& a) {
        textInputFor(ctx, target(ctx, a[0])).set(a[1].text());
        return Outcome::done();
    });
    t.add("autopilot", "on|off", [](Context& ctx, const Args& a) {
        if (!setAutopilot(currentScene(ctx.engine()), a[0].text() == "on"))
            return Outcome::error("autopilot: no active quad bike tagged Player in this scene");
        return Outcome::done();
    });
    // Held as the keyboard or touch controls hold them, from now on; the autopilot, while on, overrides.
    t.add(
        "drive", "<number> <number> <number> <bool>",
        [](Context& ctx, const Args& a) {
            // The handbrake is left as it was, and ctx.keysHeld is not changed, so the next
            // hold-key replaces these values with what its held keys give.
            InputState& in = ctx.engine().input();
            in.throttle = static_cast<float>(a[0].number);
            in.brake = static_cast<float>(a[1].number);
            in.steer = static_cast<float>(a[2].number);
            in.nitro = a[3].boolean;
            return Outcome::done();
        },
        [](const Args& a) -> std::string {
            // Runs while the script is being read, so a throttle of 1.5 is refused before the
            // first command runs. The limits themselves are accepted.
            auto outside = [](const Arg& x, double lo, double hi) { return x.number < lo || x.number > hi; };
            if (outside(a[0], 0, 1)) return "THROTTLE must be from 0 to 1, got " + a[0].text();
            if (outside(a[1], 0, 1)) return "BRAKE must be from 0 to 1, got " + a[1].text();
            if (outside(a[2], -1, 1)) return "STEER must be from -1 (full left) to 1 (full right), got " + a[2].text();
            return "";
        });
    t.add("hold-key", "<name> down|up", [](Context& ctx, const Args& a) {
        const int key = namedKey(a[0]);
        std::vector<int>& held = ctx.keysHeld;
        // Erasing first keeps each key in the list at most once: two downs followed by one up
        // leave it released, and an up without a down does nothing.
        std::erase(held, key);
        if (a[1].text() == "down") held.push_back(key);
        // The drive controls as the keyboard under the game's bindings gives them.
        const KeyboardDrive k = keyboardDrive(
            bindingsOf(ctx.engine()), [&held](int c) { return std::find(held.begin(), held.end(), c) != held.end(); });
        // The other two sources are empty, so the result comes from the held keys alone. All five
        // controls are then overwritten, including those an earlier drive command set.
        const InputState d = mergeDrive(k, {}, {});
        InputState& in = ctx.engine().input();
        in.steer = d.steer, in.throttle = d.throttle, in.brake = d.brake, in.handbrake = d.handbrake,
        in.nitro = d.nitro;
        return Outcome::done();
    });
    t.add("press-key", "<name>", [](Context& ctx, const Args& a) {
        const int key = namedKey(a[0]);
        InputState& in = ctx.engine().input();
        // The order matters: while a screen is choosing a key, even the pause key goes to that
        // screen and pauses nothing. Otherwise only a key bound to Pause has an effect here.
        if (in.choosingKey) in.keyPressed = key;  // a screen waits for a key: it is that screen's alone
        else if (bindingsOf(ctx.engine()).holds(DriveKey::Pause, key))
            KeyRouting::pause(ctx.layers.modal, followLayers(ctx));
        return Outcome::done();
    });
    t.add("player-away", "", [](Context& ctx, const Args&) {
        // Without this, the next hold-key would rebuild the controls from the old list, and a
        // throttle key held before the player left would drive again.
        ctx.keysHeld.clear();
        playerWentAway(ctx.engine());
        return Outcome::done();
    });
    t.add("key", "back down|up", [](Context& ctx, const Args& a) {
        // The layers must be current before the key is routed, since an open dialog may take it;
        // only the part meant for the scene reaches backHeld. The routing is kept in ctx.layers,
        // so a down and its later up meet the same state.
        const UiFrame f = followLayers(ctx);
        ctx.engine().input().backHeld = ctx.layers.routing.back(ctx.layers.modal, f, a[1].text() == "down").forScene;
        return Outcome::done();
    });
}

}  // namespace qr::script
