#pragma once
// The local platform prompts on screen: the rating request (a title, five
// star buttons and a close) and the subscription sheet (the offer, buy and
// close), each a dialog over a backdrop that takes every press, so nothing
// of the game under it reacts while it waits for an answer. They are
// ordinary UI objects under their own canvas, drawn above the game and
// below the advert overlay, named for scripts: "PromptCanvas",
// "RateUsDialog", "RateUsStar1".."RateUsStar5", "RateUsCloseButton",
// "SubscriptionDialog", "SubscriptionOfferText", "SubscriptionBuyButton",
// "SubscriptionCloseButton".
//
// The presenter only mirrors the service: it reads Showing() every frame and
// turns the buttons into Answer(). What the answer sets off (the toolkit's
// hub events, the offer's close callback) runs inside that call.
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "toolkit/services/local/local_platform_prompts.h"

namespace redline {
class Scene;
}

namespace redline::app {

struct PromptDialogsOptions {
  // Above the game's canvases (0) and below the advert overlay (1000): an
  // advert the game asks for covers a dialog, never the other way round.
  int sortingOrder = 900;
};

// The objects the presenter keeps in step with the service.
struct PromptDialogParts {
  Ref<GameObject> rateUs;
  Ref<GameObject> subscription;
};

class PromptDialogsPresenter : public BehaviourOf<PromptDialogsPresenter> {
 public:
  // `prompts` must outlive the scene (the app's LocalServices does).
  PromptDialogsPresenter(toolkit::local::LocalPlatformPrompts& prompts, PromptDialogParts parts);

  // After the frame's updates, where a finished race asks for a prompt, so
  // the dialog is up before the next press is hit-tested.
  void LateUpdate() override { Refresh(); }
  // Shows the dialog of the prompt on screen, and only that one, now.
  void Refresh();

  // The buttons: each answers the prompt on screen, if it fits.
  void Rate(int stars);
  void Buy();
  void Close();

  const PromptDialogParts& parts() const { return parts_; }

 private:
  void Answer(const toolkit::local::PromptAnswer& answer);

  toolkit::local::LocalPlatformPrompts* prompts_;
  PromptDialogParts parts_;
};

// Adds the root canvas "PromptCanvas" (with the presenter) to `scene`, both
// dialogs hidden until the service shows a prompt.
PromptDialogsPresenter& BuildPromptDialogs(Scene& scene, toolkit::local::LocalPlatformPrompts& prompts,
                                           PromptDialogsOptions options = {});

}  // namespace redline::app
