// Each scene wires every reference of its components and binds every control it builds.
#include <variant>

#include "app/game_session.h"
#include "menu_fixture.h"
#include "state/keys.h"

namespace qr {

namespace {
// Names of fields that are null, or lists holding a null.
std::vector<std::string> unwired(const Component& c) {
    std::vector<std::string> out;
    for (const FieldInfo& f : c.classInfo().fields()) {
        // The value is a variant, and get_if gives null for a type it does not hold, so numbers,
        // texts and other plain fields drop through all three checks.
        FieldValue v = f.get(c);
        if (auto* o = std::get_if<SceneObject*>(&v); o && !*o) out.push_back(f.name);
        if (auto* k = std::get_if<Component*>(&v); k && !*k) out.push_back(f.name);
        // A list adds one entry for each null in it, marked with brackets to tell it from a field
        // that is null itself.
        if (auto* l = std::get_if<std::vector<SceneObject*>>(&v))
            for (auto* e : *l)
                if (!e) out.push_back(f.name + "[]");
    }
    return out;
}

// A binding with an argument needs the method's callInt form and one without needs call, so a
// method found by name but lacking the matching form does not resolve. A null target or an unknown
// name does not either.
bool resolves(const HandlerBinding& b) {
    const MethodInfo* m = b.target ? b.target->classInfo().method(b.method) : nullptr;
    return m && (b.argument ? bool(m->callInt) : bool(m->call));
}
}  // namespace

TEST_F(MenuFixture, EveryScreenReferenceIsWired) {
    loadMenu();
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the names of the unset fields.
    EXPECT_EQ(unwired(menu()), std::vector<std::string>{});
    EXPECT_EQ(unwired(levels()), std::vector<std::string>{});
    EXPECT_EQ(unwired(controls()), std::vector<std::string>{});
}

TEST_F(MenuFixture, ListsHoldOneEntryPerLayoutBikeAndLevel) {
    loadMenu();
    EXPECT_EQ(menu().controlLayoutMarks.size(), 4u);
    EXPECT_EQ(controls().layoutButtons.size(), 4u);
    // Models and panels are both looked up by bike index, so the two lists must be equally long.
    EXPECT_EQ(menu().quadModels.size(), 5u);
    EXPECT_EQ(menu().quadSpecs.size(), 5u);
    // Thirty buttons make ten for each of the three tabs.
    EXPECT_EQ(levels().levelButtons.size(), 30u);
    EXPECT_EQ(controls().barTabs.size(), 3u);
}

TEST_F(MenuFixture, EveryButtonDoesSomethingThatResolves) {
    loadMenu();
    for (Button* b : engine.scene()->all<Button>()) {
        SCOPED_TRACE(b->object().name());
        // A button may work through handlers, through scene actions or through both; only having
        // neither fails.
        EXPECT_FALSE(b->onClick.empty() && b->sceneActions.empty());
        for (auto& binding : b->onClick) EXPECT_TRUE(resolves(binding)) << binding.method;
    }
    for (Slider* sl : engine.scene()->all<Slider>())
        for (auto& binding : sl->onChange) EXPECT_TRUE(resolves(binding)) << binding.method;
}

// The race and the results, as a player reaches them: every reference of the components in play
// set once the scene runs (a race sets some at the start: the track's waypoints, the spawned
// bikes), every button and slider bound to a handler that exists.
class SceneWiring : public ::testing::TestWithParam<const char*> {};

// References a scene leaves unset on purpose.
struct Unset {
    const char* scene;
    const char* className;
    const char* field;  // null: every reference of the class
    const char* why;
};
constexpr Unset kLeftUnset[] = {
    {"Race", "ModalLayer", "backButton", "the instructions close with their own button, not the back key"},
    {"Ending", "RateUs", nullptr, "the results use only its quit handler; the rating dialog lives in the menu"},
};

// An entry with a null field excuses every reference of its class, as for RateUs in "Ending",
// while a named field excuses only itself, so the other references of ModalLayer in "Race" are
// still checked. The arguments are strings so that == compares text and not the table's pointers.
bool leftUnset(const std::string& scene, const std::string& cls, const std::string& field) {
    for (const Unset& u : kLeftUnset)
        if (scene == u.scene && cls == u.className && (!u.field || field == u.field)) return true;
    return false;
}

// Runs the scene for five seconds before looking, then checks the references of active components
// and the bindings of all buttons and sliders.
TEST_P(SceneWiring, EveryReferenceIsSetAndEveryControlDoesSomething) {
    auto session = GameSession::withFreshStore();
    Engine& engine = session->engine();
    engine.log().setEchoDebug(false);
    engine.store().setInt(saved::kLevelNumber, 1);
    engine.loadSceneNow(GetParam());
    for (int f = 0; f < 60 * 5; ++f) engine.frame(1.0 / 60);
    // Had the scene changed during those frames, everything below would examine the wrong one.
    ASSERT_EQ(engine.sceneName(), GetParam());
    for (const auto& o : engine.scene()->objects())
        for (const auto& c : o->components()) {
            // Hidden objects and disabled components may still have unset references, so they are
            // passed over.
            if (!o->activeInScene() || !c->enabled()) continue;
            SCOPED_TRACE(c->classInfo().name() + " on " + o->name());
            std::vector<std::string> missing;
            for (const std::string& f : unwired(*c))
                if (!leftUnset(GetParam(), c->classInfo().name(), f)) missing.push_back(f);
            EXPECT_EQ(missing, std::vector<std::string>{});
        }
    // No check for being active here: the search also returns buttons on hidden panels, and they
    // must be bound as well.
    for (Button* b : engine.scene()->all<Button>()) {
        SCOPED_TRACE(b->object().name());
        EXPECT_FALSE(b->onClick.empty() && b->sceneActions.empty());
        for (auto& binding : b->onClick) EXPECT_TRUE(resolves(binding)) << binding.method;
    }
    for (Slider* sl : engine.scene()->all<Slider>())
        for (auto& binding : sl->onChange) EXPECT_TRUE(resolves(binding)) << binding.method;
}

// The name generator ends the test names in Race and Ending instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneWiring, ::testing::Values("Race", "Ending"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// The list counts from 0 and levels from 1, so index 0 passes 1 and index 29 passes 30. On a fresh
// store only the first button can be pressed.
TEST_F(MenuFixture, LevelButtonsPassTheirOwnNumberAndOnlyLevelOneStartsOpen) {
    loadMenu();
    auto& list = levels().levelButtons;
    for (size_t k = 0; k < list.size(); ++k) {
        Button* b = list[k]->find<Button>();
        // Asserted, not just expected, because the next lines read the first binding.
        ASSERT_EQ(b->onClick.size(), 1u);
        EXPECT_EQ(b->onClick[0].method, "levelNumber");
        EXPECT_EQ(b->onClick[0].argument, static_cast<int>(k + 1));
        EXPECT_EQ(b->interactable, k == 0) << "level " << k + 1;
    }
    // Sections hold ten buttons each, in order.
    EXPECT_EQ(list[0]->parent(), levels().barSection1);
    // Index 9 is level 10, the last of the first section, and index 10 is level 11, the first of
    // the second.
    EXPECT_EQ(list[9]->parent(), levels().barSection1);
    EXPECT_EQ(list[10]->parent(), levels().barSection2);
    EXPECT_EQ(list[29]->parent(), levels().barSection3);
}

TEST_F(MenuFixture, LayoutButtonsPassZeroToThree) {
    loadMenu();
    for (size_t i = 0; i < 4; ++i) {
        // A real press covers the whole path, from the binding and its argument to the number in
        // the store.
        ASSERT_TRUE(press(controls().layoutButtons[i]));
        EXPECT_EQ(store.getInt(saved::kControlLayout), static_cast<int>(i));
    }
}

}  // namespace qr
