/*
 * Plays effects on pooled instances: Spawn takes an idle one or builds one, places and plays it,
 * and queues a PendingReturn; Update later stops the due ones and puts them back under the same
 * key. Awake settles which manager is registered, and Start fills the pool for that one alone. An
 * FxEnum value serves both as the index into fxDatas and, through PoolKey, as the name of the
 * queue.
 */
#include "game/fx/fx_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace redline::CorvoGames::Helpers::FxManagment {
namespace {

// The manager is not kept across scene loads: the reference empties with it.
Ref<FXManager> registered;

// Due times are sums of float frame times; this keeps a return due after
// exactly playTime from slipping a frame.
constexpr double kDueTolerance = 1e-6;

}  // namespace

FXManager* FXManager::Instance() {
  FXManager* manager = registered.get();
  if (!manager) log::Error("No FxManager Instance was created in scene");
  return manager;
}

void FXManager::Awake() {
  if (registered.get() && registered.get() != this) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  registered = ref();
}

void FXManager::Start() {
  if (registered.get() != this) return;  // refused; its object is on its way out
  if (!_fxSettings) return;
  for (std::size_t k = 0; k < _fxSettings->fxDatas.size(); ++k) {
    const FxData& data = _fxSettings->fxDatas[k];
    // Must match the key Spawn builds, or the warmed instances would never be found: entry 1 goes
    // under "PSGreen", an entry 3 under "3".
    const std::string key = PoolKey(static_cast<FxEnum>(k));
    for (int i = 0; i < data.pooledByDefaultCount; ++i) {
      ParticleSystem& instance = CreateInstance(*data.particleSystem);
      instance.Stop();
      ReturnInstanceToPool(key, instance);
    }
  }
}

void FXManager::Update() {
  const double now = Engine::Instance().unscaledClock();
  // Take the due ones out first: returning may run code that spawns again.
  std::vector<PendingReturn> due;
  // Entries not yet due stay in front and the due ones form the tail from split on, both in spawn
  // order. At now = 10.0 an entry due at 10.5 stays, while one due at 10.0000005 is taken.
  auto split = std::stable_partition(pendingReturns_.begin(), pendingReturns_.end(),
                                     [now](const PendingReturn& p) { return p.dueAt > now + kDueTolerance; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(pendingReturns_.end()));
  pendingReturns_.erase(split, pendingReturns_.end());
  for (PendingReturn& entry : due) {
    ParticleSystem* instance = entry.instance.get();
    if (!instance) continue;  // its object was destroyed while it played
    instance->Stop();
    // Spawn never clears a parent, so an instance has to be a root object again before a later
    // spawn without one reuses it.
    if (entry.detach) instance->gameObject().SetParent(nullptr);
    ReturnInstanceToPool(entry.key, *instance);
  }
}

void FXManager::SpawnFX(FxEnum fxEnum, Vector3 position, float playTime) {
  Spawn(fxEnum, position, nullptr, playTime);
}

void FXManager::SpawnFX(FxEnum fxEnum, Vector3 position, Transform& parent, float playTime) {
  Spawn(fxEnum, position, &parent, playTime);
}

void FXManager::SpawnRandomFX(const std::vector<FxEnum>& names, Vector3 position, float playTime) {
  Spawn(Draw(names), position, nullptr, playTime);
}

void FXManager::SpawnRandomFX(const std::vector<FxEnum>& names, Vector3 position, Transform& parent,
                              float playTime) {
  Spawn(Draw(names), position, &parent, playTime);
}

void FXManager::Spawn(FxEnum fxEnum, Vector3 position, Transform* parent, float playTime) {
  const ParticleSystem& original = *DataOf(fxEnum).particleSystem;
  const std::string key = PoolKey(fxEnum);
  Ref<ParticleSystem> taken = GetIntanceFromPool(key);
  ParticleSystem* instance = taken.get();
  // An empty reference means either no idle instance or one whose object was destroyed while it
  // waited. A reused instance may still have the rotation of its last use, so it gets the
  // template's again; CreateInstance has already set it on a new one.
  if (!instance)
    instance = &CreateInstance(original);
  else
    instance->transform().SetRotation(original.transform().rotation());
  if (parent) instance->gameObject().SetParent(&parent->gameObject());
  // Set after the parenting, so attaching cannot shift the requested world position.
  instance->transform().SetPosition(position);
  instance->Play();
  pendingReturns_.push_back({Engine::Instance().unscaledClock() + playTime, key,
                             instance->RefAs<ParticleSystem>(), parent != nullptr});
}

const FxData& FXManager::DataOf(FxEnum fxEnum) const {
  // A negative value wraps to a huge index here, so the single upper bound below rejects it too.
  const auto index = static_cast<std::size_t>(fxEnum);
  if (!_fxSettings || index >= _fxSettings->fxDatas.size())
    throw std::out_of_range("FXManager: _fxSettings has no fxDatas entry for effect " + PoolKey(fxEnum));
  return _fxSettings->fxDatas[index];
}

FxEnum FXManager::Draw(const std::vector<FxEnum>& names) {
  if (names.empty())
    throw std::invalid_argument("FXManager.SpawnRandomFX: the list of effect names is empty");
  return names[std::size_t(Engine::Instance().random().Range(0, int(names.size())))];
}

}  // namespace redline::CorvoGames::Helpers::FxManagment
