#pragma once
// The conversion marker: a scene object carrying it becomes one entity when
// the game world starts, with one component from each provider on the object.
#include "engine/ecs/ecs.h"
#include "engine/scene/game_object.h"

namespace redline {

// What happens to the object once its providers are on the entity.
enum class ConversionMode {
  ConvertAndInject,   // the object stays and loses the marker
  ConvertAndDestroy,  // the object is destroyed
  ConvertAndSave,     // object and marker both stay
};

class ConvertToEntity : public ComponentOf<ConvertToEntity> {
 public:
  ConversionMode mode = ConversionMode::ConvertAndInject;
};

// A provider carries one component value, filled in the scene, and adds it to
// the entity its object becomes. It has no behaviour of its own.
class IEntityProvider : public Component {
 public:
  virtual void Convert(EcsWorld& world, EcsEntity entity) const = 0;
};

template <class Derived, class TComponent>
class ProviderOf : public ComponentOf<Derived, IEntityProvider> {
 public:
  using ComponentType = TComponent;
  TComponent value{};
  void Convert(EcsWorld& world, EcsEntity entity) const override { world.Get<TComponent>(entity) = value; }
};

}  // namespace redline
