#include "cheatpanel/cheat_menu_templates.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "cheatpanel/cheat_menu_button.h"
#include "cheatpanel/cheat_menu_canvas.h"
#include "cheatpanel/cheat_menu_color_picker.h"
#include "cheatpanel/cheat_menu_dropdown.h"
#include "cheatpanel/cheat_menu_input_field.h"
#include "cheatpanel/cheat_menu_separator.h"
#include "cheatpanel/cheat_menu_slider.h"
#include "cheatpanel/open_cheat_menu_button.h"
#include "cheatpanel/widget_parts.h"
#include "cheatpanel/widgets_container.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draggable.h"
#include "engine/ui/externally_drawn.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

namespace redline::cheats {
namespace {

// Layout in the canvas's 1080x1920 reference units.
constexpr Vector2 kOpenButtonOffset{110.0f, -330.0f};  // from the top-left corner, under the wallet
constexpr Vector2 kOpenButtonSize{150.0f, 150.0f};
constexpr float kPanelMargin = 0.04f;  // of the screen, each side
constexpr float kPanelBottom = 0.18f;  // the panel leaves the upgrade buttons' row in sight
constexpr Vector2 kCloseButtonSize{120.0f, 120.0f};
// The list is made this much shorter and moved down by half of it, so only its top edge moves: 140
// units shorter and 70 lower leaves the bottom in place. Keep it at or above the close button's
// height of 120, or the rows would run under the button.
constexpr float kWidgetsTopInset = 140.0f;  // the close button's strip
constexpr int kOpenLabelSize = 34;
constexpr Color kOpenButtonColor{0.12f, 0.12f, 0.14f, 0.85f};
constexpr Color kOpenLabelColor{1.0f, 0.82f, 0.2f, 1.0f};
constexpr Color kPanelColor{0.08f, 0.08f, 0.1f, 0.92f};

// A template root: kept inactive so nothing of it ever wakes in the
// template scene, and copies are woken by whoever makes them.
GameObject& TemplateRoot(Scene& scene, const char* name) {
  GameObject& root = scene.CreateObject(name);
  // Done before the builders add their components, so there is no moment at which one of them sits
  // on an active object.
  root.SetActive(false);
  root.AddComponent<RectTransform>();
  return root;
}

// A widget is one row of the list; its parts share the row side by side,
// each over `from`..`to` of its width, so a press finds the part under it.
constexpr ui::Place Span(float from, float to) {
  // Anchors at the two fractions with no extra size make the part stretch with its row: Span(0.3f,
  // 0.75f) takes 45% of the width and the full height.
  return {.anchorMin = {from, 0.0f}, .anchorMax = {to, 1.0f}, .size = Vector2(0.0f)};
}
constexpr ui::Place kWholeRow = Span(0.0f, 1.0f);

template <class Control>
Control& AddControl(GameObject& root, const char* name, const ui::Place& place) {
  GameObject& object = ui::AddRect(root, name, place);
  // The picture fills the control's rectangle and catches the pointer, which gives the control a
  // surface for presses to land on.
  ui::AddPicture(object, "Background", ui::Filling(), "", kPanelColor, ui::Pointer::Catch);
  return object.AddComponent<Control>();
}

Text& AddText(GameObject& root, const char* name, const ui::Place& place = kWholeRow) {
  return ui::AddLabel(root, name, place, "");
}

Button& AddTextButton(GameObject& root, const char* name, const ui::Place& place, const char* label,
                      const char* labelName = part::kLabel) {
  Button& button = ui::AddButton(root, name, place, "button");
  ui::AddLabel(button, labelName, ui::Filling(), label);
  return button;
}

GameObject& BuildButtonTemplate(Scene& scene) {
  GameObject& root = TemplateRoot(scene, "CheatMenuButton");
  root.AddComponent<CheatMenuButton>();
  AddTextButton(root, part::kButton, kWholeRow, "");
  // While asked, the question (which a press passes through to the button)
  // and the two answers at the row's right end, away from its centre.
  GameObject& confirmation = ui::AddRect(root, part::kConfirmation, kWholeRow);
  AddText(confirmation, part::kQuestion, Span(0.0f, 0.6f));
  AddTextButton(confirmation, part::kCancel, Span(0.6f, 0.8f), CheatMenuButton::kCancelLabel, "CancelLabel");
  AddTextButton(confirmation, part::kConfirm, Span(0.8f, 1.0f), CheatMenuButton::kConfirmLabel, "ConfirmLabel");
  confirmation.SetActive(false);
  return root;
}

GameObject& BuildSliderTemplate(Scene& scene) {
  GameObject& root = TemplateRoot(scene, "CheatMenuSlider");
  root.AddComponent<CheatMenuSlider>();
  AddText(root, part::kHeader, Span(0.0f, 0.3f));
  AddControl<Slider>(root, part::kSlider, Span(0.3f, 0.75f));
  // The bound labels lie over the two ends of the slider, which spans 0.3 to 0.75; each takes a
  // tenth of the row inside that range.
  AddText(root, part::kMinValue, Span(0.3f, 0.4f));
  AddText(root, part::kMaxValue, Span(0.65f, 0.75f));
  AddText(root, part::kValue, Span(0.75f, 0.88f));
  AddControl<Toggle>(root, part::kWholeNumbers, Span(0.88f, 1.0f)).SetIsOnWithoutNotify(false);
  return root;
}

GameObject& BuildDropdownTemplate(Scene& scene) {
  GameObject& root = TemplateRoot(scene, "CheatMenuDropdown");
  root.AddComponent<CheatMenuDropdown>();
  AddText(root, part::kHeader, Span(0.0f, 0.4f));
  AddControl<Dropdown>(root, part::kDropdown, Span(0.4f, 1.0f));
  return root;
}

GameObject& BuildInputFieldTemplate(Scene& scene) {
  GameObject& root = TemplateRoot(scene, "CheatMenuInputField");
  root.AddComponent<CheatMenuInputField>();
  // The three spans meet without overlapping, at 0.3 and 0.8, so a press belongs to either the
  // field or the apply button.
  AddText(root, part::kHeader, Span(0.0f, 0.3f));
  AddControl<InputField>(root, part::kField, Span(0.3f, 0.8f));
  AddTextButton(root, part::kApply, Span(0.8f, 1.0f), "Apply");
  return root;
}

GameObject& BuildSeparatorTemplate(Scene& scene) {
  GameObject& root = TemplateRoot(scene, "CheatMenuSeparator");
  root.AddComponent<CheatMenuSeparator>();
  AddText(root, part::kLabel);
  return root;
}

GameObject& BuildColorPickerTemplate(Scene& scene) {
  GameObject& root = TemplateRoot(scene, "CheatMenuColorPicker");
  root.AddComponent<CheatMenuColorPicker>();
  AddText(root, part::kLabel, Span(0.0f, 0.4f));
  AddControl<ColorPicker>(root, part::kPicker, Span(0.4f, 0.6f));
  // The captions get names of their own because parts are searched by name among the descendants.
  // With the default, three objects in this tree would be called "Label".
  AddTextButton(root, part::kReset, Span(0.6f, 0.8f), "Reset", "ResetLabel");
  AddTextButton(root, part::kApply, Span(0.8f, 1.0f), "Apply", "ApplyLabel");
  return root;
}

GameObject& BuildCanvasTemplate(Scene& scene, std::shared_ptr<const WidgetsContainer> widgets) {
  GameObject& root = ui::AddCanvas(scene, kCheatMenuCanvasName, {.sortingOrder = kCheatMenuSortingOrder});
  // This root comes from AddCanvas and not from TemplateRoot, so it has to be made inactive here,
  // again before its own components go on.
  root.SetActive(false);
  root.AddComponent<CheatMenuCanvas>().widgetsContainer = std::move(widgets);

  Button& open = ui::AddButton(root, kOpenCheatMenuButtonName, ui::Pinned(ui::kTopLeft, kOpenButtonOffset,
                                                                          kOpenButtonSize),
                               "circle", kOpenButtonColor);
  GameObject& openObject = open.gameObject();
  openObject.AddComponent<CanvasGroup>();
  // OpenCheatMenuButton listens to the Draggable on its own object, so both belong on the button
  // and not on the canvas root.
  openObject.AddComponent<Draggable>();
  openObject.AddComponent<OpenCheatMenuButton>();
  ui::AddLabel(open, "OpenCheatMenuLabel", ui::Filling(), "DEV", {.fontSize = kOpenLabelSize, .color = kOpenLabelColor});

  // The panel is drawn by the window's overlay pass; in the scene it is the
  // surface that takes every press landing on it.
  GameObject& panel = ui::AddRect(root, kCheatPanelName,
                                  {.anchorMin = {kPanelMargin, kPanelBottom},
                                   .anchorMax = {1.0f - kPanelMargin, 1.0f - kPanelMargin},
                                   .size = Vector2(0.0f)});
  panel.AddComponent<CanvasGroup>();
  panel.AddComponent<ExternallyDrawn>();
  ui::AddPicture(panel, "CheatPanelSurface", ui::Filling(), "panel", kPanelColor, ui::Pointer::Catch);
  // The offset is half the button's size, (-60, -60), which with a centred pivot sets it flush in
  // the panel's top-right corner.
  ui::AddButton(panel, kCheatCloseButtonName, ui::Pinned(ui::kTopRight, -kCloseButtonSize * 0.5f, kCloseButtonSize),
                "button");
  // The list under the close button's strip; rows past its end take no press.
  ui::AddMask(panel, kCheatWidgetsName,
              {.anchorMin = ui::kBottomLeft,
               .anchorMax = ui::kTopRight,
               .position = {0.0f, -kWidgetsTopInset * 0.5f},
               .size = {0.0f, -kWidgetsTopInset}});
  return root;
}

// Owns the template scene and the index into it. The index holds plain pointers to objects of that
// scene, so the two must live equally long.
struct Templates {
  Scene scene{"CheatMenuTemplates"};
  // The transparent comparator lets find take a std::string_view without building a std::string
  // first.
  std::map<std::string, GameObject*, std::less<>> byName;

  Templates() {
    auto container = std::make_shared<WidgetsContainer>();
    container->cheatMenuButton = BuildButtonTemplate(scene).ref();
    container->cheatMenuSlider = BuildSliderTemplate(scene).ref();
    container->cheatMenuDropdown = BuildDropdownTemplate(scene).ref();
    container->cheatMenuInputField = BuildInputFieldTemplate(scene).ref();
    container->separator = BuildSeparatorTemplate(scene).ref();
    container->cheatMenuColorPicker = BuildColorPickerTemplate(scene).ref();
    // The keys are the names the builders gave their roots, such as "CheatMenuSlider". Names must
    // differ, since a second template with the same name would replace the first in the map.
    for (const Ref<GameObject>* widget :
         {&container->cheatMenuButton, &container->cheatMenuSlider, &container->cheatMenuDropdown,
          &container->cheatMenuInputField, &container->separator, &container->cheatMenuColorPicker})
      byName[widget->get()->name()] = widget->get();
    // The canvas comes last because the container is moved into it: by now its six references are
    // filled in and the loop above has finished reading them.
    byName[kCheatMenuCanvasName] = &BuildCanvasTemplate(scene, std::move(container));
  }
};

}  // namespace

const GameObject& LoadCheatTemplate(std::string_view name) {
  // Built on first use and kept for the process (never destroyed: the
  // templates outlive every scene that copies them).
  static Templates* const templates = new Templates();
  // The match is exact, including case. An unknown name throws, so callers get a reference and
  // have no null to check for.
  const auto found = templates->byName.find(name);
  if (found == templates->byName.end())
    throw std::invalid_argument("[Module.CheatMenu] no template named \"" + std::string(name) + "\"");
  return *found->second;
}

}  // namespace redline::cheats
