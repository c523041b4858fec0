/*
 * Builds tween nodes and keeps the list through which top-level tweens are driven. The tween
 * factories check their arguments first, append a node through Add and wrap the new list entry in
 * a handle. Update steps the live nodes of one update type in list order; the calls by target walk
 * the same list. Killed and nested nodes are skipped where they stand until Compact erases them:
 * holdsDead_ tells it there is work, and updating_ holds it off while Update walks by index.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/reserve_written.h"
#include "engine/core/small_blocks.h"
#include "engine/tween/node.h"
#include "engine/tween/property_tweens.h"
#include "engine/tween/sequence_node.h"

namespace redline::tween {
namespace {

// Messages are built only when refusing: tweens are made by the thousand.
[[noreturn]] void Refuse(const char* operation, const std::string& reason) {
  // The operation name gives the message its prefix, as in "TweenManager::To: the getter is
  // empty".
  throw std::invalid_argument(std::string("TweenManager::") + operation + ": " + reason);
}

}  // namespace

void detail::CheckPunch(int vibrato, float elasticity) {
  if (vibrato <= 0) Refuse("Punch", "vibrato " + std::to_string(vibrato) + " must be 1 or more");
  // Written as a negated range so that NaN, which fails both comparisons, is refused too; 0 and 1
  // themselves pass.
  if (!(elasticity >= 0.0f && elasticity <= 1.0f))
    Refuse("Punch", "elasticity " + std::to_string(elasticity) + " must be between 0 and 1");
}

// Defined outside the unnamed namespace, so duration checks in other files can throw the same
// message.
void detail::RefuseDuration(const char* operation, float duration) {
  Refuse(operation, "duration " + std::to_string(duration) + " must be zero or more");
}

namespace {

template <class T>
void CheckProperty(const char* operation, const Getter<T>& getter, const Setter<T>& setter, float duration) {
  // An empty std::function would throw bad_function_call only when first invoked, possibly frames
  // later inside Update. Testing here reports it at the call that made the tween.
  if (!getter) Refuse(operation, "the getter is empty");
  if (!setter) Refuse(operation, "the setter is empty");
  // NaN fails this comparison and is refused along with negatives, where `duration < 0` would let
  // it through. Zero is accepted.
  if (!(duration >= 0.0f)) detail::RefuseDuration(operation, duration);
}

// Moves both functions out of the caller's variables, so CheckProperty has to run before this.
template <class T>
detail::FunctionAccess<T> Access(Getter<T>&& getter, Setter<T>&& setter) {
  return {std::move(getter), std::move(setter)};
}

}  // namespace

TweenManager::TweenManager() = default;
// A node still held elsewhere (a handle locked in a callback) outlives the
// list; it must not tell a manager that is gone about its death.
TweenManager::~TweenManager() {
  // Runs before the members are destroyed, so by the time nodes_ lets go of its nodes none of them
  // points back here.
  for (const auto& node : nodes_) node->SetManager(nullptr);
}

// The list's own entry is handed back (valid until the list next changes),
// so a new tween's handle is made without further reference counting.
template <class NodeT, class... Args>
const std::shared_ptr<detail::Node>& TweenManager::Add(Args&&... args) {
  // allocate_shared puts the node and its reference counts in one block, so a tween costs a single
  // allocation here.
  nodes_.push_back(std::allocate_shared<NodeT>(SmallBlockAllocator<NodeT>{}, std::forward<Args>(args)...));
  nodes_.back()->SetManager(this);
  return nodes_.back();
}

// Clears the node's manager link, then hands the caller an owner by one of two routes. The newest
// entry is moved out of the list with no change to its count; an entry elsewhere stays, and the
// caller shares ownership until Compact drops it.
std::shared_ptr<detail::Node> TweenManager::ReleaseForNesting(detail::Node& node) {
  node.SetManager(nullptr);
  // Popping during an Update would shrink the list below the count its loop took at the start, so
  // the last index would run past the end.
  if (!updating_ && !nodes_.empty() && nodes_.back().get() == &node) {
    std::shared_ptr<detail::Node> owned = std::move(nodes_.back());
    nodes_.pop_back();
    return owned;
  }
  // The entry left behind is dead weight once it reads as nested, and Compact would skip its walk
  // without this flag.
  holdsDead_ = true;
  return node.weak_from_this().lock();
}

void TweenManager::Update(UpdateType type, float dt) {
  // An inner call would clear updating_ on its way out and compact the list under the outer loop.
  if (updating_) throw std::logic_error("TweenManager::Update: called from inside a tween callback");
  if (!(dt >= 0.0f)) {
    throw std::invalid_argument("TweenManager::Update: dt " + std::to_string(dt) + " must be zero or more");
  }
  updating_ = true;
  // Indexed, and over the size at the start: callbacks may add tweens
  // (which wait for the next Update) and the vector may reallocate.
  const size_t count = nodes_.size();
  try {
    for (size_t i = 0; i < count; ++i) {
      // The list keeps the node alive while it runs: nothing leaves the list
      // during an Update (Compact waits for its end), so no copy is needed.
      detail::Node* node = nodes_[i].get();
      // Tested on reaching each node, not beforehand, because a callback of an earlier node in
      // this same pass may have killed or nested this one.
      if (node->IsKilled() || node->IsNested() || node->config.updateType != type) continue;
      node->UpdateRoot(dt);
    }
  } catch (...) {
    // Left set, this would make later Updates throw and keep Compact from running. Nodes after the
    // one that threw miss this step; holdsDead_ is untouched, so a later Compact still removes the
    // dead.
    updating_ = false;
    throw;
  }
  updating_ = false;
  Compact();
}

void TweenManager::Compact() {
  if (updating_ || !holdsDead_) return;
  // Cleared before the walk, so a kill noted while erased nodes are being destroyed stays recorded
  // for the next call.
  holdsDead_ = false;
  std::erase_if(
      nodes_, [](const std::shared_ptr<detail::Node>& node) { return node->IsKilled() || node->IsNested(); });
}

template <class T>
Tween TweenManager::LerpTo(Getter<T> getter, Setter<T> setter, T end, float duration) {
  CheckProperty("To", getter, setter, duration);
  return Tween(Add<detail::PropertyTween<detail::LerpCurve<T>, detail::FunctionAccess<T>>>(
      Access(std::move(getter), std::move(setter)), duration, end));
}

Tween TweenManager::To(Getter<float> getter, Setter<float> setter, float end, float duration) {
  return LerpTo<float>(std::move(getter), std::move(setter), end, duration);
}

Tween TweenManager::To(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 end, float duration) {
  return LerpTo<Vector2>(std::move(getter), std::move(setter), end, duration);
}

Tween TweenManager::To(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 end, float duration) {
  return LerpTo<Vector3>(std::move(getter), std::move(setter), end, duration);
}

Tween TweenManager::To(Getter<Vector4> getter, Setter<Vector4> setter, Vector4 end, float duration) {
  return LerpTo<Vector4>(std::move(getter), std::move(setter), end, duration);
}

// Rotations need their own curve type, so this overload repeats the steps of LerpTo with
// SlerpCurve in place of LerpCurve<T>.
Tween TweenManager::To(Getter<Quaternion> getter, Setter<Quaternion> setter, Quaternion end, float duration) {
  CheckProperty("To", getter, setter, duration);
  return Tween(Add<detail::PropertyTween<detail::SlerpCurve, detail::FunctionAccess<Quaternion>>>(
      Access(std::move(getter), std::move(setter)), duration, end));
}

// The angles reach the curve as degrees, not as a quaternion, which would lose the direction of a
// large turn: 270 and -90 degrees about one axis give the same orientation.
Tween TweenManager::RotateBy(Getter<Quaternion> getter, Setter<Quaternion> setter, Vector3 eulerDegrees,
                             float duration) {
  CheckProperty("RotateBy", getter, setter, duration);
  return Tween(Add<detail::PropertyTween<detail::RotateByCurve, detail::FunctionAccess<Quaternion>>>(
      Access(std::move(getter), std::move(setter)), duration, eulerDegrees));
}

Tween TweenManager::Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration,
                          int vibrato, float elasticity) {
  CheckProperty("Punch", getter, setter, duration);
  return Tween(Add<detail::PropertyTween<detail::PunchCurve, detail::FunctionAccess<Vector3>>>(
      Access(std::move(getter), std::move(setter)), duration, punch, vibrato, elasticity));
}

tween::Sequence TweenManager::Sequence() {
  return tween::Sequence(Add<detail::SequenceNode>());
}

// Made as a sequence of an interval followed by a callback: with a delay of 2 the interval fills
// the first two seconds and the callback sits at its end. Both arguments are checked before Add,
// so a refused call leaves no node in the list.
Tween TweenManager::DelayedCall(float delay, std::function<void()> callback) {
  if (!(delay >= 0.0f)) {
    throw std::invalid_argument("TweenManager::DelayedCall: delay " + std::to_string(delay) +
                                " must be zero or more");
  }
  if (!callback) throw std::invalid_argument("TweenManager::DelayedCall: the callback is empty");
  const auto& node = Add<detail::SequenceNode>();
  // The cast holds because Add has just built exactly this type. `node` refers to the list's own
  // entry, so nothing may be added to or removed from nodes_ before the return.
  auto& sequence = static_cast<detail::SequenceNode&>(*node);
  sequence.AppendInterval(delay);
  sequence.AppendCallback(std::move(callback));
  return Tween(node);
}

int TweenManager::Kill(const void* target, bool complete) {
  int affected = 0;
  const size_t count = nodes_.size();
  for (size_t i = 0; i < count; ++i) {
    // A copy, unlike in Update: it owns the node while its callbacks run, whatever they do to the
    // list entry.
    const std::shared_ptr<detail::Node> node = nodes_[i];
    if (node->IsKilled() || node->IsNested() || node->config.target != target) continue;
    // Complete leaves an endless tween running, so the Kill after it is what stops that one.
    // Either way the tween counts once.
    if (complete) node->Complete(true);
    node->Kill();
    ++affected;
  }
  Compact();
  return affected;
}

int TweenManager::Complete(const void* target, bool withCallbacks) {
  int affected = 0;
  const size_t count = nodes_.size();
  for (size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::Node> node = nodes_[i];
    if (node->IsKilled() || node->IsNested() || node->config.target != target) continue;
    // Counts only the nodes that report having completed, which leaves out endless ones.
    if (node->Complete(withCallbacks)) ++affected;
  }
  Compact();
  return affected;
}

void TweenManager::KillAll() {
  const size_t count = nodes_.size();
  for (size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::Node> node = nodes_[i];
    // Nested nodes are left to the sequence that owns them.
    if (!node->IsNested()) node->Kill();
  }
  Compact();
}

void TweenManager::Reserve(std::size_t count) {
  ReserveWritten(nodes_, count);
}

// Counts by walking, since nodes_.size() would include killed and nested entries still waiting for
// Compact.
int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(
      nodes_.begin(), nodes_.end(), [](const auto& node) { return !node->IsKilled() && !node->IsNested(); }));
}

}  // namespace redline::tween
