#pragma once
// Checked reads of the scene data a race uses (GameComponent and
// CameraComponent fields, bike templates). A missing entry or an unset
// reference is an error in the scene data: it throws std::runtime_error
// naming the field and, for a list, the index, e.g.
// "race scene data: GameComponent.raceEnvironments[2] is missing (the list has 1)".
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/ref.h"

namespace redline::race {

class SceneDataError : public std::runtime_error {
 public:
  explicit SceneDataError(const std::string& what) : std::runtime_error("race scene data: " + what) {}
};

// The object `ref` points at; throws when it is unset or gone.
template <class T>
T& Required(const Ref<T>& ref, std::string_view field) {
  T* object = ref.get();
  if (object == nullptr) throw SceneDataError(fmt::format("{} is not set", field));
  return *object;
}

// Entry `index` of `list`, present and set.
template <class T>
const T& EntryOf(const std::vector<T>& list, int index, std::string_view field) {
  if (index < 0 || std::size_t(index) >= list.size())
    throw SceneDataError(fmt::format("{}[{}] is missing (the list has {})", field, index, list.size()));
  return list[std::size_t(index)];
}

template <class T>
T& Required(const std::vector<Ref<T>>& list, int index, std::string_view field) {
  return Required(EntryOf(list, index, field), fmt::format("{}[{}]", field, index));
}

template <class T>
const T& Required(const std::vector<std::shared_ptr<const T>>& list, int index, std::string_view field) {
  const std::shared_ptr<const T>& entry = EntryOf(list, index, field);
  if (entry == nullptr) throw SceneDataError(fmt::format("{}[{}] is not set", field, index));
  return *entry;
}

// `list` has at least `count` entries.
template <class T>
void RequireCount(const std::vector<T>& list, std::size_t count, std::string_view field) {
  if (list.size() < count)
    throw SceneDataError(fmt::format("{} has {} entries, the race needs {}", field, list.size(), count));
}

}  // namespace redline::race
