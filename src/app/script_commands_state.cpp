// Script commands for saved keys, session values, scenes and time.
#include "app/script_util.h"
#include "state/session_flags.h"

namespace qr::script {

namespace {
// Called before a scene is loaded or waited for, so a misspelt name fails at once instead of after
// the whole time limit.
void requireScene(Context& ctx, const std::string& name) {
    if (!ctx.engine().hasScene(name)) throw ResolveError("no scene named " + quoted(name));
}
}  // namespace

void addStateCommands(CommandTable& t) {
    t.add("set-int", "<key> <int>", [](Context& ctx, const Args& a) {
        ctx.engine().store().setInt(scriptKey(ctx, a[0], SavedKind::Int), static_cast<int32_t>(a[1].integer));
        return Outcome::done();
    });
    t.add("set-float", "<key> <number>", [](Context& ctx, const Args& a) {
        // Narrowing to float rounds the script's decimal: 0.1 is handed to the store as about
        // 0.100000001.
        ctx.engine().store().setFloat(scriptKey(ctx, a[0], SavedKind::Float), static_cast<float>(a[1].number));
        return Outcome::done();
    });
    t.add("set-string", "<key> <text>", [](Context& ctx, const Args& a) {
        ctx.engine().store().setString(scriptKey(ctx, a[0], SavedKind::String), a[1].text());
        return Outcome::done();
    });
    t.add("delete-key", "<key>", [](Context& ctx, const Args& a) {
        // No SavedKind is given here, unlike in the set commands, which name the type they are
        // about to write.
        ctx.engine().store().remove(scriptKey(ctx, a[0]));
        return Outcome::done();
    });
    t.add("delete-all-keys", "", [](Context& ctx, const Args&) {
        ctx.engine().store().removeAll();
        return Outcome::done();
    });
    // The two flags read different members of the same argument, integer for winlose and boolean
    // for EndingBool, so the kind of the value has to agree with the flag's name. flagValueFits is
    // registered as the check for this command.
    t.add(
        "set-flag", "winlose|EndingBool <value>",
        [](Context& ctx, const Args& a) {
            SessionFlags& flags = sessionFlags(ctx.engine());
            if (a[0].text() == "winlose") flags.lastRaceOutcome = static_cast<int>(a[1].integer);
            else
                flags.openLevelList = a[1].boolean;
            return Outcome::done();
        },
        flagValueFits);
    t.add("restart", "", [](Context& ctx, const Args&) {
        const auto& urls = ctx.engine().openedUrls();
        // The addresses must be copied before the restart, which puts the engine's state back to
        // its start. They are appended, so those saved at earlier restarts stay in front.
        ctx.urlsBeforeRestart.insert(ctx.urlsBeforeRestart.end(), urls.begin(), urls.end());
        ctx.restart(ctx.engine());
        return Outcome::done();
    });
}

void addSceneCommands(CommandTable& t) {
    t.add("load", "<name>", [](Context& ctx, const Args& a) {
        requireScene(ctx, a[0].text());
        ctx.engine().loadSceneNow(a[0].text());
        return Outcome::done();
    });
    t.add("frame", "[<int:0..1000000>]", [](Context& ctx, const Args& a) {
        // Without an argument one frame runs; an explicit 0 is within the range and asks for none.
        ctx.runFrames(a.empty() ? 1 : a[0].integer);
        return Outcome::done();
    });
    t.add("frame-length", "<number:0.0001..1>", [](Context& ctx, const Args& a) {
        ctx.frameLength = a[0].number;
        return Outcome::done();
    });
    t.add("wait", "<number:0..3600>", [](Context& ctx, const Args& a) {
        // The condition is never true, so the wait ends by its time limit alone. It shares
        // runUntil with wait-until-scene.
        ctx.runUntil(a[0].number, [] { return false; });
        return Outcome::done();
    });
    t.add("wait-until-scene", "<name> [<number:0..3600>]", [](Context& ctx, const Args& a) {
        const std::string& want = a[0].text();
        requireScene(ctx, want);
        // The limit is in seconds and falls back to 600 when the script gives none.
        double limit = a.size() > 1 ? a[1].number : 600.0;
        if (ctx.runUntil(limit, [&] { return ctx.engine().sceneName() == want; })) return Outcome::done();
        // Read after the wait has run out, so the report names the scene the game was in at the
        // limit. An empty name means that no scene was there.
        std::string now = ctx.engine().sceneName();
        return Outcome::failed("scene " + want + " within " + number(limit) + " s",
                               now.empty() ? "no scene" : "scene " + now);
    });
}

}  // namespace qr::script
