#pragma once
// A component found by type: the result of a dynamic_cast from Component to T
// depends only on the component's dynamic type, so the offset (or the
// refusal) is worked out once per dynamic type and reused. The UI hit test
// asks every object of the interface for its masks, groups and graphics each
// frame, and a dynamic_cast climbs the class chain comparing type names.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/component.h"

namespace redline {

template <class T>
T* ComponentCast(Component* component) {
  if (!component) return nullptr;
  if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
    return component;
  } else {
    constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN;
    struct Known {
      const std::type_info* type = nullptr;
      std::ptrdiff_t offset = 0;
    };
    thread_local Known last;
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> known;
    const std::type_info* type = &typeid(*component);
    if (last.type != type) {
      auto [entry, added] = known.try_emplace(type, kNotOne);
      if (added) {
        if (T* typed = dynamic_cast<T*>(component))
          entry->second = reinterpret_cast<const char*>(typed) - reinterpret_cast<const char*>(component);
      }
      last = {type, entry->second};
    }
    if (last.offset == kNotOne) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + last.offset);
  }
}

}  // namespace redline
