// Clicking, dragging and typing on laid-out widgets.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/memory_store.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/widgets.h"

namespace qr {
namespace {

// One widget of each kind, a button with a picture on it and a hidden dialog. Tests send pointer
// events through `frame`, the last layout, and check the widgets or the click counters.
struct Pointing : ::testing::Test {
    MemoryStore store;
    Engine engine{store};
    Button* button = nullptr;
    Slider* slider = nullptr;
    TextInput* input = nullptr;
    Toggle* toggle = nullptr;
    SceneObject* dialog = nullptr;
    int clicks = 0;
    Button* star = nullptr;
    int starClicks = 0;
    UiPointer pointer;
    UiFrame frame;

    void SetUp() override {
        engine.registerScene("T", [this](Scene& s) {
            // Takes the centre, from the parent's top left corner; the ranges noted below follow
            // from it.
            auto at = [&](const char* n, SceneObject* parent, float x, float y, float w, float h) -> SceneObject& {
                SceneObject& o = s.create(n, parent);
                o.add<UiRect>().at(Anchor::TopLeft, x, y, w, h);
                return o;
            };
            button = &at("Button", nullptr, 150, 50, 100, 50).add<Button>();  // 100..200 x 25..75
            button->also([this] { ++clicks; });
            slider = &at("Slider", nullptr, 150, 200, 200, 40).add<Slider>();  // 50..250 x 180..220
            slider->minValue = 0, slider->maxValue = 4, slider->wholeNumbers = true;
            input = &at("Name", nullptr, 150, 300, 200, 50).add<TextInput>();  // 50..250 x 275..325
            input->maxLength = 5;
            toggle = &at("Toggle", nullptr, 500, 50, 100, 50).add<Toggle>();
            star = &at("Star", nullptr, 800, 50, 100, 100).add<Button>();
            star->also([this] { ++starClicks; });
            // The picture covers 5..95 of the star's 100 pixels each way, so a tap in the middle
            // meets it first.
            at("StarImage", &star->object(), 50, 50, 90, 90).add<Image>().look = "star";
            SceneObject& screen = s.create("Screen");
            screen.add<UiRect>().at(Anchor::Center, 0, 0, 1280, 720);
            // Spans 0..300 x -100..200 and comes after the button in the scene, so it lies on top.
            dialog = &at("Dialog", &screen, 150, 50, 300, 300);  // covers the button when shown
            at("DialogText", dialog, 150, 150, 100, 50).add<Label>().text = "Sure?";
            dialog->setActive(false);
        });
        ASSERT_TRUE(engine.loadSceneNow("T"));
        relayout();
    }
    // Must be called after showing or hiding an object; until then the pointer works on the old
    // picture of the scene.
    void relayout() { frame = layoutUi(*engine.scene(), 1280, 720); }
    // A full click with one finger: press and release at the same point on the same frame.
    void tap(float x, float y, int id = 0) {
        pointer.press(frame, id, x, y);
        pointer.release(frame, id, x, y);
    }
};

TEST_F(Pointing, AButtonClicksWhenReleasedOverItOnly) {
    tap(150, 50);
    EXPECT_EQ(clicks, 1);
    pointer.press(frame, 0, 150, 50);
    pointer.release(frame, 0, 400, 400);  // dragged off
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pointer.clicks(), 1);
}

TEST_F(Pointing, ANonInteractableButtonDoesNothing) {
    // No new layout follows, so the flag has to count even on a frame made before it changed.
    button->interactable = false;
    tap(150, 50);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Pointing, AShownDialogCoversWhatIsBelowIt) {
    dialog->setActive(true);
    relayout();
    // The dialog has no action of its own, yet it takes the press and so keeps it from the button.
    EXPECT_TRUE(pointer.press(frame, 0, 150, 50));  // lands on the dialog
    pointer.release(frame, 0, 150, 50);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Pointing, AButtonThatVanishesWhileHeldIsNotClicked) {
    pointer.press(frame, 0, 150, 50);
    // The release is given a frame in which the held button is missing, and must cope with that
    // without clicking.
    button->object().setActive(false);
    relayout();
    pointer.release(frame, 0, 150, 50);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Pointing, APictureOnAButtonLetsThePressThroughToIt) {
    tap(800, 50);
    EXPECT_EQ(starClicks, 1);
}

TEST_F(Pointing, ASliderFollowsItsPointerInWholeSteps) {
    pointer.press(frame, 0, 50, 200);
    EXPECT_FLOAT_EQ(slider->value, 0);
    // (160 - 50) / 200 = 0.55 of the range 0..4 is 2.2, which rounds to 2.
    pointer.move(frame, 0, 160, 200);  // 55 % of the way
    EXPECT_FLOAT_EQ(slider->value, 2);
    // 900 is far outside the slider, but the held pointer still drives it, and the value stops at
    // the maximum.
    pointer.move(frame, 0, 900, 200);  // past the end
    EXPECT_FLOAT_EQ(slider->value, 4);
    pointer.release(frame, 0, 900, 200);
}

TEST_F(Pointing, ATogglePressFlipsIt) {
    tap(500, 50);
    EXPECT_TRUE(toggle->isOn);
    tap(500, 50);
    EXPECT_FALSE(toggle->isOn);
}

TEST_F(Pointing, TypingGoesToThePressedInputOnlyAndKeepsItsLimit) {
    pointer.type(frame, "abc");
    EXPECT_EQ(input->text, "");  // nothing focused yet
    tap(150, 300);
    pointer.type(frame, "J\xC3\xB6rg");  // Jörg: five bytes, four code points
    EXPECT_EQ(input->text, "J\xC3\xB6rg");
    // Four code points are in and the limit is five, so only the "e" fits.
    pointer.type(frame, "en!");
    EXPECT_EQ(input->text, "J\xC3\xB6rge");  // cut to five code points
    // Three calls take off "e", "g" and "r".
    pointer.backspace(frame);
    pointer.backspace(frame);
    pointer.backspace(frame);
    EXPECT_EQ(input->text, "J\xC3\xB6");
    // Removing a single byte would leave half of the letter behind, which is not valid UTF-8.
    pointer.backspace(frame);
    EXPECT_EQ(input->text, "J");  // the two-byte letter goes as one
    tap(900, 600);                // pressing elsewhere ends typing
    pointer.type(frame, "x");
    EXPECT_EQ(input->text, "J");
}

TEST_F(Pointing, TwoFingersHoldTwoWidgetsAtOnce) {
    // Each finger has its own id, so moving the second along the slider must not disturb the first
    // one's hold on the button.
    pointer.press(frame, 1, 150, 50);
    pointer.press(frame, 2, 50, 200);
    pointer.move(frame, 2, 250, 200);
    EXPECT_FLOAT_EQ(slider->value, 4);
    pointer.release(frame, 1, 150, 50);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace qr
