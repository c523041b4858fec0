/*
 * Turns calls on handles into work on the node behind them. Each call first looks the node up
 * through Live, TopLevel, Locked or LockedTopLevel; when the tween is dead or the handle is empty,
 * the lookup gives null and the call falls through to a neutral result. The lookup chosen sets the
 * rules: the TopLevel forms throw for a tween inside a sequence, and the Locked forms hold an
 * owner while callbacks may run or be destroyed. Sequence building calls pass the children's raw
 * node pointers on to the sequence node.
 */
#include "engine/tween/tween.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/tween/node.h"
#include "engine/tween/sequence_node.h"

namespace redline::tween {
namespace {

// An empty weak_ptr means "no lifetime"; one that merely expired does not.
bool IsEmpty(const std::weak_ptr<const void>& pointer) {
  // expired() is true in both cases, so ownership is compared instead: only a pointer that never
  // had an owner is equivalent to a default one in both directions.
  const std::weak_ptr<const void> empty;
  return !pointer.owner_before(empty) && !empty.owner_before(pointer);
}

// The cast is unchecked, so call it only with the node of a Sequence handle, which the manager
// makes from a SequenceNode.
detail::SequenceNode* AsSequence(detail::Node* node) {
  return static_cast<detail::SequenceNode*>(node);
}

void RefuseNested(const char* operation) {
  throw std::logic_error(std::string(operation) +
                         ": the tween is inside a sequence; control the sequence instead");
}

}  // namespace

// The node must not be null: it is dereferenced here to get the status.
Handle::Handle(const std::shared_ptr<detail::Node>& node) : status_(node->GetStatus()), raw_(node.get()) {}

detail::Node* Handle::Live() const {
  return status_ && !status_->killed ? raw_ : nullptr;
}

// Liveness is tested first, so a dead tween gives null and no exception, even if it had been
// inside a sequence.
detail::Node* Handle::TopLevel(const char* operation) const {
  detail::Node* node = Live();
  if (node && node->IsNested()) RefuseNested(operation);
  return node;
}

std::shared_ptr<detail::Node> Handle::Locked() const {
  detail::Node* node = Live();
  // lock(), not shared_from_this(): a node being destroyed gives null.
  return node ? node->weak_from_this().lock() : nullptr;
}

std::shared_ptr<detail::Node> Handle::LockedTopLevel(const char* operation) const {
  auto node = Locked();
  if (node && node->IsNested()) RefuseNested(operation);
  return node;
}

bool Handle::IsActive() const {
  return Live() != nullptr;
}

bool Handle::IsPlaying() const {
  const auto node = Live();
  return node && !node->IsPaused();
}

// Reads the status directly, since Live() gives null once the tween is dead and the answer has to
// survive that.
bool Handle::IsComplete() const {
  return status_ && status_->complete;
}

// A dead tween reads 0, not its final time; ask IsComplete to tell whether it finished.
float Handle::Elapsed(bool includeLoops) const {
  const auto node = Live();
  return node ? node->Elapsed(includeLoops) : 0.0f;
}

float Handle::Duration(bool includeLoops) const {
  const auto node = Live();
  if (!node) return 0.0f;
  return includeLoops ? node->FullDuration() : node->LoopDuration();
}

void Handle::Kill(bool complete) {
  const auto node = LockedTopLevel("Tween::Kill");
  if (!node) return;
  // A callback run here may drop the other owners, and the local owner keeps the node valid for
  // the Kill below. That Kill is also what stops an endless tween, which Complete leaves running.
  if (complete) node->Complete(true);
  node->Kill();
}

void Handle::Complete(bool withCallbacks) {
  if (const auto node = LockedTopLevel("Tween::Complete")) node->Complete(withCallbacks);
}

template <class Self>
Self& BasicHandle<Self>::SetEase(Ease ease) {
  if (const auto node = Live()) node->config.ease = ease;
  return self();
}

template <class Self>
Self& BasicHandle<Self>::SetDelay(float seconds) {
  // The negated test also refuses NaN, which fails every comparison. It runs before the lookup, so
  // a bad delay throws even on a dead handle.
  if (!(seconds >= 0.0f)) {
    throw std::invalid_argument("Tween::SetDelay: delay " + std::to_string(seconds) +
                                " must be zero or more");
  }
  if (const auto node = TopLevel("Tween::SetDelay")) node->config.delay = seconds;
  return self();
}

template <class Self>
Self& BasicHandle<Self>::SetLoops(int count, LoopType type) {
  if (count < -1) {
    throw std::invalid_argument("Tween::SetLoops: loop count " + std::to_string(count) +
                                " is invalid; use -1 for endless or a count of 0 or more");
  }
  const auto node = TopLevel("Tween::SetLoops");
  if (!node) return self();
  // The node is asked, not the handle type: TweenManager::DelayedCall returns a Tween whose node
  // is a sequence, and it is refused here too.
  if (node->GetKind() == detail::Node::Kind::Sequence && type == LoopType::Incremental) {
    throw std::invalid_argument("Tween::SetLoops: a sequence loops with Restart or Yoyo, not Incremental");
  }
  // 0 is stored as 1, while -1 stays as the endless mark; -2 and below were refused above.
  node->config.loops = count == 0 ? 1 : count;
  node->config.loopType = type;
  return self();
}

template <class Self>
Self& BasicHandle<Self>::SetRelative(bool relative) {
  const auto node = Live();
  if (!node) return self();
  if (node->GetKind() == detail::Node::Kind::Sequence) {
    throw std::logic_error("Tween::SetRelative: a sequence has no end value of its own");
  }
  if (node->IsStarted()) {
    throw std::logic_error("Tween::SetRelative: the tween has already started and fixed its end value");
  }
  node->config.relative = relative;
  return self();
}

template <class Self>
Self& BasicHandle<Self>::SetTarget(const void* id, std::weak_ptr<const void> lifetime) {
  if (const auto node = Live()) {
    node->config.target = id;
    // Must come before the move below, which leaves `lifetime` empty. The flag keeps "no lifetime
    // given" apart from a lifetime that had already expired when it was passed in.
    node->config.hasLifetime = !IsEmpty(lifetime);
    node->config.lifetime = std::move(lifetime);
  }
  return self();
}

template <class Self>
Self& BasicHandle<Self>::SetUpdate(UpdateType type) {
  if (const auto node = TopLevel("Tween::SetUpdate")) node->config.updateType = type;
  return self();
}

template <class Self>
Self& BasicHandle<Self>::OnStart(std::function<void()> callback) {
  // Each event has one slot, so a second call replaces the first callback. Destroying the old one
  // may release whatever it captured, possibly the last other owner of this node, hence Locked()
  // here and in the setters below.
  if (const auto node = Locked()) node->callbacks().onStart = std::move(callback);
  return self();
}

template <class Self>
Self& BasicHandle<Self>::OnUpdate(std::function<void()> callback) {
  if (const auto node = Locked()) node->callbacks().onUpdate = std::move(callback);
  return self();
}

template <class Self>
Self& BasicHandle<Self>::OnStepComplete(std::function<void()> callback) {
  if (const auto node = Locked()) node->callbacks().onStepComplete = std::move(callback);
  return self();
}

template <class Self>
Self& BasicHandle<Self>::OnComplete(std::function<void()> callback) {
  if (const auto node = Locked()) node->callbacks().onComplete = std::move(callback);
  return self();
}

template <class Self>
Self& BasicHandle<Self>::OnKill(std::function<void()> callback) {
  if (const auto node = Locked()) node->callbacks().onKill = std::move(callback);
  return self();
}

template <class Self>
Self& BasicHandle<Self>::Pause() {
  if (const auto node = TopLevel("Tween::Pause")) node->SetPaused(true);
  return self();
}

template <class Self>
Self& BasicHandle<Self>::Play() {
  if (const auto node = TopLevel("Tween::Play")) node->SetPaused(false);
  return self();
}

// tween.h declares these instantiations extern, so the setters' code comes from here. They must
// stay below the member definitions, because only members already defined at this point are
// instantiated. A new handle type built on BasicHandle needs its own line.
template class BasicHandle<Tween>;
template class BasicHandle<Sequence>;

// Live() is protected, and Sequence may call it on another Handle only as a friend. A dead or
// empty child handle reaches the node as null; a dead sequence ignores the call.
Sequence& Sequence::Append(const Handle& tween) {
  if (const auto node = Live()) AsSequence(node)->Append(tween.Live());
  return *this;
}

Sequence& Sequence::Join(const Handle& tween) {
  if (const auto node = Live()) AsSequence(node)->Join(tween.Live());
  return *this;
}

Sequence& Sequence::Insert(float atTime, const Handle& tween) {
  if (const auto node = Live()) AsSequence(node)->Insert(atTime, tween.Live());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (const auto node = Live()) AsSequence(node)->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (const auto node = Live()) AsSequence(node)->PrependInterval(seconds);
  return *this;
}

// The callback is moved only if the sequence is alive; otherwise it is destroyed with the
// parameter.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (const auto node = Live()) AsSequence(node)->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (const auto node = Live()) AsSequence(node)->InsertCallback(atTime, std::move(callback));
  return *this;
}

}  // namespace redline::tween
