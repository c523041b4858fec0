#include "engine/tween/sequence_node.h"

#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace redline::tween::detail {
namespace {

void CheckTime(std::string_view operation, std::string_view what, float value) {
  if (!(value >= 0.0f)) {
    throw std::invalid_argument("Sequence::" + std::string(operation) + ": " + std::string(what) + " " +
                                std::to_string(value) + " must be zero or more");
  }
}

}  // namespace

SequenceNode::SequenceNode() : Node(Kind::Sequence, 0.0f) {
  config.ease = Ease::Linear;
}

// Messages are built only when refusing: sequences are built by the thousand.
void SequenceNode::Refuse(std::string_view operation, const char* reason, bool logicError) {
  const std::string message = "Sequence::" + std::string(operation) + ": " + reason;
  if (logicError) throw std::logic_error(message);
  throw std::invalid_argument(message);
}

void SequenceNode::CheckEditable(std::string_view operation) const {
  if (IsKilled()) Refuse(operation, "the sequence is no longer active", true);
  if (IsStarted()) Refuse(operation, "the sequence has already started playing", true);
  if (IsNested()) Refuse(operation, "the sequence is nested in another sequence; build it first", true);
}

void SequenceNode::Add(std::string_view operation, float atTime, Node* child) {
  CheckEditable(operation);
  CheckTime(operation, "time", atTime);
  if (!child || child->IsKilled()) Refuse(operation, "the tween is no longer active", false);
  if (child == this) Refuse(operation, "a sequence cannot contain itself", false);
  if (child->IsNested()) Refuse(operation, "the tween is already in a sequence", false);
  if (child->IsStarted()) Refuse(operation, "the tween has already started playing", false);
  if (child->config.loops < 0) Refuse(operation, "a tween with endless loops cannot be nested", false);
  // From now on the sequence owns the child; its manager lets go of it.
  std::shared_ptr<Node> owned =
      child->Manager() ? child->Manager()->ReleaseForNesting(*child) : child->weak_from_this().lock();
  // The child's delay becomes part of its place on the timeline.
  atTime += child->config.delay;
  child->config.delay = 0.0f;
  child->SetParent(this);
  lastInsertStart_ = atTime;
  const float end = atTime + child->FullDuration();
  SetLoopDuration(std::max(LoopDuration(), end));
  if (items_.empty()) items_.reserve(2);  // the usual grow-then-move pair in one allocation
  items_.push_back(Item{atTime, end, std::move(owned), {}});
}

void SequenceNode::Append(Node* child) {
  Add("Append", LoopDuration(), child);
}
void SequenceNode::Join(Node* child) {
  Add("Join", lastInsertStart_, child);
}
void SequenceNode::Insert(float atTime, Node* child) {
  Add("Insert", atTime, child);
}

void SequenceNode::AppendInterval(float interval) {
  CheckEditable("AppendInterval");
  CheckTime("AppendInterval", "interval", interval);
  SetLoopDuration(LoopDuration() + interval);
}

void SequenceNode::PrependInterval(float interval) {
  CheckEditable("PrependInterval");
  CheckTime("PrependInterval", "interval", interval);
  for (Item& item : items_) {
    item.start += interval;
    item.end = item.child ? item.start + item.child->FullDuration() : item.start;
  }
  lastInsertStart_ += interval;
  SetLoopDuration(LoopDuration() + interval);
}

void SequenceNode::AppendCallback(std::function<void()> callback) {
  InsertCallback(LoopDuration(), std::move(callback));
}

void SequenceNode::InsertCallback(float atTime, std::function<void()> callback) {
  CheckEditable("InsertCallback");
  CheckTime("InsertCallback", "time", atTime);
  if (!callback) throw std::invalid_argument("Sequence::InsertCallback: the callback is empty");
  SetLoopDuration(std::max(LoopDuration(), atTime));
  items_.push_back(Item{atTime, atTime, nullptr, std::move(callback)});
}

void SequenceNode::Startup() {
  // Equal start times keep the order in which they were added. Built by
  // Append alone the items are in order already, and stable_sort would take
  // a scratch buffer from the heap for every sequence.
  const auto earlier = [](const Item& a, const Item& b) { return a.start < b.start; };
  if (!std::is_sorted(items_.begin(), items_.end(), earlier))
    std::stable_sort(items_.begin(), items_.end(), earlier);
  position_ = -1.0f;
  interruptedAt_ = -1;
}

void SequenceNode::Render(int loop, float loopPos, bool withCallbacks) {
  const float duration = LoopDuration();
  float inner = loopPos;
  if (config.loopType == LoopType::Yoyo && loop % 2 == 1) inner = duration - loopPos;
  if (config.ease != Ease::Linear && duration > 0.0f) {
    inner = duration * std::clamp(Evaluate(config.ease, inner / duration), 0.0f, 1.0f);
  }
  Sweep(inner, withCallbacks);
}

void SequenceNode::EnterLoop(bool forward) {
  if (config.loopType != LoopType::Restart) return;  // Yoyo turns around where it is
  // Restart: put every child back to its start, silently, then begin a
  // fresh pass (or, going backwards, the reverse).
  if (forward) {
    Sweep(0.0f, false);
    position_ = -1.0f;
    interruptedAt_ = -1;
  } else {
    Sweep(LoopDuration(), false);
    position_ = LoopDuration() + 1.0f;
    interruptedAt_ = -1;
  }
}

void SequenceNode::KillChildren() {
  for (Item& item : items_) {
    if (item.child) item.child->Kill();
  }
}

float SequenceNode::LocalTime(const Item& item, float sequenceTime) {
  if (sequenceTime >= item.end) return item.child->FullDuration();  // exact end, whatever the rounding
  return std::max(0.0f, sequenceTime - item.start);
}

void SequenceNode::Sweep(float to, bool withCallbacks) {
  const float from = position_;
  if (to > from) {
    SweepForward(from, to, withCallbacks);
  } else if (to < from) {
    SweepBackward(from, to, withCallbacks);
  }
}

void SequenceNode::SweepForward(float from, float to, bool withCallbacks) {
  const int resumeAfter = interruptedAt_;
  interruptedAt_ = -1;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const Item& item = items_[i];
    if (!item.child) {
      const bool ahead = from < item.start || (from == item.start && resumeAfter >= 0 && i > resumeAfter);
      if (ahead && item.start <= to) {
        // Recorded first: a callback that completes this sequence restarts
        // the sweep from here and must not fire itself again.
        position_ = item.start;
        interruptedAt_ = i;
        if (withCallbacks && !Fire(item.callback)) return;
      }
      continue;
    }
    // The window first: children already passed (or not yet reached) are
    // skipped without touching them.
    if (to >= item.start && from <= item.end && !item.child->IsKilled()) {
      item.child->GotoLocal(LocalTime(item, to), withCallbacks);
      if (IsKilled()) return;
    }
  }
  position_ = to;
  interruptedAt_ = -1;
}

void SequenceNode::SweepBackward(float from, float to, bool withCallbacks) {
  const int resumeBefore = interruptedAt_;
  interruptedAt_ = -1;
  for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
    const Item& item = items_[i];
    if (!item.child) {
      const bool ahead = item.start < from || (item.start == from && resumeBefore >= 0 && i < resumeBefore);
      if (ahead && to <= item.start) {
        position_ = item.start;
        interruptedAt_ = i;
        if (withCallbacks && !Fire(item.callback)) return;
      }
      continue;
    }
    if (to <= item.end && from >= item.start && !item.child->IsKilled()) {
      item.child->GotoLocal(LocalTime(item, to), withCallbacks);
      if (IsKilled()) return;
    }
  }
  position_ = to;
  interruptedAt_ = -1;
}

}  // namespace redline::tween::detail
