// The debug overlay under a script's control (a run started with --cheats):
//   cheat TEXT          presses the button entry labelled TEXT (one that
//                       asks a confirmation then asks it, and waits);
//   cheat TEXT confirm  presses it and answers its question: confirm or
//   cheat TEXT cancel   cancel (only for a button that asks one);
//   cheat TEXT VALUE    sets a slider (a number in its range), a drop-down
//                       (an option's text; in a list of no numbers, also an
//                       index), an input field
//                       (the text, then apply) or a colour picker ("r,g,b,a",
//                       each 0..1, then apply);
//   print cheats        every entry of the panel, one a line: its kind, its
//                       text and, for a control, " = " and its current value.
// TEXT is one word or a quoted text ("Add money"); VALUE is the rest of the
// line, its outer quotes taken off. An entry is used as a finger would use
// it, so the panel must be open (tap OpenCheatMenuButton); a run without the
// panel, a closed panel, an unknown text or a value the entry cannot take
// is a script error.
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/automation/script.h"
#include "app/automation/script_error.h"
#include "app/automation/standard_commands.h"
#include "cheatpanel/cheat_menu_button.h"
#include "cheatpanel/cheat_menu_canvas.h"
#include "cheatpanel/cheat_menu_color_picker.h"
#include "cheatpanel/cheat_menu_dropdown.h"
#include "cheatpanel/cheat_menu_input_field.h"
#include "cheatpanel/cheat_menu_separator.h"
#include "cheatpanel/cheat_menu_slider.h"
#include "cheatpanel/cheat_menu_templates.h"
#include "cheatpanel/cheats_manager.h"

namespace redline::app {
namespace {

using namespace redline::cheats;

struct CheatLine {
  std::string text;
  std::optional<std::string> value;
};

// `"quoted text"` or one word, then the rest.
CheatLine ParseCheatLine(std::string_view line) {
  if (line.empty()) throw ScriptError("usage: cheat TEXT [VALUE] (a text of several words in quotes)");
  CheatLine parsed;
  std::string_view rest;
  if (line.front() == '"') {
    const std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos)
      throw ScriptError(fmt::format("the quote in {} is not closed", QuotedLine(line)));
    parsed.text = line.substr(1, close - 1);
    rest = line.substr(close + 1);
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t')
      throw ScriptError(fmt::format("a space must follow the closing quote in {}", QuotedLine(line)));
  } else {
    const std::size_t space = line.find_first_of(" \t");
    parsed.text = line.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view{} : line.substr(space);
  }
  if (parsed.text.empty()) throw ScriptError("the entry's text is empty");
  rest = Trim(rest);
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
    rest = rest.substr(1, rest.size() - 2);
  else if (!rest.empty() && (rest.front() == '"' || rest.back() == '"'))
    throw ScriptError(fmt::format("the value {} has an unmatched quote", QuotedLine(rest)));
  if (!rest.empty()) parsed.value = std::string(rest);
  return parsed;
}

CheatMenuCanvas& Panel() {
  CheatMenuCanvas* panel = CheatsManager::Panel();
  if (panel == nullptr)
    throw ScriptError("there is no cheat panel (run the game with --cheats; it is in the game scene only)");
  return *panel;
}

CheatMenuCanvas& OpenPanel() {
  CheatMenuCanvas& panel = Panel();
  if (!panel.IsPanelShown())
    throw ScriptError(fmt::format("the cheat panel is closed (tap {} first)", kOpenCheatMenuButtonName));
  return panel;
}

// What print cheats shows of one widget: kind, text and (for a control) value.
struct EntryView {
  std::string kind;
  std::string text;
  std::optional<std::string> value;
};

std::string ColorText(Color color) {
  return fmt::format("{:.2f},{:.2f},{:.2f},{:.2f}", color.r, color.g, color.b, color.a);
}

std::optional<EntryView> ViewOf(Widget& widget) {
  if (auto* button = dynamic_cast<CheatMenuButton*>(&widget); button && button->currentData)
    return EntryView{"button", button->currentData->text,
                     button->IsAskingConfirmation()
                         ? std::optional("asks \"" + button->currentData->confirmation + "\"")
                         : std::nullopt};
  if (auto* separator = dynamic_cast<CheatMenuSeparator*>(&widget); separator && separator->currentData)
    return EntryView{"separator", separator->currentData->text, std::nullopt};
  if (auto* slider = dynamic_cast<CheatMenuSlider*>(&widget); slider && slider->currentData)
    return EntryView{"slider", slider->currentData->textHeader,
                     slider->slider ? fmt::format("{:.2f}", slider->slider->value()) : std::string()};
  if (auto* dropdown = dynamic_cast<CheatMenuDropdown*>(&widget); dropdown && dropdown->currentData) {
    std::string chosen;
    if (Dropdown* control = dropdown->dropdown.get(); control && !control->options().empty())
      chosen = control->options().at(std::size_t(control->value()));
    return EntryView{"dropdown", dropdown->currentData->textHeader, chosen};
  }
  if (auto* field = dynamic_cast<CheatMenuInputField*>(&widget); field && field->currentData)
    return EntryView{"input", field->currentData->text,
                     "\"" + (field->inputField ? field->inputField->text() : std::string()) + "\""};
  if (auto* picker = dynamic_cast<CheatMenuColorPicker*>(&widget); picker && picker->currentData)
    return EntryView{"color", picker->currentData->text,
                     picker->colorPicker ? ColorText(picker->colorPicker->color()) : std::string()};
  return std::nullopt;
}

Widget& FindEntry(CheatMenuCanvas& panel, const std::string& text) {
  for (const Ref<Widget>& ref : panel.widgets) {
    Widget* widget = ref.get();
    if (widget == nullptr) continue;
    const std::optional<EntryView> view = ViewOf(*widget);
    if (!view || view->text != text) continue;
    if (view->kind == "separator")
      throw ScriptError(fmt::format("\"{}\" is a section header of the cheat panel, not an entry", text));
    return *widget;
  }
  throw ScriptError(
      fmt::format("the cheat panel has no entry \"{}\" (print cheats lists them)", QuotedLine(text)));
}

// The control a finger would touch, refused when it cannot take one.
template <class Control>
Control& Usable(const Ref<Control>& control, const std::string& text) {
  if (!control) throw ScriptError(fmt::format("the cheat entry \"{}\" has no control", text));
  if (!control->IsInteractable())
    throw ScriptError(fmt::format("the cheat entry \"{}\" is not interactable", text));
  return *control;
}

// A slider's or drop-down's widget listens from its first frame on; a panel
// built by the line before (Show save values) has not had one yet.
template <class Control>
void RequireListening(const Control& control, const std::string& text) {
  if (control.onValueChanged.Count() == 0)
    throw ScriptError(fmt::format("the cheat entry \"{}\" was built this frame; run a frame first", text));
}

std::optional<float> ParseFloat(std::string_view word) {
  float value = 0.0f;
  const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || failure != std::errc{} || end != word.data() + word.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

void SetSlider(CheatMenuSlider& entry, const std::string& text, const std::string& value) {
  Slider& slider = Usable(entry.slider, text);
  RequireListening(slider, text);
  const std::optional<float> number = ParseFloat(value);
  if (!number || *number < slider.minValue() || *number > slider.maxValue())
    throw ScriptError(fmt::format("the slider \"{}\" takes a number from {} to {}, not \"{}\"", text,
                                  slider.minValue(), slider.maxValue(), QuotedLine(value)));
  slider.SetValue(*number);
}

bool IsWholeNumber(std::string_view text, int& number) {
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
  return !text.empty() && failure == std::errc{} && end == text.data() + text.size();
}

// An option's text; in a list whose options are no numbers, a number is an
// index too. (In a list of numbers "5" is only ever the option "5".)
void ChooseOption(CheatMenuDropdown& entry, const std::string& text, const std::string& value) {
  Dropdown& dropdown = Usable(entry.dropdown, text);
  RequireListening(dropdown, text);
  const std::vector<std::string>& options = dropdown.options();
  bool numbered = false;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i] == value) return dropdown.SetValue(int(i));
    int ignored = 0;
    numbered = numbered || IsWholeNumber(options[i], ignored);
  }
  int index = -1;
  if (!numbered && IsWholeNumber(value, index) && index >= 0 && std::size_t(index) < options.size())
    return dropdown.SetValue(index);
  std::string listed;
  for (const std::string& option : options) listed += (listed.empty() ? "\"" : ", \"") + option + "\"";
  throw ScriptError(fmt::format(
      "the drop-down \"{}\" has no option \"{}\" (options: {}{})", text, QuotedLine(value), listed,
      numbered ? std::string() : fmt::format("; or an index 0 to {}", int(options.size()) - 1)));
}

void EnterText(CheatMenuInputField& entry, const std::string& text, const std::string& value) {
  InputField& field = Usable(entry.inputField, text);
  Button& apply = Usable(entry.applyButton, text);
  field.SetText(value);
  // The field's own filter drops what its content type refuses; a script
  // that meant those characters is told rather than applying what is left.
  if (field.text() != value)
    throw ScriptError(fmt::format("the field \"{}\" does not take \"{}\" (it keeps \"{}\")", text,
                                  QuotedLine(value), QuotedLine(field.text())));
  apply.Click();
}

std::optional<Color> ParseColor(std::string_view value) {
  Color color{};
  for (int channel = 0; channel < 4; ++channel) {
    const std::size_t comma = value.find(',');
    if ((channel < 3) == (comma == std::string_view::npos)) return std::nullopt;
    const std::optional<float> number = ParseFloat(Trim(value.substr(0, comma)));
    if (!number || *number < 0.0f || *number > 1.0f) return std::nullopt;
    color[channel] = *number;
    value = channel < 3 ? value.substr(comma + 1) : std::string_view{};
  }
  return color;
}

void PickColor(CheatMenuColorPicker& entry, const std::string& text, const std::string& value) {
  // The picker is no selectable of its own: apply is what a finger must reach.
  Button& apply = Usable(entry.applyButton, text);
  if (!entry.colorPicker) throw ScriptError(fmt::format("the cheat entry \"{}\" has no control", text));
  const std::optional<Color> color = ParseColor(value);
  if (!color)
    throw ScriptError(
        fmt::format("the colour \"{}\" takes r,g,b,a (each 0 to 1), not \"{}\"", text, QuotedLine(value)));
  entry.colorPicker->SetColor(*color);
  apply.Click();
}

// The answers a script gives a button's question, in one line with the press.
constexpr std::string_view kConfirmAnswer = "confirm";
constexpr std::string_view kCancelAnswer = "cancel";

void PressButton(CheatMenuButton& entry, const CheatLine& line) {
  const bool asks = entry.currentData && !entry.currentData->confirmation.empty();
  if (line.value && (!asks || (*line.value != kConfirmAnswer && *line.value != kCancelAnswer)))
    throw ScriptError(asks ? fmt::format("the button \"{}\" takes {} or {} as its answer, not \"{}\"", line.text,
                                         kConfirmAnswer, kCancelAnswer, QuotedLine(*line.value))
                           : fmt::format("\"{}\" is a button and takes no value, not \"{}\"", line.text,
                                         QuotedLine(*line.value)));
  Usable(entry.button, line.text).Click();
  if (!line.value) return;
  Usable(*line.value == kConfirmAnswer ? entry.confirmButton : entry.cancelButton, line.text).Click();
}

void Cheat(const CheatLine& line) {
  Widget& widget = FindEntry(OpenPanel(), line.text);
  if (auto* button = dynamic_cast<CheatMenuButton*>(&widget)) return PressButton(*button, line);
  if (!line.value) throw ScriptError(fmt::format("the cheat entry \"{}\" needs a value", line.text));
  if (auto* slider = dynamic_cast<CheatMenuSlider*>(&widget))
    return SetSlider(*slider, line.text, *line.value);
  if (auto* dropdown = dynamic_cast<CheatMenuDropdown*>(&widget))
    return ChooseOption(*dropdown, line.text, *line.value);
  if (auto* field = dynamic_cast<CheatMenuInputField*>(&widget))
    return EnterText(*field, line.text, *line.value);
  if (auto* picker = dynamic_cast<CheatMenuColorPicker*>(&widget))
    return PickColor(*picker, line.text, *line.value);
  throw ScriptError(fmt::format("the cheat entry \"{}\" is of a kind scripts cannot use", line.text));
}

void PrintCheats(ScriptContext& context) {
  for (const Ref<Widget>& ref : Panel().widgets) {
    Widget* widget = ref.get();
    if (widget == nullptr) continue;
    if (const std::optional<EntryView> view = ViewOf(*widget))
      context.Print(
          fmt::format("{} \"{}\"{}", view->kind, view->text, view->value ? " = " + *view->value : ""));
  }
}

}  // namespace

void AddCheatCommands(CommandRegistry& commands) {
  commands.Add("cheat", "TEXT [VALUE]", kAnyArgCount, [](const CommandArgs& args) -> ScriptAction {
    return [line = ParseCheatLine(args.text)](ScriptContext&) { Cheat(line); };
  });
  commands.Add("print cheats", "", 0, [](const CommandArgs&) -> ScriptAction { return PrintCheats; });
}

}  // namespace redline::app
