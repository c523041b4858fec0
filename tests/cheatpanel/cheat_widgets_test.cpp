// Each widget kind on its own: what it shows from its record, and what a
// player's use of its control calls back with.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cheatpanel/cheat_menu_button.h"
#include "cheatpanel/cheat_menu_color_picker.h"
#include "cheatpanel/cheat_menu_dropdown.h"
#include "cheatpanel/cheat_menu_input_field.h"
#include "cheatpanel/cheat_menu_slider.h"
#include "tests/cheatpanel/cheat_panel_fixture.h"

namespace redline::testing {
namespace {

using cheats::CheatMenuColorPicker;
using cheats::CheatMenuDropdown;
using cheats::CheatMenuInputField;
using cheats::CheatMenuSlider;

// Counted from zero, so six widgets stand before a test's own; a change to the default section's
// length has to be followed here.
constexpr std::size_t kFirstProjectEntry = 6;  // after the default section and the "Project" header

class CheatWidgetsTest : public CheatPanelTest {
 protected:
  // Starts and opens the panel on this record, since a closed panel's controls take no click. The
  // widget is found by position, so the content must hold no other project entry when this is
  // called.
  template <class W>
  W& Build(cheats::WidgetDataPtr data) {
    content->AddWidget(std::move(data));
    cheats::CheatMenuCanvas& panel = Start();
    Open(panel);
    return WidgetAt<W>(panel, kFirstProjectEntry);
  }
  std::vector<float> floats;
};

TEST_F(CheatWidgetsTest, ASliderShowsItsValueClampedIntoTheRangeWithoutCallingBack) {
  struct Case {
    float min, max, current;
    const char* shown;
    const char* minText;
    const char* maxText;
  };
  // 5 is pulled down to the maximum and -2 up to the minimum, while 3.14159 lies inside its range
  // and is only rounded. The current value shows two decimals, the bounds one.
  for (const Case& c : {Case{0, 1, 5, "1.00", "0.0", "1.0"}, Case{0, 1, -2, "0.00", "0.0", "1.0"},
                        Case{-2.5f, 10, 3.14159f, "3.14", "-2.5", "10.0"}}) {
    auto& slider = Build<CheatMenuSlider>(std::make_shared<CheatMenuSlider::Data>(
        [this](float v) { floats.push_back(v); }, "Speed", c.min, c.max, c.current));
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(slider.currentValueText->text, c.shown);
    EXPECT_EQ(slider.minValueText->text, c.minText);
    EXPECT_EQ(slider.maxValueText->text, c.maxText);
    EXPECT_EQ(slider.headerText->text, "Speed");
    EXPECT_FALSE(slider.toggle->isOn());
    EXPECT_TRUE(floats.empty());
    // Start the next case on empty content; otherwise its record would land at index 7 and Build
    // would return the entry of this one.
    content = std::make_shared<CountingContent>();
  }
}

TEST_F(CheatWidgetsTest, MovingASliderUpdatesItsLabelAndCallsBackAndTheToggleSnapsToWholeNumbers) {
  auto& slider = Build<CheatMenuSlider>(
      std::make_shared<CheatMenuSlider::Data>([this](float v) { floats.push_back(v); }, "Level", 0, 10, 0));
  slider.slider->SetValue(2.345f);
  // The float nearest 2.345 lies just above it, so two decimals round up to 2.35.
  EXPECT_EQ(slider.currentValueText->text, "2.35");
  slider.toggle->SetIsOn(true);
  EXPECT_FLOAT_EQ(slider.slider->value(), 2.0f);
  slider.slider->SetValue(7.6f);
  EXPECT_EQ(slider.currentValueText->text, "8.00");
  slider.toggle->SetIsOn(false);
  slider.slider->SetValue(7.6f);
  // Turning the toggle on snaps 2.345 to 2 and calls back, and 7.6 then arrives as 8. Turning it
  // off leaves the 8 alone and calls nothing, so the same 7.6 now gets through unrounded.
  EXPECT_EQ(floats, (std::vector<float>{2.345f, 2.0f, 8.0f, 7.6f}));
}

TEST_F(CheatWidgetsTest, ADropdownListsTheTextFormOfItsValuesAndCallsBackWithTheChosenIndex) {
  std::vector<int> chosen;
  const std::vector<int> levels{1, 2, 3};
  auto& dropdown = Build<CheatMenuDropdown>(
      std::make_shared<CheatMenuDropdown::Data>([&chosen](int i) { chosen.push_back(i); }, "Bike", levels));
  EXPECT_EQ(dropdown.dropdown->options(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(dropdown.listNameOptions, dropdown.dropdown->options());
  dropdown.dropdown->SetValue(2);
  dropdown.dropdown->SetValue(9);  // past the end: the last, already chosen
  // The callback gets the zero-based index 2, not the level 3 listed there, and choosing the
  // current entry again does not call back.
  EXPECT_EQ(chosen, (std::vector<int>{2}));
}

TEST_F(CheatWidgetsTest, AnInputFieldFiltersByItsContentTypeAndApplyCallsBackWithItsText) {
  std::vector<std::string> applied;
  auto& field = Build<CheatMenuInputField>(std::make_shared<CheatMenuInputField::Data>(
      [&applied](const std::string& text) { applied.push_back(text); }, "Money", InputField::ContentType::Integer));
  EXPECT_EQ(field.headerText->text, "Money");
  field.inputField->Type("12a3");
  EXPECT_TRUE(applied.empty()) << "typing alone calls nothing";
  field.applyButton->Click();
  EXPECT_EQ(applied, (std::vector<std::string>{"123"}));
}

TEST_F(CheatWidgetsTest, AColourPickerAppliesItsColourAndResetPutsTheDefaultBack) {
  std::vector<Color> applied;
  const Color fallback{0.2f, 0.4f, 0.6f, 1.0f};
  auto& picker = Build<CheatMenuColorPicker>(std::make_shared<CheatMenuColorPicker::Data>(
      [&applied](Color c) { applied.push_back(c); }, "Paint", fallback));
  EXPECT_EQ(picker.colorPicker->color(), kWhite) << "the picker keeps its own starting colour";
  picker.colorPicker->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  picker.applyButton->Click();
  picker.resetButton->Click();
  // Reset does more than restore the picker: it also calls back with the default, without another
  // Apply.
  EXPECT_EQ(applied, (std::vector<Color>{{1.0f, 0.0f, 0.0f, 1.0f}, fallback}));
  EXPECT_EQ(picker.colorPicker->color(), fallback);
}

TEST_F(CheatWidgetsTest, AClosedPanelsControlsTakeNoClick) {
  int clicks = 0;
  // Build would open the panel, so the button is fetched by hand while the panel is closed. The
  // final count of 1 also shows that the early click was dropped, not held back until opening.
  content->AddWidget(std::make_shared<cheats::CheatMenuButton::Data>([&clicks] { ++clicks; }, "Count"));
  cheats::CheatMenuCanvas& panel = Start();
  auto& button = WidgetAt<cheats::CheatMenuButton>(panel, kFirstProjectEntry);
  button.button->Click();
  EXPECT_EQ(clicks, 0);
  Open(panel);
  button.button->Click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace redline::testing
