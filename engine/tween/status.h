#pragma once
// Internal: the flags a tween's handles read. The status outlives its node,
// so handles can still answer IsActive/IsComplete once the node is gone.
// The node and its handles share it through a plain (not atomic) count:
// tweens live on the main thread only, and effects copy handles by the
// thousand.
#include <cstdint>
#include <utility>

#include "engine/core/small_blocks.h"

namespace redline::tween::detail {

struct Status {
  bool killed = false;
  bool complete = false;
  std::uint32_t owners = 1;
};

class StatusRef {
 public:
  StatusRef() = default;
  static StatusRef Make() {
    SmallBlockAllocator<Status> allocator;
    return StatusRef(::new (allocator.allocate(1)) Status{});
  }
  StatusRef(const StatusRef& other) noexcept : status_(other.status_) {
    if (status_) ++status_->owners;
  }
  StatusRef(StatusRef&& other) noexcept : status_(std::exchange(other.status_, nullptr)) {}
  StatusRef& operator=(StatusRef other) noexcept {
    std::swap(status_, other.status_);
    return *this;
  }
  ~StatusRef() {
    if (status_ && --status_->owners == 0) SmallBlockAllocator<Status>{}.deallocate(status_, 1);
  }

  Status* operator->() const { return status_; }
  explicit operator bool() const { return status_ != nullptr; }

 private:
  explicit StatusRef(Status* status) : status_(status) {}
  Status* status_ = nullptr;
};

}  // namespace redline::tween::detail
