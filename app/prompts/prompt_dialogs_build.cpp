// The dialogs' objects, laid out on the 1080x1920 reference canvas in the
// garage's palette.
#include <string>
#include <utility>
#include <vector>

#include "app/prompts/prompt_dialogs.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_builder.h"
#include "game/scenes/garage_palette.h"

namespace redline::app {
namespace {

using toolkit::local::PromptAnswer;
using ui::Centred;
using ui::Pointer;

// The game stays visible, dimmed, under the dialog.
constexpr Color kBackdrop{0.03f, 0.03f, 0.05f, 0.72f};
// The panel colour, opaque: nothing of the screen under the card shows through.
constexpr Color kCard{palette::kPanel.x, palette::kPanel.y, palette::kPanel.z, 1.0f};
constexpr Color kNote{0.7f, 0.66f, 0.6f, 1.0f};
constexpr Color kBuyGreen{0.15f, 0.65f, 0.25f, 1.0f};

constexpr Vector2 kRateUsCard{920.0f, 820.0f};
constexpr Vector2 kSubscriptionCard{920.0f, 1000.0f};
// Stars are placed centre to centre, so a spacing of 165 leaves 15 units between neighbours that
// are 150 wide.
constexpr float kStarSize = 150.0f;
constexpr float kStarSpacing = 165.0f;
constexpr Vector2 kWideButton{520.0f, 130.0f};

// Both point at objects in the scene, and the card is a child of the backdrop, so the backdrop
// alone can stand for the whole dialog.
struct DialogObjects {
  GameObject* backdrop = nullptr;
  GameObject* card = nullptr;
};

// A full-screen backdrop that takes every press, the dialog's card on it,
// and a note on the card's foot saying whose dialog this stands in for.
DialogObjects Dialog(GameObject& root, const std::string& name, const std::string& note, Vector2 cardSize) {
  GameObject& backdrop =
      ui::AddPicture(root, name, ui::Filling(), "", kBackdrop, Pointer::Catch).gameObject();
  GameObject& card =
      ui::AddPicture(backdrop, name + "Card", Centred({}, cardSize), "rounded", kCard).gameObject();
  // Offsets run upwards, so -14 moves the stripe down from the card's top edge; a card 920 wide
  // gives it 920 - 80 = 840, which leaves 40 on either side.
  ui::AddPicture(card, name + "Stripe", ui::Pinned(ui::kTop, {0.0f, -14.0f}, {cardSize.x - 80.0f, 14.0f}),
                 "bar", palette::kAccent);
  ui::AddLabel(card, name + "NoteText", ui::Pinned(ui::kBottom, {0.0f, 45.0f}, {cardSize.x - 80.0f, 50.0f}),
               note, {.fontSize = 28, .color = kNote});
  return {&backdrop, &card};
}

Button& WideButton(GameObject& parent, const std::string& name, Vector2 at, Color color,
                   const std::string& label) {
  Button& button = ui::AddButton(parent, name, Centred(at, kWideButton), "button", color);
  ui::AddLabel(button, name + "Label", ui::Filling(), label, {.fontSize = 48, .color = palette::kCream});
  return button;
}

// The buttons, wired to the presenter once it exists.
struct DialogButtons {
  std::vector<Button*> stars;  // one star first
  Button* rateUsClose = nullptr;
  Button* buy = nullptr;
  Button* subscriptionClose = nullptr;
};

// Returns the backdrop rather than the card, and leaves the new buttons unwired in `buttons`,
// because the presenter they will call does not exist yet.
GameObject& BuildRateUs(GameObject& root, DialogButtons& buttons) {
  const DialogObjects dialog =
      Dialog(root, "RateUsDialog", "store rating request (local stand-in)", kRateUsCard);
  GameObject& card = *dialog.card;
  ui::AddLabel(card, "RateUsTitleText", Centred({0.0f, 260.0f}, {840.0f, 100.0f}), "ENJOYING REDLINE?",
               {.fontSize = 68, .color = palette::kCream});
  ui::AddLabel(card, "RateUsMessageText", Centred({0.0f, 160.0f}, {840.0f, 70.0f}), "Tap a star to rate us",
               {.fontSize = 42, .color = palette::kCream});
  // The stars are appended in ascending order of rating, and BuildPromptDialogs relies on that
  // when it turns an index back into a rating.
  for (int stars = PromptAnswer::kMinStars; stars <= PromptAnswer::kMaxStars; ++stars) {
    // Star 3 sits on the card's centre line: star 1 gets (1 - 3) * 165 = -330, star 4 gets 165.
    const float x = float(stars - 3) * kStarSpacing;
    buttons.stars.push_back(&ui::AddButton(card, "RateUsStar" + std::to_string(stars),
                                           Centred({x, 10.0f}, Vector2(kStarSize)), "star", palette::kGold));
  }
  buttons.rateUsClose = &WideButton(card, "RateUsCloseButton", {0.0f, -200.0f}, palette::kTrack, "NOT NOW");
  return *dialog.backdrop;
}

GameObject& BuildSubscription(GameObject& root, DialogButtons& buttons) {
  const DialogObjects dialog =
      Dialog(root, "SubscriptionDialog", "store subscription sheet (local stand-in)", kSubscriptionCard);
  GameObject& card = *dialog.card;
  ui::AddPicture(card, "SubscriptionBadge", Centred({0.0f, 320.0f}, {170.0f, 170.0f}), "star",
                 palette::kGold);
  ui::AddLabel(card, "SubscriptionTitleText", Centred({0.0f, 180.0f}, {840.0f, 100.0f}), "REDLINE VIP",
               {.fontSize = 72, .color = palette::kAccent});
  ui::AddLabel(card, "SubscriptionOfferText", Centred({0.0f, 30.0f}, {840.0f, 180.0f}),
               "No adverts between races\n$4.99 a week, cancel any time",
               {.fontSize = 42, .color = palette::kCream});
  // The two buttons are 160 apart and 130 high, which leaves 30 between them; the lower one ends
  // at -310 - 65 = -375, above the card's foot at -500.
  buttons.buy = &WideButton(card, "SubscriptionBuyButton", {0.0f, -150.0f}, kBuyGreen, "SUBSCRIBE");
  buttons.subscriptionClose =
      &WideButton(card, "SubscriptionCloseButton", {0.0f, -310.0f}, palette::kTrack, "NO THANKS");
  return *dialog.backdrop;
}

// The handler keeps a copy of the Ref and looks the presenter up at each click, so a click after
// the presenter is gone does nothing instead of calling through a dangling pointer.
template <class Action>
void OnClick(Button& button, const Ref<PromptDialogsPresenter>& self, Action action) {
  button.onClick += [self, action] {
    if (PromptDialogsPresenter* found = self.get()) action(*found);
  };
}

}  // namespace

PromptDialogsPresenter& BuildPromptDialogs(Scene& scene, toolkit::local::LocalPlatformPrompts& prompts,
                                           PromptDialogsOptions options) {
  GameObject& root = ui::AddCanvas(scene, "PromptCanvas", {.sortingOrder = options.sortingOrder});
  DialogButtons buttons;
  PromptDialogParts parts;
  parts.rateUs = BuildRateUs(root, buttons).ref();
  parts.subscription = BuildSubscription(root, buttons).ref();

  // The presenter comes after the dialogs, whose Refs it takes, and before the wiring, whose
  // handlers need its own Ref. The buttons are held apart from `parts`, so they can still be
  // reached after the move.
  auto& presenter = root.AddComponent<PromptDialogsPresenter>(prompts, std::move(parts));
  const Ref<PromptDialogsPresenter> self = presenter.ref();
  for (std::size_t i = 0; i < buttons.stars.size(); ++i) {
    // Captured by value, so each handler keeps its own rating: index 0 gives kMinStars, index 2
    // gives kMinStars + 2.
    const int stars = PromptAnswer::kMinStars + int(i);
    OnClick(*buttons.stars[i], self, [stars](PromptDialogsPresenter& found) { found.Rate(stars); });
  }
  // Both dialogs' closing buttons make the same call, which carries nothing to say which dialog it
  // came from.
  OnClick(*buttons.rateUsClose, self, [](PromptDialogsPresenter& found) { found.Close(); });
  OnClick(*buttons.buy, self, [](PromptDialogsPresenter& found) { found.Buy(); });
  OnClick(*buttons.subscriptionClose, self, [](PromptDialogsPresenter& found) { found.Close(); });
  // Runs once before the return, so the caller gets a presenter that has already refreshed.
  presenter.Refresh();
  return presenter;
}

}  // namespace redline::app
