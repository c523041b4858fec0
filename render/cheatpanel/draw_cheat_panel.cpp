#include "render/cheatpanel/draw_cheat_panel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cheatpanel/cheat_menu_button.h"
#include "cheatpanel/cheat_menu_canvas.h"
#include "cheatpanel/cheat_menu_color_picker.h"
#include "cheatpanel/cheat_menu_dropdown.h"
#include "cheatpanel/cheat_menu_input_field.h"
#include "cheatpanel/cheat_menu_separator.h"
#include "cheatpanel/cheat_menu_slider.h"
#include "cheatpanel/cheats_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "render/cheatpanel/cheat_widget_kind.h"
#include "render/cheatpanel/panel_window_area.h"

namespace redline::render {
namespace {

using cheats::CheatMenuCanvas;

constexpr const char* kWindowTitle = "Cheats";
// The window draws its own title bar (the title and Close, never scrolled
// away) above a child that scrolls the entries.
constexpr ImGuiWindowFlags kWindowFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove |
                                          ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                          ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                          ImGuiWindowFlags_NoScrollWithMouse;
const ImVec4 kSectionHeaderColour{1.0f, 0.78f, 0.25f, 1.0f};
const ImVec4 kConfirmColour{0.70f, 0.16f, 0.14f, 1.0f};
// The colour picker's square grows with its width; this share of the
// window's width keeps it from filling a portrait screen.
constexpr float kColorPickerWidthShare = 0.45f;
// The faintest the entries are drawn, whatever the panel's opacity asks:
// ImGui skips a window drawn fully transparent, which would leave a panel
// that takes every press and shows nothing. The title bar is always opaque.
constexpr float kMinEntriesAlpha = 0.2f;
// After the panel opens its controls take no press until this long has
// passed and every pointer is up: the rest of the gesture that opened it (a
// double tap on the open button) lands on whatever entry opened under it.
constexpr double kOpeningGestureSeconds = 0.5;

// ImGui's float slider refuses bounds beyond half the float range (and a
// NaN); an entry's bounds are brought within them for drawing only.
float SliderBound(float bound) {
  constexpr float kLimit = FLT_MAX / 2.0f;
  // The NaN test has to come first: comparisons with NaN are false, so clamp would hand it back
  // unchanged. An infinite bound ends up at plus or minus FLT_MAX / 2.
  return std::isnan(bound) ? 0.0f : std::clamp(bound, -kLimit, kLimit);
}

// The result refers into the Text component, or to a static empty string when there is none, so it
// must be used before a callback gets the chance to destroy the label.
const std::string& TextOf(const Ref<Text>& label) {
  static const std::string kNone;
  const Text* text = label.get();
  return text ? text->text : kNone;
}

// Long texts (a saved record, a long header) wrap at the panel's edge.
void WrappedText(const std::string& text) {
  ImGui::PushTextWrapPos(0.0f);
  ImGui::TextUnformatted(text.c_str());
  ImGui::PopTextWrapPos();
}

void Header(const std::string& text) {
  if (!text.empty()) WrappedText(text);
}

// Greys out a control its component would not let a player use.
class DisabledUnless {
 public:
  // A missing control counts as disabled. ImGui nests these calls, so each BeginDisabled needs its
  // EndDisabled, also when the control is usable.
  explicit DisabledUnless(const Selectable* control) { ImGui::BeginDisabled(!control || !control->IsInteractable()); }
  ~DisabledUnless() { ImGui::EndDisabled(); }
  DisabledUnless(const DisabledUnless&) = delete;
  DisabledUnless& operator=(const DisabledUnless&) = delete;
};

// Pops the ID an entry's controls are told apart by, also when a callback throws.
class IdScope {
 public:
  explicit IdScope(int id) { ImGui::PushID(id); }
  ~IdScope() { ImGui::PopID(); }
  IdScope(const IdScope&) = delete;
  IdScope& operator=(const IdScope&) = delete;
};

// The panel's window, ended whatever happens inside: a callback that throws
// (the engine reports it and goes on) leaves ImGui's frame whole. Its
// background is drawn at `alpha`, which is never 0 (see kMinEntriesAlpha).
class PanelWindow {
 public:
  PanelWindow(const WindowArea& area, float alpha) {
    ImGui::SetNextWindowPos(ImVec2(area.topLeft.x, area.topLeft.y));
    ImGui::SetNextWindowSize(ImVec2(area.size.x, area.size.y));
    // Pushed before Begin so that the alpha also covers the window's own background and title bar.
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, alpha);
    open_ = ImGui::Begin(kWindowTitle, nullptr, kWindowFlags);
  }
  ~PanelWindow() {
    // ImGui wants End even when Begin returned false, so open_ is not tested here. The style is
    // popped after End because it was pushed before Begin.
    ImGui::End();
    ImGui::PopStyleVar();
  }
  PanelWindow(const PanelWindow&) = delete;
  PanelWindow& operator=(const PanelWindow&) = delete;

  bool open() const { return open_; }  // false when nothing of it shows

 private:
  bool open_ = false;
};

// The opacity of what a scope draws, restored on the way out (also when a
// callback throws, as the window and the child are ended).
class StyleAlpha {
 public:
  explicit StyleAlpha(float alpha) { ImGui::PushStyleVar(ImGuiStyleVar_Alpha, alpha); }
  ~StyleAlpha() { ImGui::PopStyleVar(); }
  StyleAlpha(const StyleAlpha&) = delete;
  StyleAlpha& operator=(const StyleAlpha&) = delete;
};

// The child window that scrolls the entries under the title bar.
class EntriesChild {
 public:
  EntriesChild() { ImGui::BeginChild("##entries", ImVec2(0.0f, 0.0f), false, ImGuiWindowFlags_NoBackground); }
  ~EntriesChild() { ImGui::EndChild(); }
  EntriesChild(const EntriesChild&) = delete;
  EntriesChild& operator=(const EntriesChild&) = delete;
};

// Every control of the panel inert while the opening gesture lasts, drawn
// as it always is (not greyed: the panel would flicker at each opening).
class InertUnless {
 public:
  explicit InertUnless(bool live) : live_(live) {
    if (live_) return;
    ImGui::PushStyleVar(ImGuiStyleVar_DisabledAlpha, 1.0f);
    ImGui::BeginDisabled();
  }
  ~InertUnless() {
    if (live_) return;
    ImGui::EndDisabled();
    ImGui::PopStyleVar();
  }
  InertUnless(const InertUnless&) = delete;
  InertUnless& operator=(const InertUnless&) = delete;

 private:
  bool live_;
};

// Whether the panel's controls take presses yet (call inside its window).
// The window's own storage keeps when it appeared and whether the opening
// gesture is over; once over, it stays so until the panel opens again.
bool OpeningGestureOver() {
  ImGuiStorage& storage = *ImGui::GetStateStorage();
  const ImGuiID openedAtKey = ImGui::GetID("##openedAt");
  const ImGuiID overKey = ImGui::GetID("##gestureOver");
  if (ImGui::IsWindowAppearing()) {
    storage.SetFloat(openedAtKey, float(ImGui::GetTime()));
    storage.SetBool(overKey, false);
  }
  if (storage.GetBool(overKey)) return true;
  const bool over =
      ImGui::GetTime() - double(storage.GetFloat(openedAtKey)) >= kOpeningGestureSeconds && !ImGui::IsAnyMouseDown();
  storage.SetBool(overKey, over);
  return over;
}

// Typed characters pass the field's own filter as they are typed, so the
// text on screen is the text the field will hold.
struct TypedCharacterFilter {
  InputField::ContentType type;
  // The text the field held before this frame's typing; it must outlive the InputText call that
  // runs the callback.
  const std::string* current;
};

// ImGui calls this for each typed character: returning 0 keeps the character, which may have been
// replaced in EventChar, and returning 1 drops it.
int FilterTypedCharacterCallback(ImGuiInputTextCallbackData* data) {
  const auto& filter = *static_cast<const TypedCharacterFilter*>(data->UserData);
  // Beyond ASCII only free text takes a character (the filters know ASCII only).
  if (data->EventChar >= 0x80) return filter.type == InputField::ContentType::Standard ? 0 : 1;
  const char accepted = FilterTypedCharacter(filter.type, *filter.current, char(data->EventChar));
  if (accepted == '\0') return 1;
  // Going through unsigned char keeps a negative char from widening into a huge character code.
  data->EventChar = ImWchar(static_cast<unsigned char>(accepted));
  return 0;
}

// Draws one frame of the widgets. Every use of a control goes through Act,
// which stops the drawing once a callback closed, rebuilt or removed the
// panel: the widgets drawn so far may be gone.
class PanelDrawer {
 public:
  explicit PanelDrawer(CheatMenuCanvas& canvas) : canvas_(&canvas), widgets_(canvas.widgets) {}

  // `entriesAlpha`: how opaque the entries are drawn (the title bar is opaque).
  void Draw(float entriesAlpha) {
    const InertUnless inert(OpeningGestureOver());
    {
      const StyleAlpha opaque(1.0f);
      DrawTitleBar();
    }
    if (stopped_) return;
    const StyleAlpha entries(entriesAlpha);
    const EntriesChild child;
    for (std::size_t index = 0; index < widgets_.size() && !stopped_; ++index) {
      const std::shared_ptr<cheats::Widget> widget = widgets_[index].lock();
      if (!widget) continue;
      const IdScope id{static_cast<int>(index)};
      DrawWidget(*widget);
    }
  }

 private:
  template <class Action>
  void Act(Action action) {
    // A later action of the same widget is dropped once an earlier one changed the panel. If an
    // action throws, the check after it is skipped, but the exception ends the drawing as well.
    if (stopped_) return;
    action();
    stopped_ = !PanelUnchanged();
  }

  // Compares the canvas's address before reading it: a removed panel's memory may be gone.
  bool PanelUnchanged() const {
    return cheats::CheatsManager::Panel() == canvas_ && canvas_->IsPanelShown() && canvas_->widgets == widgets_;
  }

  // The title and, at the right, Close: the close button stays in reach
  // however far the entries scroll and however faint they are.
  void DrawTitleBar() {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float height = ImGui::GetFrameHeight() + 2.0f * style.WindowPadding.y;
    const ImVec2 topLeft = ImGui::GetWindowPos();
    ImGui::GetWindowDrawList()->AddRectFilled(topLeft, ImVec2(topLeft.x + ImGui::GetWindowWidth(), topLeft.y + height),
                                              ImGui::GetColorU32(ImGuiCol_TitleBgActive));
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(kWindowTitle);
    const std::shared_ptr<Button> close = canvas_->closeButton.lock();
    bool pressed = false;
    if (close) {
      const float width = ImGui::CalcTextSize("Close").x + 2.0f * style.FramePadding.x;
      ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - width);
      DisabledUnless enabled(close.get());
      pressed = ImGui::Button("Close");
    }
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, topLeft.y + height + style.ItemSpacing.y));
    if (pressed) Act([&] { close->Click(); });
  }

  void DrawWidget(cheats::Widget& widget) {
    // The static_casts hold because KindOf names a kind only after a dynamic_cast to that class
    // succeeded. A new kind needs a case here and a test there.
    switch (KindOf(widget)) {
      case CheatWidgetKind::Button:
        return DrawButton(static_cast<cheats::CheatMenuButton&>(widget));
      case CheatWidgetKind::Slider:
        return DrawSlider(static_cast<cheats::CheatMenuSlider&>(widget));
      case CheatWidgetKind::Dropdown:
        return DrawDropdown(static_cast<cheats::CheatMenuDropdown&>(widget));
      case CheatWidgetKind::InputField:
        return DrawInputField(static_cast<cheats::CheatMenuInputField&>(widget));
      case CheatWidgetKind::Separator:
        return DrawSeparator(static_cast<cheats::CheatMenuSeparator&>(widget));
      case CheatWidgetKind::ColorPicker:
        return DrawColorPicker(static_cast<cheats::CheatMenuColorPicker&>(widget));
      case CheatWidgetKind::Unknown:
        return;
    }
  }

  void DrawSeparator(const cheats::CheatMenuSeparator& separator) {
    ImGui::Spacing();
    ImGui::Separator();
    ImGui::PushStyleColor(ImGuiCol_Text, kSectionHeaderColour);
    Header(TextOf(separator.text));
    ImGui::PopStyleColor();
  }

  void DrawButton(const cheats::CheatMenuButton& entry) {
    const std::shared_ptr<Button> button = entry.button.lock();
    if (!button) return;
    bool pressed;
    {
      DisabledUnless enabled(button.get());
      // "###" keeps the ID fixed whatever the label says.
      pressed = ImGui::Button((TextOf(entry.text) + "###button").c_str(), ImVec2(-FLT_MIN, 0.0f));
    }
    if (pressed) Act([&] { button->Click(); });
    if (!stopped_ && entry.IsAskingConfirmation()) DrawConfirmation(entry);
  }

  // The question under its button, then Cancel and Confirm side by side:
  // a second tap where the button was lands on the question, not on Confirm.
  void DrawConfirmation(const cheats::CheatMenuButton& entry) {
    WrappedText(TextOf(entry.confirmationText));
    const std::shared_ptr<Button> cancel = entry.cancelButton.lock();
    const std::shared_ptr<Button> confirm = entry.confirmButton.lock();
    const float half = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) * 0.5f;
    bool cancelled = false, confirmed = false;
    if (cancel) {
      DisabledUnless enabled(cancel.get());
      cancelled = ImGui::Button((std::string(cheats::CheatMenuButton::kCancelLabel) + "###cancel").c_str(),
                                ImVec2(half, 0.0f));
    }
    if (confirm) {
      ImGui::SameLine();
      ImGui::PushStyleColor(ImGuiCol_Button, kConfirmColour);
      DisabledUnless enabled(confirm.get());
      confirmed = ImGui::Button((std::string(cheats::CheatMenuButton::kConfirmLabel) + "###confirm").c_str(),
                                ImVec2(-FLT_MIN, 0.0f));
      ImGui::PopStyleColor();
    }
    if (cancelled) Act([&] { cancel->Click(); });
    if (confirmed) Act([&] { confirm->Click(); });
  }

  void DrawSlider(const cheats::CheatMenuSlider& entry) {
    Header(TextOf(entry.headerText));
    const std::shared_ptr<Slider> slider = entry.slider.lock();
    const std::shared_ptr<Toggle> toggle = entry.toggle.lock();
    bool moved = false, flipped = false;
    float value = 0.0f;
    bool wholeNumbers = false;
    if (slider) {
      const std::string& minLabel = TextOf(entry.minValueText);
      const std::string& maxLabel = TextOf(entry.maxValueText);
      const float spacing = ImGui::GetStyle().ItemSpacing.x;
      const float labels = ImGui::CalcTextSize(minLabel.c_str()).x + ImGui::CalcTextSize(maxLabel.c_str()).x;
      ImGui::TextUnformatted(minLabel.c_str());
      ImGui::SameLine();
      ImGui::SetNextItemWidth(std::max(1.0f, ImGui::GetContentRegionAvail().x - labels - 2.0f * spacing));
      value = slider->value();
      {
        DisabledUnless enabled(slider.get());
        // A value typed in (Ctrl+click) stays within the range too.
        moved = ImGui::SliderFloat("##value", &value, SliderBound(slider->minValue()),
                                   SliderBound(slider->maxValue()), "%.2f", ImGuiSliderFlags_AlwaysClamp);
      }
      ImGui::SameLine();
      ImGui::TextUnformatted(maxLabel.c_str());
    }
    if (toggle) {
      wholeNumbers = toggle->isOn();
      DisabledUnless enabled(toggle.get());
      flipped = ImGui::Checkbox("Whole numbers", &wholeNumbers);
    }
    if (moved) Act([&] { slider->SetValue(value); });
    if (flipped) Act([&] { toggle->SetIsOn(wholeNumbers); });
  }

  void DrawDropdown(const cheats::CheatMenuDropdown& entry) {
    Header(TextOf(entry.headerText));
    const std::shared_ptr<Dropdown> dropdown = entry.dropdown.lock();
    if (!dropdown) return;
    const std::vector<std::string>& options = dropdown->options();
    const int current = dropdown->value();
    // A value outside the list, as with an empty list, shows a blank preview and marks no option,
    // instead of indexing past the end.
    const bool inRange = current >= 0 && current < int(options.size());
    int chosen = -1;
    {
      DisabledUnless enabled(dropdown.get());
      ImGui::SetNextItemWidth(-FLT_MIN);
      if (ImGui::BeginCombo("##options", inRange ? options[std::size_t(current)].c_str() : "")) {
        for (std::size_t option = 0; option < options.size(); ++option) {
          // Options may share the same text, and ImGui derives IDs from the text, so the index
          // keeps them apart.
          ImGui::PushID(int(option));
          const bool selected = int(option) == current;
          if (ImGui::Selectable(options[option].c_str(), selected)) chosen = int(option);
          if (selected) ImGui::SetItemDefaultFocus();
          ImGui::PopID();
        }
        // EndCombo belongs only to a BeginCombo that returned true, that is, while the list is
        // open.
        ImGui::EndCombo();
      }
    }
    // Acts after the list has been closed off, since SetValue may run callbacks that change the
    // options. Picking the option already selected is passed on too.
    if (chosen >= 0) Act([&] { dropdown->SetValue(chosen); });
  }

  void DrawInputField(const cheats::CheatMenuInputField& entry) {
    Header(TextOf(entry.headerText));
    const std::shared_ptr<InputField> field = entry.inputField.lock();
    const std::shared_ptr<Button> apply = entry.applyButton.lock();
    bool edited = false, editEnded = false, applied = false;
    std::string text;
    if (field) {
      text = field->text();
      // InputText changes `text` in place, so the filter gets a separate copy of what the field
      // held.
      const std::string current = text;
      TypedCharacterFilter filter{field->contentType(), &current};
      // Leaves room for the Apply button on the same line: its label, the padding on both sides
      // and the gap before it. Without a button the field takes the full width.
      const float applyWidth = apply ? ImGui::CalcTextSize("Apply").x + 2.0f * ImGui::GetStyle().FramePadding.x +
                                           ImGui::GetStyle().ItemSpacing.x
                                     : 0.0f;
      ImGui::SetNextItemWidth(std::max(1.0f, ImGui::GetContentRegionAvail().x - applyWidth));
      DisabledUnless enabled(field.get());
      edited = ImGui::InputText("##text", &text, ImGuiInputTextFlags_CallbackCharFilter,
                                FilterTypedCharacterCallback, &filter);
      editEnded = ImGui::IsItemDeactivatedAfterEdit();
    }
    if (apply) {
      if (field) ImGui::SameLine();
      DisabledUnless enabled(apply.get());
      applied = ImGui::Button("Apply");
    }
    // The new text is stored first, so that the end-of-edit listeners and Apply's click, if they
    // come in the same frame, find it in the field. The listeners are given what the field holds
    // after SetText, which need not equal what was typed.
    if (edited) Act([&] { field->SetText(text); });
    // The field's end-of-edit event is the platform's to raise.
    if (editEnded) Act([&] { field->onEndEdit.Raise(field->text()); });
    if (applied) Act([&] { apply->Click(); });
  }

  void DrawColorPicker(const cheats::CheatMenuColorPicker& entry) {
    Header(TextOf(entry.text));
    const std::shared_ptr<cheats::ColorPicker> picker = entry.colorPicker.lock();
    const std::shared_ptr<Button> apply = entry.applyButton.lock();
    const std::shared_ptr<Button> reset = entry.resetButton.lock();
    bool picked = false, applied = false, wasReset = false;
    float rgba[4] = {};
    if (picker) {
      const Color color = picker->color();
      // The picker works on this array; without a picker it stays zero and is never passed on,
      // because `picked` stays false.
      rgba[0] = color.r, rgba[1] = color.g, rgba[2] = color.b, rgba[3] = color.a;
      ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * kColorPickerWidthShare);
      picked = ImGui::ColorPicker4("##colour", rgba, ImGuiColorEditFlags_AlphaBar);
    }
    if (apply) {
      DisabledUnless enabled(apply.get());
      applied = ImGui::Button("Apply");
    }
    if (reset) {
      if (apply) ImGui::SameLine();
      DisabledUnless enabled(reset.get());
      wasReset = ImGui::Button("Reset");
    }
    // The colour goes in before Apply is clicked, so a click in the same frame works with the
    // colour just picked.
    if (picked) Act([&] { picker->SetColor(Color(rgba[0], rgba[1], rgba[2], rgba[3])); });
    if (applied) Act([&] { apply->Click(); });
    if (wasReset) Act([&] { reset->Click(); });
  }

  CheatMenuCanvas* canvas_;
  const std::vector<Ref<cheats::Widget>> widgets_;  // as the frame began
  // Once set it stays set, because Act returns early from then on; the next frame starts with a
  // new drawer.
  bool stopped_ = false;
};

}  // namespace

std::optional<WindowArea> DrawCheatPanel(const CheatPanelScreen& screen) {
  CheatMenuCanvas* canvas = cheats::CheatsManager::Panel();
  if (!canvas || !canvas->IsPanelShown()) return std::nullopt;
  const GameObject* root = canvas->cheatPanelRoot.get();
  if (!root) return std::nullopt;
  const WindowArea area =
      ScreenRectToWindowArea(PlaceOnScreen(*root).ScreenRect(), screen.drawableSize, screen.pixelsPerWindowUnit);
  const CanvasGroup* group = canvas->cheatPanelCanvasGroup.get();
  const float alpha = group && !std::isnan(group->alpha) ? std::clamp(group->alpha, 0.0f, 1.0f) : 1.0f;
  const float entriesAlpha = std::max(alpha, kMinEntriesAlpha);

  PanelWindow window(area, entriesAlpha);
  if (window.open()) PanelDrawer(*canvas).Draw(entriesAlpha);
  return area;
}

}  // namespace redline::render
