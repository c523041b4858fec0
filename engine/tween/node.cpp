#include "engine/tween/node.h"

#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace redline::tween::detail {

Node::Node(Kind kind, float loopDuration) : kind_(kind), loopDuration_(loopDuration) {}

// Handles keep the status; a node freed with its manager reads as dead.
Node::~Node() {
  status_->killed = true;
}

float Node::FullDuration() const {
  if (config.loops < 0) return std::numeric_limits<float>::infinity();
  return loopDuration_ * static_cast<float>(config.loops);
}

float Node::Elapsed(bool includeLoops) const {
  return includeLoops ? static_cast<float>(loop_) * loopDuration_ + loopPos_ : loopPos_;
}

Callbacks& Node::callbacks() {
  if (!callbacks_) callbacks_ = std::make_unique<Callbacks>();
  return *callbacks_;
}

void Node::SetComplete(bool complete) {
  // The shared status lies elsewhere in memory; a nested node sets this on
  // every step, mostly to what it already was.
  if (complete_ == complete) return;
  complete_ = complete;
  status_->complete = complete;
}

bool Node::Fire(const std::function<void()>& callback) {
  if (callback) {
    const auto copy = callback;
    copy();
  }
  return !IsKilled();
}

void Node::Start(bool withCallbacks) {
  started_ = true;
  delayDone_ = true;
  Startup();
  if (withCallbacks) Fire(&Callbacks::onStart);
}

void Node::UpdateRoot(float dt) {
  if (IsKilled()) return;
  if (LifetimeExpired()) {
    Kill();
    return;
  }
  if (paused_) return;
  if (!delayDone_) {
    delayElapsed_ += dt;
    if (delayElapsed_ < config.delay) return;
    dt = delayElapsed_ - config.delay;
    delayDone_ = true;
  }
  if (!started_) {
    Start(true);
    if (IsKilled()) return;
  }

  int loop = loop_;
  float pos = loopPos_ + dt;
  bool finished = false;
  if (loopDuration_ <= 0.0f) {
    pos = 0.0f;
    finished = true;
  } else {
    while (pos >= loopDuration_) {
      if (config.loops >= 0 && loop >= config.loops - 1) {
        pos = loopDuration_;
        finished = true;
        break;
      }
      pos -= loopDuration_;
      ++loop;
    }
  }
  MoveTo(loop, pos, true);
  if (IsKilled() || !Fire(&Callbacks::onUpdate)) return;
  if (finished) Finish(true);
}

bool Node::Complete(bool withCallbacks) {
  if (IsKilled() || config.loops < 0) return false;
  if (!started_) {
    Start(withCallbacks);
    if (IsKilled()) return true;
  }
  MoveTo(LastLoop(), loopDuration_, withCallbacks);
  if (IsKilled()) return true;
  if (withCallbacks && !Fire(&Callbacks::onUpdate)) return true;
  Finish(withCallbacks);
  return true;
}

void Node::Kill() {
  if (IsKilled()) return;
  killed_ = true;
  status_->killed = true;
  if (manager_) manager_->NoteKilled();
  KillChildren();
  Fire(&Callbacks::onKill);
}

void Node::GotoLocal(float localTime, bool withCallbacks) {
  if (IsKilled()) return;
  if (LifetimeExpired()) {
    Kill();
    return;
  }
  const int last = LastLoop();
  int loop = last;
  float pos = 0.0f;
  bool atEnd = true;
  if (loopDuration_ > 0.0f) {
    if (localTime >= FullDuration()) {
      pos = loopDuration_;
    } else {
      loop = std::min(static_cast<int>(std::floor(localTime / loopDuration_)), last);
      pos = localTime - static_cast<float>(loop) * loopDuration_;
      atEnd = false;
    }
  }
  const bool wasAtEnd = started_ && complete_;
  if (!started_) {
    Start(withCallbacks);
    if (IsKilled()) return;
  } else if (loop == loop_ && pos == loopPos_) {
    return;
  }
  MoveTo(loop, pos, withCallbacks);
  if (IsKilled()) return;
  SetComplete(atEnd);
  if (withCallbacks && !Fire(&Callbacks::onUpdate)) return;
  if (atEnd && !wasAtEnd) Finish(withCallbacks);
}

void Node::MoveTo(int loop, float loopPos, bool withCallbacks) {
  // Loop boundaries are crossed one at a time so that every loop lands on
  // its end value and every step callback fires, however large the step.
  // State is updated before callbacks so a callback sees where we are.
  while (loop_ < loop) {
    Render(loop_, loopDuration_, withCallbacks);
    if (IsKilled()) return;
    ++loop_;
    loopPos_ = 0.0f;
    if (withCallbacks && !Fire(&Callbacks::onStepComplete)) return;
    EnterLoop(true);
    if (IsKilled()) return;
  }
  while (loop_ > loop) {
    Render(loop_, 0.0f, withCallbacks);
    if (IsKilled()) return;
    --loop_;
    loopPos_ = loopDuration_;
    EnterLoop(false);
    if (IsKilled()) return;
  }
  loopPos_ = loopPos;
  Render(loop_, loopPos, withCallbacks);
}

void Node::Finish(bool withCallbacks) {
  SetComplete(true);
  if (withCallbacks) {
    if (!Fire(&Callbacks::onStepComplete)) return;
    if (!Fire(&Callbacks::onComplete)) return;
  }
  // A nested node stays with its sequence: a later loop of the sequence
  // plays it again.
  if (!IsNested()) Kill();
}

}  // namespace redline::tween::detail
