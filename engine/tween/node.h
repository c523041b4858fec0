#pragma once
// Internal: the timeline shared by single tweens and sequences. A node plays
// `loops` passes of `LoopDuration()` seconds after an optional delay. Top-level
// nodes are advanced by the manager; nodes nested in a sequence are moved to
// a local time by their sequence instead.
#include <functional>
#include <memory>

#include "engine/core/small_blocks.h"
#include "engine/tween/ease.h"
#include "engine/tween/status.h"
#include "engine/tween/tween_types.h"

namespace redline::tween {
class TweenManager;
}

namespace redline::tween::detail {

struct NodeConfig {
  Ease ease = Ease::OutQuad;
  float delay = 0.0f;
  int loops = 1;  // -1 = endless
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  const void* target = nullptr;
  std::weak_ptr<const void> lifetime;
  bool hasLifetime = false;
  UpdateType updateType = UpdateType::Normal;
};

struct Callbacks {
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;
  std::function<void()> onKill;
};

// Handles hold no pointer to the node's owner; they take one from the node.
class Node : public std::enable_shared_from_this<Node> {
 public:
  enum class Kind { Property, Sequence };

  Node(Kind kind, float loopDuration);
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  NodeConfig config;
  // Created on first use: most tweens have no callbacks, and a null pointer
  // is cheaper to test every step than five empty functions.
  Callbacks& callbacks();

  Kind GetKind() const { return kind_; }
  const StatusRef& GetStatus() const { return status_; }
  bool IsKilled() const { return killed_; }
  bool IsStarted() const { return started_; }
  bool IsPaused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }
  bool IsNested() const { return parent_ != nullptr; }
  void SetParent(Node* parent) { parent_ = parent; }
  // The manager whose list holds this node while it is top level.
  TweenManager* Manager() const { return manager_; }
  void SetManager(TweenManager* manager) { manager_ = manager; }
  bool LifetimeExpired() const { return config.hasLifetime && config.lifetime.expired(); }

  float LoopDuration() const { return loopDuration_; }
  // All loops; infinity when endless.
  float FullDuration() const;
  float Elapsed(bool includeLoops) const;

  // Top level: the manager's per-step advance (delay, start, loops, finish).
  void UpdateRoot(float dt);
  // Jumps to the end of the last loop and dies. Endless nodes are left alone
  // (returns false): there is no end to jump to.
  bool Complete(bool withCallbacks);
  // Dies at once; only OnKill fires. Nested nodes die with their sequence.
  void Kill();

  // Nested: moves to `localTime` in 0..FullDuration(), either direction.
  void GotoLocal(float localTime, bool withCallbacks);

 protected:
  // Called once when the node first plays, after its delay.
  virtual void Startup() {}
  // Shows the state at `loopPos` seconds into loop `loop`.
  virtual void Render(int loop, float loopPos, bool withCallbacks) = 0;
  // Called after moving into a new loop, forwards or backwards.
  virtual void EnterLoop(bool forward) { (void)forward; }
  virtual void KillChildren() {}
  void SetLoopDuration(float duration) { loopDuration_ = duration; }
  // Runs a callback (on a copy, so it may replace itself) and reports whether
  // this node is still alive afterwards.
  bool Fire(const std::function<void()>& callback);
  bool Fire(std::function<void()> Callbacks::*which) {
    return callbacks_ ? Fire((*callbacks_).*which) : !killed_;
  }

 private:
  void SetComplete(bool complete);
  void Start(bool withCallbacks);
  void MoveTo(int loop, float loopPos, bool withCallbacks);
  void Finish(bool withCallbacks);
  int LastLoop() const { return config.loops < 0 ? loop_ : config.loops - 1; }

  Kind kind_;
  float loopDuration_;
  // The node's own copies of the status flags, read every step without a
  // trip to the shared status (which only the handles read).
  bool killed_ = false;
  bool complete_ = false;
  StatusRef status_ = StatusRef::Make();
  std::unique_ptr<Callbacks> callbacks_;
  Node* parent_ = nullptr;
  TweenManager* manager_ = nullptr;
  bool paused_ = false;
  bool started_ = false;
  bool delayDone_ = false;
  float delayElapsed_ = 0.0f;
  int loop_ = 0;
  float loopPos_ = 0.0f;
};

}  // namespace redline::tween::detail
