#pragma once
// Handles to tweens and sequences. A handle is a cheap, copyable reference;
// once its tween has completed or been killed every call on it does nothing
// and IsActive() is false.
//
// Timing setters (SetDelay, SetLoops, SetUpdate) and Pause/Play/Kill/Complete
// belong to top-level tweens: a tween inside a sequence is placed and driven
// by that sequence, and those calls on it throw std::logic_error.
#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/status.h"
#include "engine/tween/tween_types.h"

namespace redline::tween {

namespace detail {
class Node;
}  // namespace detail

class Handle {
 public:
  bool IsActive() const;
  // Active and not paused (a tween waiting out its delay is playing).
  bool IsPlaying() const;
  // Reached its end; stays true after the tween is gone.
  bool IsComplete() const;
  // Seconds played since the delay ended; with includeLoops, across loops.
  float Elapsed(bool includeLoops = true) const;
  // Without delay; infinity for endless loops when includeLoops.
  float Duration(bool includeLoops = true) const;

  // complete = true first lands the end values and runs OnComplete.
  void Kill(bool complete = false);
  // Jumps to the end (all loops), runs OnComplete unless !withCallbacks, and
  // dies. An endless tween has no end: Complete leaves it running, as the
  // mainstream tweening libraries do; use Kill to stop it.
  void Complete(bool withCallbacks = true);

 protected:
  Handle() = default;
  explicit Handle(const std::shared_ptr<detail::Node>& node);
  // The node while it is alive, else null. Unowned: only for calls that run
  // no callback, so nothing can free the node meanwhile. Effects set up
  // thousands of tweens at once, and this takes no reference count.
  detail::Node* Live() const;
  detail::Node* TopLevel(const char* operation) const;
  // Owned, for calls that run or drop callbacks (which may drop the node).
  std::shared_ptr<detail::Node> Locked() const;
  std::shared_ptr<detail::Node> LockedTopLevel(const char* operation) const;

 private:
  friend class Sequence;
  // The status outlives the node and reads killed once the node is gone,
  // so while it reads alive `raw_` is valid; an owner is taken from the node
  // itself when needed. One plain reference count per handle: effects make
  // handles by the thousand.
  detail::StatusRef status_;
  detail::Node* raw_ = nullptr;
};

// Fluent setters shared by Tween and Sequence; each returns the handle.
template <class Self>
class BasicHandle : public Handle {
 public:
  Self& SetEase(Ease ease);
  Self& SetDelay(float seconds);
  // count -1 = endless; 0 and 1 both mean a single pass.
  Self& SetLoops(int count, LoopType type = LoopType::Restart);
  // The end value given at creation is an offset from the start value.
  Self& SetRelative(bool relative = true);
  // For Kill/Complete by target; an expired lifetime kills the tween quietly.
  Self& SetTarget(const void* id, std::weak_ptr<const void> lifetime = {});
  Self& SetUpdate(UpdateType type);
  Self& OnStart(std::function<void()> callback);
  Self& OnUpdate(std::function<void()> callback);
  Self& OnStepComplete(std::function<void()> callback);
  Self& OnComplete(std::function<void()> callback);
  Self& OnKill(std::function<void()> callback);
  Self& Pause();
  Self& Play();

 protected:
  BasicHandle() = default;
  using Handle::Handle;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween final : public BasicHandle<Tween> {
 public:
  Tween() = default;

 private:
  friend class TweenManager;
  using BasicHandle::BasicHandle;
};

// Children are placed on the sequence's timeline while it is built (before it
// first plays) and are driven only by it from then on.
class Sequence final : public BasicHandle<Sequence> {
 public:
  Sequence() = default;

  // After everything added so far.
  Sequence& Append(const Handle& tween);
  // At the same time as the last tween appended, joined or inserted.
  Sequence& Join(const Handle& tween);
  Sequence& Insert(float atTime, const Handle& tween);
  Sequence& AppendInterval(float seconds);
  // Shifts everything added so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);

 private:
  friend class TweenManager;
  using BasicHandle::BasicHandle;
};

extern template class BasicHandle<Tween>;
extern template class BasicHandle<Sequence>;

}  // namespace redline::tween
