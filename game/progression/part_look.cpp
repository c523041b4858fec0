/*
 * Swaps the material on a bike model's part objects, which it addresses by child index. Both entry
 * points end in one helper that writes to a part's MeshRenderer and reports whether there was one;
 * that answer decides whether the partner wheel is touched as well.
 */
#include "game/progression/part_look.h"

#include <algorithm>

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/game_object.h"

namespace redline {
namespace {

// The wheel fitted together with `type`, or -1 for a part fitted alone.
int PartnerWheel(PartType type) {
  switch (type) {
    case PartType::BackWheel:
      return static_cast<int>(PartType::FrontWheel);
    case PartType::FrontWheel:
      return static_cast<int>(PartType::BackWheel);
    default:
      return -1;
  }
}

bool Dress(Transform& part, const Material& good) {
  auto* renderer = part.gameObject().GetComponent<MeshRenderer>();
  if (renderer == nullptr) return false;
  renderer->material = good;
  return true;
}

}  // namespace

Transform& DressPart(Transform& model, PartType type, const Material& good) {
  Transform& part = model.GetChild(static_cast<int>(type));
  if (!Dress(part, good)) return part;
  const int partner = PartnerWheel(type);
  // Bounded by the child count, so a model that lacks the other wheel still gets the requested one
  // dressed.
  if (partner >= 0 && partner < model.childCount()) Dress(model.GetChild(partner), good);
  return part;
}

void DressFittedParts(Transform& model, const Material& good,
                      const std::array<bool, GameSettings::kTuningPartCount>& tunings) {
  // The smaller count bounds the loop, so neither `tunings` nor the child list is read past its
  // end.
  const int parts = std::min(model.childCount(), GameSettings::kTuningPartCount);
  for (int part = 0; part < parts; ++part)
    if (tunings[static_cast<std::size_t>(part)]) DressPart(model, static_cast<PartType>(part), good);
}

}  // namespace redline
