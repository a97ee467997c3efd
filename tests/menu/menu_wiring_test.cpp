// The "Menu" scene wires every reference of its screens and binds every control it builds.
#include <variant>

#include "menu_fixture.h"

namespace qr {

namespace {
// Names of fields that are null, or lists holding a null.
std::vector<std::string> unwired(const Component& c) {
    std::vector<std::string> out;
    for (const FieldInfo& f : c.classInfo().fields()) {
        FieldValue v = f.get(c);
        if (auto* o = std::get_if<SceneObject*>(&v); o && !*o) out.push_back(f.name);
        if (auto* k = std::get_if<Component*>(&v); k && !*k) out.push_back(f.name);
        if (auto* l = std::get_if<std::vector<SceneObject*>>(&v))
            for (auto* e : *l)
                if (!e) out.push_back(f.name + "[]");
    }
    return out;
}

// Whether `want` appears in the registered fields of `info` in that order (other fields may sit
// between them).
bool registeredInOrder(const ClassInfo& info, const std::vector<std::string>& want) {
    size_t next = 0;
    for (const FieldInfo& f : info.fields())
        if (next < want.size() && f.name == want[next]) ++next;
    return next == want.size();
}

bool resolves(const HandlerBinding& b) {
    const MethodInfo* m = b.target ? b.target->classInfo().method(b.method) : nullptr;
    return m && (b.argument ? bool(m->callInt) : bool(m->call));
}
}  // namespace

TEST_F(MenuFixture, EveryScreenReferenceIsWired) {
    loadMenu();
    EXPECT_EQ(unwired(menu()), std::vector<std::string>{});
    EXPECT_EQ(unwired(levels()), std::vector<std::string>{});
    EXPECT_EQ(unwired(controls()), std::vector<std::string>{});
}

// Tools that list a screen's references show them in this order, group by group.
TEST(MenuFields, ScreensRegisterTheirReferencesInTheirOrder) {
    struct Group {
        const ClassInfo& info;
        std::vector<std::string> fields;
    };
    const Group groups[] = {
        {MenuScreen::staticClassInfo(),
         {"CoinsTxt", "MusicON", "MusicOFF", "SoundON", "SoundOFF", "ContBtnON", "MenuScr", "LevelScr",
          "SettingScr", "QuitScr", "LanguageScr", "hand1", "hand2", "hand3", "hand4", "hand5", "handLang",
          "level1hand", "level2hand", "level3hand", "backgrndMusic", "playerNametxt", "playerNameSet",
          "QualityTxt", "QualitySlider"}},
        {MenuScreen::staticClassInfo(), {"selectedIndex", "SelectBtn", "BuyBtn", "BuyPrice", "Quads", "QuadSpecs"}},
        {LevelScreen::staticClassInfo(),
         {"levels", "SkipLevelBtn", "CoinsTxt", "LevelPart1", "LevelPart2", "LevelPart3", "Classictxt",
          "TimeTrialtxt", "OnevsOnetxt", "Eliminationtxt", "ClassictxtD", "TimeTrialtxtD", "OnevsOnetxtD",
          "EliminationtxtD", "LevelNumbertxt", "FivePlayer", "TwoPlayer", "secondbr", "thirdbr", "levelidentity"}},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.info.name() + " from " + g.fields.front());
        EXPECT_TRUE(registeredInOrder(g.info, g.fields));
    }
}

TEST_F(MenuFixture, ListsHoldOneEntryPerLayoutBikeAndLevel) {
    loadMenu();
    EXPECT_EQ(menu().ContBtnON.size(), 4u);
    EXPECT_EQ(controls().ControlBtns.size(), 4u);
    EXPECT_EQ(menu().Quads.size(), 5u);
    EXPECT_EQ(menu().QuadSpecs.size(), 5u);
    EXPECT_EQ(levels().levels.size(), 30u);
    EXPECT_EQ(controls().BarTabs.size(), 3u);
}

TEST_F(MenuFixture, EveryButtonDoesSomethingThatResolves) {
    loadMenu();
    for (Button* b : engine.scene()->all<Button>()) {
        SCOPED_TRACE(b->object().name());
        EXPECT_FALSE(b->onClick.empty() && b->sceneActions.empty());
        for (auto& binding : b->onClick) EXPECT_TRUE(resolves(binding)) << binding.method;
    }
    for (Slider* sl : engine.scene()->all<Slider>())
        for (auto& binding : sl->onChange) EXPECT_TRUE(resolves(binding)) << binding.method;
}

TEST_F(MenuFixture, LevelButtonsPassTheirOwnNumberAndOnlyLevelOneStartsOpen) {
    loadMenu();
    auto& list = levels().levels;
    for (size_t k = 0; k < list.size(); ++k) {
        Button* b = list[k]->find<Button>();
        ASSERT_EQ(b->onClick.size(), 1u);
        EXPECT_EQ(b->onClick[0].method, "levelNumber");
        EXPECT_EQ(b->onClick[0].argument, static_cast<int>(k + 1));
        EXPECT_EQ(b->interactable, k == 0) << "level " << k + 1;
    }
    // Sections hold ten buttons each, in order.
    EXPECT_EQ(list[0]->parent(), levels().LevelPart1);
    EXPECT_EQ(list[9]->parent(), levels().LevelPart1);
    EXPECT_EQ(list[10]->parent(), levels().LevelPart2);
    EXPECT_EQ(list[29]->parent(), levels().LevelPart3);
}

TEST_F(MenuFixture, LayoutButtonsPassZeroToThree) {
    loadMenu();
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(press(controls().ControlBtns[i]));
        EXPECT_EQ(store.getInt("controlN"), static_cast<int>(i));
    }
}

}  // namespace qr
