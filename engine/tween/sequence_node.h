#pragma once
// Internal: a timeline of nested nodes and callbacks. The sequence owns and
// drives its children; within one pass it sweeps from its last position to
// the new one and visits everything in between in time order (reverse order
// on a backward Yoyo pass), so a large step still fires every callback.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/node.h"

namespace redline::tween::detail {

class SequenceNode final : public Node {
 public:
  SequenceNode();

  // A null child is one that is no longer active.
  void Append(Node* child);
  void Join(Node* child);
  void Insert(float atTime, Node* child);
  void AppendInterval(float interval);
  void PrependInterval(float interval);
  void AppendCallback(std::function<void()> callback);
  void InsertCallback(float atTime, std::function<void()> callback);

 private:
  struct Item {
    float start = 0.0f;
    // start + the child's full duration, fixed once nested (a nested child
    // cannot change its timing); a callback's own time.
    float end = 0.0f;
    std::shared_ptr<Node> child;     // either a child ...
    std::function<void()> callback;  // ... or a callback
  };

  void Startup() override;
  void Render(int loop, float loopPos, bool withCallbacks) override;
  void EnterLoop(bool forward) override;
  void KillChildren() override;

  void CheckEditable(std::string_view operation) const;
  void Add(std::string_view operation, float atTime, Node* child);
  void Sweep(float to, bool withCallbacks);
  void SweepForward(float from, float to, bool withCallbacks);
  void SweepBackward(float from, float to, bool withCallbacks);
  static float LocalTime(const Item& item, float sequenceTime);
  [[noreturn]] static void Refuse(std::string_view operation, const char* reason, bool logicError);

  std::vector<Item, SmallBlockAllocator<Item>> items_;
  float lastInsertStart_ = 0.0f;
  // Inner time of the last sweep. Sentinels just outside 0..duration mark a
  // fresh pass, so callbacks at the very start (or end) of it fire too.
  float position_ = -1.0f;
  // Index of the callback being run when a sweep was cut short by it; the
  // next sweep resumes after it among items at the same time.
  int interruptedAt_ = -1;
};

}  // namespace redline::tween::detail
