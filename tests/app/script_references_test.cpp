// Every reference that the scenario scripts and the script reference page use names a registered
// class, field or method that one of the real scenes has: renaming a C++ class or member must
// keep the names that scripts and saved files rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/script_command.h"
#include "app/script_resolver.h"
#include "platform/core/engine.h"
#include "state/keys.h"

namespace qr {
namespace {

namespace fs = std::filesystem;

// Collects the references written in the scenario scripts and on their reference page, then loads
// the real scenes one after another and strikes out each reference that resolves. What is left at
// the end is reported with the places that use it. A reference needs to resolve in just one of the
// scenes, and handlers are looked up without being called.
struct Used {
    script::Reference ref;
    bool method = false;
    std::string where;
};

const fs::path kSource = QUADRACE_SOURCE_DIR;

void collectFromLine(const std::string& text, const std::string& where, std::vector<Used>& out) {
    script::Line line;
    std::string error;
    // Text that is no valid command line is passed over silently, because most code spans on the
    // page are not meant as one.
    if (!script::parseLine(script::defaultCommands(), text, line, error) || !line.command) return;
    // Bounded by both lists, as optional arguments may be left out; the parameter's kind tells a
    // handler from a field.
    for (size_t i = 0; i < line.args.size() && i < line.command->params.size(); ++i)
        if (line.args[i].ref)
            out.push_back({*line.args[i].ref, line.command->params[i].kind == script::ArgKind::Method, where});
}

std::vector<Used> usedReferences() {
    std::vector<Used> out;
    for (const auto& e : fs::directory_iterator(kSource / "tests" / "scenarios")) {
        if (e.path().extension() != ".qs") continue;
        std::ifstream in(e.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n)
            collectFromLine(text, e.path().filename().string() + ":" + std::to_string(n), out);
    }
    // The reference page: whole example lines and bare references in backticks.
    std::ifstream doc(kSource / "docs" / "scenario-scripts.md");
    std::stringstream all;
    all << doc.rdbuf();
    const std::string page = all.str();
    const std::regex span("`([^`\n]+)`");
    // The capital first letter and the single dot let Pause.totalTime through but keep out file
    // names such as prefs.db.
    const std::regex bare("^[A-Z][A-Za-z0-9_]*(@[A-Za-z0-9_]+)?\\.[A-Za-z_][A-Za-z0-9_]*(\\[[0-9]+\\])?$");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), span); it != std::sregex_iterator(); ++it) {
        const std::string s = (*it)[1];
        if (s.rfind("Component", 0) == 0 || s.find("Component.") != std::string::npos) continue;  // the placeholders
        const size_t before = out.size();
        collectFromLine(s, "docs/scenario-scripts.md `" + s + "`", out);
        std::string error;
        // Tried only if the span gave nothing as a command line, so one span is not recorded
        // twice.
        if (out.size() == before && std::regex_match(s, bare))
            if (auto r = script::parseReference(s, error))
                out.push_back({*r, false, "docs/scenario-scripts.md `" + s + "`"});
    }
    return out;
}

bool resolvesIn(Engine& engine, const Used& u) {
    try {
        if (!u.method) {
            script::resolve(engine, u.ref);
            return true;
        }
        // A lookup in the class description is enough; calling the handler would change the scene
        // under test.
        return script::componentFor(engine, u.ref).classInfo().method(u.ref.member) != nullptr;
    } catch (const script::ResolveError&) {
        return false;
    }
}

TEST(ScriptReferences, EveryReferenceInTheScriptsAndTheirPageResolvesInARealScene) {
    const std::vector<Used> used = usedReferences();
    ASSERT_FALSE(used.empty());
    std::set<std::string> left;
    // The "()" keeps a field and a handler of the same name apart; the same suffix must be used
    // wherever this set is searched.
    for (const Used& u : used) left.insert(u.ref.text + (u.method ? "()" : ""));
    for (const char* scene : {"Menu", "Race", "Ending"}) {
        auto session = GameSession::withFreshStore();
        Engine& engine = session->engine();
        engine.log().setEchoDebug(false);
        // Written before the load so that code running during it already finds a level number.
        engine.store().setInt(saved::kLevelNumber, 1);
        engine.loadSceneNow(scene);
        for (const Used& u : used)
            if (resolvesIn(engine, u)) left.erase(u.ref.text + (u.method ? "()" : ""));
    }
    std::vector<std::string> report;
    // Walks the uses rather than the set, so a broken name is listed once for every place that has
    // to be corrected.
    for (const Used& u : used)
        if (left.count(u.ref.text + (u.method ? "()" : ""))) report.push_back(u.ref.text + "  (" + u.where + ")");
    EXPECT_EQ(report, std::vector<std::string>{}) << "references no scene resolves";
}

}  // namespace
}  // namespace qr
