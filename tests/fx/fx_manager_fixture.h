/*
 * Builds the pooled effect manager's surroundings inside an engine with a fixed seed. The
 * constructor makes templates and settings, AddManager hands those settings to a manager, and
 * Frames must then run once before the pool is pre-warmed.
 */
#pragma once
// A scene with three particle templates (red, green, blue) under an inactive
// holder and settings describing them, for the pooled effect manager.
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/particle_system.h"
#include "engine/runtime/engine.h"
#include "game/fx/fx_manager.h"

namespace redline::testing {

namespace fxm = CorvoGames::Helpers::FxManagment;

class FxManagerScene {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit FxManagerScene(std::vector<int> pooledByDefault = {0, 0, 0}, std::uint64_t seed = 3)
      : engine_(EngineConfig{true, seed}) {
    engine_.LoadScene("Fx", [](Scene&) {});
    GameObject& holder = scene().CreateObject("Templates");
    holder.SetActive(false);
    holder.transform().localPosition = {0.0f, 10.0f, 0.0f};
    const char* names[] = {"Red", "Green", "Blue"};
    auto data = std::make_shared<fxm::FxSettings>();
    // The list's length sets the number of entries: {0} yields a Red template and nothing for the
    // other two.
    for (std::size_t k = 0; k < pooledByDefault.size(); ++k) {
      GameObject& original = holder.CreateChild(names[k % 3]);
      original.transform().localPosition = {float(k), 0.0f, 0.0f};
      // Turns of 30, 60 and 90 degrees give each of the three templates a rotation of its own to
      // compare copies with.
      original.transform().SetLocalEulerAngles({0.0f, 30.0f * float(k + 1), 0.0f});
      ParticleSystem& ps = original.AddComponent<ParticleSystem>();
      templates.push_back(&original);
      data->fxDatas.push_back({ps.ref(), pooledByDefault[k]});
    }
    settings = data;
  }

  Engine& engine() { return engine_; }
  Scene& scene() { return engine_.scene(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Frame(kFrame);
  }

  fxm::FXManager& AddManager(const std::string& name = "FxManager") {
    auto& manager = scene().CreateObject(name).AddComponent<fxm::FXManager>();
    // Set after the component exists but before its first frame, when the pre-warming reads it.
    manager._fxSettings = settings;
    return manager;
  }

  // Live copies of template k in the scene's roots.
  std::vector<GameObject*> Copies(std::size_t k) {
    std::vector<GameObject*> found;
    // Searches roots, so a copy playing under a parent is not counted.
    for (const auto& root : scene().roots())
      if (root->name() == templates[k]->name() + "(Clone)" && !root->IsDestroyPending())
        found.push_back(root.get());
    return found;
  }

  std::shared_ptr<const fxm::FxSettings> settings;
  std::vector<GameObject*> templates;

 private:
  // Declared last and so destroyed first, while the settings are still alive; the raw template
  // pointers belong to its scene.
  Engine engine_;
};

}  // namespace redline::testing
