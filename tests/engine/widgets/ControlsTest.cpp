#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/render/Platform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/ToggleGroup.h"

namespace {

class Controls : public WidgetTest {};

TEST_F(Controls, SliderFollowsTheTrackAndTheHandle) {
    // 480 wide, 48 tall: the handle area spans x -216..216 in canvas units.
    Slider& slider = Style::MakeSlider(Root(), 0, 10, 5);
    std::vector<float> changes;
    auto sub = slider.OnValueChanged().Subscribe([&](float v) { changes.push_back(v); });

    Tap({-216 + 432 * 0.25f, 0});  // a press on the track jumps there
    EXPECT_NEAR(slider.Value(), 2.5f, 1e-3f);

    // Grabbing the handle off-centre keeps the grab point: a 43.2 unit drag is one tenth.
    const float handleX = -216 + 432 * 0.25f;
    Drag({handleX + 10, 0}, {handleX + 10 + 43.2f, 20});
    EXPECT_NEAR(slider.Value(), 3.5f, 1e-3f);

    Drag({handleX + 43.2f, 0}, {2000, 0});  // far past the end
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    // The fill reaches the end and the handle sits there.
    EXPECT_FLOAT_EQ(slider.FillRect()->AnchorMax().x, 1);
    EXPECT_FLOAT_EQ(slider.HandleRect()->AnchorMin().x, 1);

    slider.SetWholeNumbers(true);
    Tap({-216 + 432 * 0.33f, 0});  // 3.3 rounds to 3
    EXPECT_FLOAT_EQ(slider.Value(), 3);
    Tap({-216 + 432 * 0.31f, 0});  // 3.1: still 3, no event
    EXPECT_EQ(changes.back(), 3);
    const std::size_t events = changes.size();
    Tap({-216 + 432 * 0.31f, 0});
    EXPECT_EQ(changes.size(), events);

    slider.SetValue(99);
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    slider.SetInteractable(false);
    Tap({-216, 0});
    EXPECT_FLOAT_EQ(slider.Value(), 10);
}

TEST_F(Controls, TogglesFlipAndGroupsKeepOneOn) {
    auto& group = Root().GetGameObject().AddComponent<ToggleGroup>();
    Toggle& a = Style::MakeToggle(Root(), "Two packs", true);
    Toggle& b = Style::MakeToggle(Root(), "Jokers");
    a.GetComponent<RectTransform>()->SetAnchoredPosition({0, 200});
    b.GetComponent<RectTransform>()->SetAnchoredPosition({0, -200});
    std::vector<std::string> log;
    auto subA = a.OnValueChanged().Subscribe([&](bool on) { log.push_back(on ? "a.on" : "a.off"); });
    auto subB = b.OnValueChanged().Subscribe([&](bool on) { log.push_back(on ? "b.on" : "b.off"); });

    Tap({-150, -200});  // b on its own
    Tap({-150, -200});
    EXPECT_EQ(log, (std::vector<std::string>{"b.on", "b.off"}));
    EXPECT_FALSE(a.CheckGraphic()->Enabled() == false);  // a is still on

    a.SetGroup(&group);
    b.SetGroup(&group);
    log.clear();
    Tap({100, -200});  // the label is tappable too
    EXPECT_TRUE(b.IsOn());
    EXPECT_FALSE(a.IsOn());
    EXPECT_FALSE(a.CheckGraphic()->Enabled());
    Tap({100, -200});  // the one that is on stays on
    EXPECT_TRUE(b.IsOn());
    EXPECT_EQ(log, (std::vector<std::string>{"a.off", "b.on"}));
    group.SetAllowSwitchOff(true);
    Tap({100, -200});
    EXPECT_FALSE(group.AnyTogglesOn());
}

class Field : public WidgetTest {
protected:
    InputField* field = nullptr;
    std::vector<std::string> log;
    std::vector<Event<>::Subscription> focus;
    std::vector<Event<const std::string&>::Subscription> text;

    void SetUp() override {
        field = &Style::MakeInputField(Root(), "Your name");
        field->SetCharacterLimit(5);
        focus.push_back(field->OnFocusGained().Subscribe([this] { log.push_back("focus"); }));
        focus.push_back(field->OnFocusLost().Subscribe([this] { log.push_back("blur"); }));
        text.push_back(
            field->OnValueChanged().Subscribe([this](const std::string& t) { log.push_back("value:" + t); }));
        text.push_back(
            field->OnEndEdit().Subscribe([this](const std::string& t) { log.push_back("end:" + t); }));
    }
};

TEST_F(Field, TypingIsLimitedAndEnterEndsTheEdit) {
    EXPECT_FALSE(Events().HandleText("x"));  // nothing focused: nobody takes text
    EXPECT_TRUE(field->Placeholder()->Enabled());
    Tap({0, 0});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Events().TextInputWanted());
    EXPECT_TRUE(Events().HandleText("Ra"));
    Events().HandleText("j\xC3\xA9\xC3\xA9!");  // "jéé!" with only three characters of room
    EXPECT_EQ(field->GetText(), "Raj\xC3\xA9\xC3\xA9");
    EXPECT_FALSE(field->Placeholder()->Enabled());
    Events().HandleKey(WidgetKey::Backspace);  // removes the whole two-byte letter
    EXPECT_EQ(field->GetText(), "Raj\xC3\xA9");
    Events().HandleKey(WidgetKey::Home);
    Events().HandleText("\n\t");  // control characters never get in
    Events().HandleText("M");
    Events().HandleKey(WidgetKey::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Events().TextInputWanted());
    EXPECT_EQ(log,
              (std::vector<std::string>{"focus", "value:Ra", "value:Raj\xC3\xA9\xC3\xA9", "value:Raj\xC3\xA9",
                                        "value:MRaj\xC3\xA9", "end:MRaj\xC3\xA9", "blur"}));
    EXPECT_FALSE(Events().HandleText("more"));
}

TEST_F(Field, ATapElsewhereEndsTheEditAndDisabledFieldsStayShut) {
    auto* frame = dynamic_cast<Image*>(field->TargetGraphic());
    ASSERT_NE(frame, nullptr);
    const Color rest = frame->OutlineColor();
    Tap({0, 0});
    EXPECT_EQ(frame->OutlineColor(), Palette::Primary);  // focus shows on the frame
    Events().HandleText("Ann");
    Tap({0, 400});  // empty canvas: the world's turn, and the field lets go
    EXPECT_EQ(log, (std::vector<std::string>{"focus", "value:Ann", "end:Ann", "blur"}));
    EXPECT_EQ(frame->OutlineColor(), rest);

    log.clear();
    field->SetInteractable(false);
    Tap({0, 0});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(log.empty());

    // Hiding a focused field ends its edit too.
    field->SetInteractable(true);
    Tap({0, 0});
    field->GetGameObject().SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"focus", "end:Ann", "blur"}));
}

TEST_F(Field, TheKeyboardReachesTheFocusedFieldThroughThePlatform) {
    Platform::OnTextInput().Invoke("lost");  // no focus: dropped
    Tap({0, 0});
    EXPECT_TRUE(Platform::TextInputActive());
    Platform::OnTextInput().Invoke("Dev");
    Platform::OnEditKey().Invoke(Platform::EditKey::Backspace);
    Platform::OnEditKey().Invoke(Platform::EditKey::Enter);
    EXPECT_EQ(field->GetText(), "De");
    EXPECT_FALSE(Platform::TextInputActive());

    // The phone's back key while typing closes the field and does not reach the screen.
    int backs = 0;
    auto sub = _app->GetEngine().GetInput().OnBack().Subscribe([&] { ++backs; });
    Tap({0, 0});
    _backend->PushBack();
    Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(backs, 0);
    _backend->PushBack();
    Frame();
    EXPECT_EQ(backs, 1);
}

TEST_F(Field, ContentTypesAndSetTextObeyTheRules) {
    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetText("12a3456789");
    EXPECT_EQ(field->GetText(), "12345");
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->GetText(), "123");
    field->SetContentType(InputField::ContentType::Standard);
    field->SetCharacterLimit(0);
    field->SetTextWithoutNotify(
        "a\x80\xFF"
        "b");  // bytes that are not UTF-8 are dropped
    EXPECT_EQ(field->GetText(), "ab");
}

TEST_F(Field, CaretBlinksWhileFocused) {
    Tap({0, 0});
    int visible = 0, hidden = 0;
    for (int i = 0; i < 120; ++i) {
        Frame();
        field->CaretVisible() ? ++visible : ++hidden;
    }
    EXPECT_GT(visible, 40);
    EXPECT_GT(hidden, 40);
    EXPECT_TRUE(_app->GetEngine().FrameRequested());  // the idle loop keeps frames coming
}

}  // namespace
