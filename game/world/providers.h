#pragma once
// The scene components that carry the game's persistent component values
// into the world (see convert_to_entity.h).
#include "game/world/components.h"
#include "game/world/convert_to_entity.h"

namespace redline {

class CameraProvider : public ProviderOf<CameraProvider, Ecs::CameraComponent> {};
class FXProvider : public ProviderOf<FXProvider, Ecs::FXComponent> {};
class GameProvider : public ProviderOf<GameProvider, Ecs::GameComponent> {};
class MoneyProvider : public ProviderOf<MoneyProvider, Ecs::MoneyComponent> {};
class PlayerTagProvider : public ProviderOf<PlayerTagProvider, Ecs::PlayerTag> {};
class SoundProvider : public ProviderOf<SoundProvider, Ecs::BikeSoundComponent> {};
class TransformProvider : public ProviderOf<TransformProvider, Ecs::TransformComponent> {};
class UpgradesProvider : public ProviderOf<UpgradesProvider, Ecs::UpgradesComponent> {};

}  // namespace redline
