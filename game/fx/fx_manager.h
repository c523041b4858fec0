#pragma once
// Plays particle effects by key and recycles them through the pool. The
// first manager of a scene registers itself as Instance when it is created;
// a second one is refused and its whole object destroyed. At its start the
// registered manager pre-warms the pool with each effect's default count.
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/particle_system.h"
#include "game/fx/fx_enum.h"
#include "game/fx/fx_settings.h"
#include "game/fx/pool_system.h"

namespace redline::CorvoGames::Helpers::FxManagment {

class FXManager : public ComponentOf<FXManager, PoolSystem::PoolSystem<ParticleSystem>> {
 public:
  std::shared_ptr<const FxSettings> _fxSettings;

  FXManager() = default;
  // A copy keeps the settings; its pool and pending returns start empty.
  FXManager(const FXManager& other) : ComponentOf(other), _fxSettings(other._fxSettings) {}

  // The registered manager; logs "No FxManager Instance was created in scene"
  // and yields nullptr when there is none.
  static FXManager* Instance();

  void SpawnFX(FxEnum fxEnum, Vector3 position, float playTime);
  void SpawnFX(FxEnum fxEnum, Vector3 position, Transform& parent, float playTime);
  // As SpawnFX with a key drawn uniformly from `names`, which must not be empty.
  void SpawnRandomFX(const std::vector<FxEnum>& names, Vector3 position, float playTime);
  void SpawnRandomFX(const std::vector<FxEnum>& names, Vector3 position, Transform& parent, float playTime);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // A playing instance waiting to go back to its queue; counted in unscaled
  // time, so a paused game still recycles its effects.
  struct PendingReturn {
    double dueAt;
    std::string key;
    Ref<ParticleSystem> instance;
    bool detach;
  };

  void Spawn(FxEnum fxEnum, Vector3 position, Transform* parent, float playTime);
  const FxData& DataOf(FxEnum fxEnum) const;
  static FxEnum Draw(const std::vector<FxEnum>& names);

  std::vector<PendingReturn> pendingReturns_;
};

}  // namespace redline::CorvoGames::Helpers::FxManagment
