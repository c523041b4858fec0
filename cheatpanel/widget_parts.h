#pragma once
// How a widget finds a part of its own: the component T on its descendant
// named `child`, as a reference. A template that lacks the part is a fault
// of the template, reported by name.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace redline::cheats {

[[noreturn]] inline void MissingPart(const GameObject& root, std::string_view child) {
  throw std::logic_error("[Module.CheatMenu] \"" + root.name() + "\" has no part \"" + std::string(child) + "\"");
}

template <class T>
Ref<T> FindPart(GameObject& root, std::string_view child) {
  GameObject* object = root.FindInChildren(child);
  T* part = object ? object->GetComponent<T>() : nullptr;
  if (!part) MissingPart(root, child);
  return part->template RefAs<T>();
}

// Fills `part` from the tree the first time it is asked for.
template <class T>
void FindPartOnce(Ref<T>& part, GameObject& root, std::string_view child) {
  if (part.IsEmpty()) part = FindPart<T>(root, child);
}
// The same for a part that is the object itself.
inline void FindPartOnce(Ref<GameObject>& part, GameObject& root, std::string_view child) {
  if (!part.IsEmpty()) return;
  GameObject* object = root.FindInChildren(child);
  if (!object) MissingPart(root, child);
  part = object->ref();
}

// `data` as the record type the widget `Widget` shows; a record of another
// kind is a fault of the caller.
template <class Data>
std::shared_ptr<const Data> RecordAs(const std::shared_ptr<const IWidgetData>& data, const GameObject& widget) {
  auto typed = std::dynamic_pointer_cast<const Data>(data);
  if (!typed)
    throw std::invalid_argument("[Module.CheatMenu] \"" + widget.name() + "\" cannot show data=" +
                                (data ? data->ToString() : std::string("none")));
  return typed;
}

// Names of the parts inside the widget templates.
namespace part {
inline constexpr const char* kLabel = "Label";
inline constexpr const char* kHeader = "Header";
inline constexpr const char* kButton = "Button";
inline constexpr const char* kSlider = "Slider";
inline constexpr const char* kWholeNumbers = "WholeNumbers";
inline constexpr const char* kMinValue = "MinValue";
inline constexpr const char* kMaxValue = "MaxValue";
inline constexpr const char* kValue = "Value";
inline constexpr const char* kDropdown = "Dropdown";
inline constexpr const char* kField = "Field";
inline constexpr const char* kApply = "Apply";
inline constexpr const char* kReset = "Reset";
inline constexpr const char* kPicker = "Picker";
inline constexpr const char* kConfirmation = "Confirmation";
inline constexpr const char* kQuestion = "Question";
inline constexpr const char* kConfirm = "Confirm";
inline constexpr const char* kCancel = "Cancel";
}  // namespace part

}  // namespace redline::cheats
