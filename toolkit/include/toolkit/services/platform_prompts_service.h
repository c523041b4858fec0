#pragma once
// The platform's own prompts, told by role: the store's rating request and
// the store's subscription sheet. Optional: the toolkit asks for it with
// Services::InstalledPlatformPrompts() and, where none is installed, keeps
// its placeholders' behaviour (nothing to rate, an offer that closes at
// once). The build ships a local stand-in (toolkit/services/local/).
//
// Main thread only.
#include <functional>

namespace redline::toolkit {

enum class SubscriptionOutcome { Bought, Closed };

const char* NameOf(SubscriptionOutcome outcome);  // "bought", "closed"

class IPlatformPromptsService {
 public:
  using SubscriptionDone = std::function<void(SubscriptionOutcome)>;

  virtual ~IPlatformPromptsService() = default;

  // Asks the player to rate the game. Like the stores' own rating requests,
  // it tells the caller nothing about the answer.
  virtual void RequestRating() = 0;
  // Offers the subscription. `done` (may be empty) runs once, when the
  // player bought or closed the offer; it may run before this returns.
  virtual void OfferSubscription(SubscriptionDone done) = 0;
};

}  // namespace redline::toolkit
