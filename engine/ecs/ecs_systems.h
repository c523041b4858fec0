#pragma once
// System groups: an ordered list of systems that share one world and go
// through pre-init, init, run, destroy and post-destroy steps together.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ecs/ecs_world.h"

namespace redline {

// A game system. Every step is optional; the constructor should only set constants,
// because the world is filled in by the group just before the first step.
class IEcsSystem {
 public:
  virtual ~IEcsSystem() = default;
  virtual void PreInit() {}
  virtual void Init() {}
  virtual void Run() {}
  virtual void Destroy() {}
  virtual void PostDestroy() {}

 protected:
  EcsWorld* world = nullptr;

 private:
  friend class EcsSystems;
};

// Misuse (Run before Init or after Destroy, Init twice, Add after Init, ...)
// throws std::logic_error naming the group and the misuse. Exceptions from the
// systems' own steps propagate unchanged; the members after the thrower are not
// stepped that time, and the next Run starts again from the first member.
class EcsSystems {
 public:
  explicit EcsSystems(EcsWorld& world, std::string name = {});
  EcsSystems(const EcsSystems&) = delete;
  EcsSystems& operator=(const EcsSystems&) = delete;

  // Appends a member; allowed only before Init. Returns *this for chaining.
  EcsSystems& Add(std::unique_ptr<IEcsSystem> system);
  // Fills every member's world, then gives every member PreInit in order, then
  // every member Init in order. The group counts as initialised as soon as Init
  // starts, so a failed Init is not retried by calling Init again.
  void Init();
  // Every member's Run in order, except the one whose start-up step threw
  // (FailedInit): a half-started system stays stopped instead of failing again
  // every frame. The members after it run, though their Init never did.
  void Run();
  // Every member's Destroy in order, then every PostDestroy in order; then the
  // members' world pointers are cleared. A group that was never initialised
  // gives its members no steps (they never started) but still ends.
  void Destroy();

  std::size_t Size() const { return members_.size(); }
  const std::vector<std::unique_ptr<IEcsSystem>>& Members() const { return members_; }
  const std::string& Name() const { return name_; }
  EcsWorld& World() const { return world_; }
  bool IsInitialised() const { return initialised_; }
  bool IsDestroyed() const { return destroyed_; }

  // Where Init stopped when a member's PreInit or Init threw (the exception
  // itself propagates unchanged), so the caller can name the system; Run
  // leaves that member out.
  struct InitFailure {
    std::size_t member;  // index into Members()
    const char* step;    // "PreInit" or "Init"
  };
  const std::optional<InitFailure>& FailedInit() const { return failedInit_; }

 private:
  [[noreturn]] void ThrowMisuse(const std::string& misuse) const;

  EcsWorld& world_;
  std::string name_;
  std::vector<std::unique_ptr<IEcsSystem>> members_;
  bool initialised_ = false;
  bool destroyed_ = false;
  std::optional<InitFailure> failedInit_;
};

}  // namespace redline
