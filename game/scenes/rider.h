#pragma once
// The riders: a seated figure built from primitives and fitted to a bike's
// design (seat, handlebar, pegs), in a suit's colours. Every bike template
// carries the player's rider as its child "Rider", after its ten parts; the
// race swaps the enemy's for one of the biker skins, in the enemy's suit.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "game/scenes/bike_design.h"

namespace redline {

struct RiderSuit {
  Color helmet;
  Color jacket;
  Color trousers;
  Color gloves;  // and boots
};

inline constexpr RiderSuit kPlayerSuit{{0.95f, 0.94f, 0.92f, 1.0f},
                                       {0.90f, 0.34f, 0.08f, 1.0f},
                                       {0.13f, 0.12f, 0.14f, 1.0f},
                                       {0.10f, 0.09f, 0.09f, 1.0f}};
inline constexpr RiderSuit kEnemySuit{{0.10f, 0.10f, 0.12f, 1.0f},
                                      {0.14f, 0.30f, 0.78f, 1.0f},
                                      {0.22f, 0.23f, 0.28f, 1.0f},
                                      {0.85f, 0.85f, 0.88f, 1.0f}};

// Which state set the riders' animators use.
inline constexpr const char* kRiderController = "Rider";
// The animator's bool that stands the rider up on the pegs (a wheelie).
inline constexpr const char* kStandingParameter = "b_Standing";

// On a rider: while its Animator's "b_Standing" is true, eases the figure
// from seated up to standing on the pegs, and back down once it is false.
class RiderPose : public BehaviourOf<RiderPose> {
 public:
  struct Pose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
  };
  // Per child of the rider, in order: its seated and its standing pose.
  std::vector<std::array<Pose, 2>> poses;

  void Update() override;
  float standing() const { return standing_; }  // 0 seated .. 1 standing

 private:
  float standing_ = 0.0f;
};

// Adds "Rider" to `model` (a bike model, origin between the axles): the
// figure in model units, its RiderPose, and the Animator the race and the
// bike system play.
GameObject& BuildRider(GameObject& model, const BikeDesign& design, const RiderSuit& suit);

// One enemy rider skin per bike under an inactive root "BikerSkinTemplates",
// "BikerSkin0".."BikerSkin{N-1}"; each root carries an Animator (controller
// "Rider") and its local transform seats it on bike N's model when it is
// instantiated as a child of that model.
std::vector<Ref<Animator>> BuildBikerSkins(Scene& scene, const BikeDesigns& designs);

}  // namespace redline
