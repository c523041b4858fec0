#pragma once
// Small vocabulary shared by the tween engine's public headers.
#include <functional>

namespace redline::tween {

// Restart jumps back to the start each loop, Yoyo plays every other loop
// backwards, Incremental continues from where the previous loop ended.
enum class LoopType { Restart, Yoyo, Incremental };

// Which TweenManager::Update call drives a tween: the per-frame one or the
// fixed physics step.
enum class UpdateType { Normal, Fixed };

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(const T&)>;

}  // namespace redline::tween
