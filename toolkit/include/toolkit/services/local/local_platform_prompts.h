#pragma once
// The local stand-in of the platform's prompts. It keeps the prompt on
// screen (which one, since when) until it is answered: a rating of 1 to 5
// stars or a close for the rating request, a purchase or a close for the
// subscription sheet. A prompt asked for while another is on screen waits
// behind it and shows once that one is answered, in the order asked.
//
// Headless runs have nobody to answer, so by default every prompt is
// answered with a preset answer (a close) the moment it shows; the window
// turns that off and the app's dialogs answer through Answer(). A preset
// that does not fit the prompt (a purchase for the rating request, a rating
// for the subscription sheet) closes it.
//
// Every step goes to the event log, under the service name "prompts":
//   prompts rate_us shown
//   prompts rate_us queued
//   prompts rate_us rated stars=4 by=player
//   prompts rate_us closed by=preset
//   prompts subscription shown
//   prompts subscription bought by=player
//   prompts subscription closed by=preset
//
// A subscription's outcome callback runs inside the call that answers it
// (Answer(), or OfferSubscription() itself when answered at once), after
// the outcome is logged and the prompt is off screen. Callbacks of prompts
// still open when this object goes away never run.
#include <deque>
#include <optional>
#include <string>

#include "toolkit/services/platform_prompts_service.h"
#include "toolkit/services/toolkit_clock.h"

namespace redline::toolkit::local {

class EventLog;

enum class PromptKind { RateUs, Subscription };
const char* NameOf(PromptKind kind);  // "rate_us", "subscription"

// What the player (or the preset) answers.
struct PromptAnswer {
  enum class Kind { Close, Buy, Rate };
  static constexpr int kMinStars = 1;
  static constexpr int kMaxStars = 5;

  static PromptAnswer Close() { return {Kind::Close, 0}; }
  static PromptAnswer Buy() { return {Kind::Buy, 0}; }
  // Throws std::invalid_argument naming the count when it is not 1..5.
  static PromptAnswer Rate(int stars);

  // Whether it answers a prompt of `kind`: a close answers both.
  bool Fits(PromptKind kind) const;
  // "close", "buy", "rate 4".
  std::string Text() const;

  Kind kind = Kind::Close;
  int stars = 0;  // 1..5 for Rate, else 0
  friend bool operator==(const PromptAnswer&, const PromptAnswer&) = default;
};

struct ShowingPrompt {
  PromptKind kind = PromptKind::RateUs;
  ToolkitClock::TimePoint since{};
};

struct LocalPlatformPromptsConfig {
  // Headless: a prompt is answered with presetAnswer as it shows. A window
  // turns this off, and the prompt stays until Answer().
  bool answersAtOnce = true;
  PromptAnswer presetAnswer = PromptAnswer::Close();
};

class LocalPlatformPrompts final : public IPlatformPromptsService {
 public:
  LocalPlatformPrompts(LocalPlatformPromptsConfig config, EventLog& events);
  ~LocalPlatformPrompts() override;
  LocalPlatformPrompts(const LocalPlatformPrompts&) = delete;
  LocalPlatformPrompts& operator=(const LocalPlatformPrompts&) = delete;

  // IPlatformPromptsService
  void RequestRating() override;
  void OfferSubscription(SubscriptionDone done) override;

  // The prompt on screen, for the dialogs; nullopt when none.
  std::optional<ShowingPrompt> Showing() const;
  // How many prompts wait behind the one on screen.
  std::size_t Waiting() const { return waiting_.size(); }

  // The player's answer to the prompt on screen. false, changing nothing,
  // when none is on screen or the answer does not fit it.
  bool Answer(const PromptAnswer& answer);

  // Both apply to prompts that show from now on; one already on screen
  // still waits for Answer().
  void SetAnswersAtOnce(bool value) { config_.answersAtOnce = value; }
  void SetPresetAnswer(const PromptAnswer& answer) { config_.presetAnswer = answer; }
  const LocalPlatformPromptsConfig& config() const { return config_; }

 private:
  struct Prompt {
    PromptKind kind = PromptKind::RateUs;
    SubscriptionDone done;  // subscription only
  };
  struct OnScreen {
    Prompt prompt;
    ToolkitClock::TimePoint since{};
  };
  enum class AnsweredBy { Player, Preset };

  void Ask(Prompt prompt);
  void Show(Prompt prompt);
  void ShowNextWaiting();
  void Finish(const PromptAnswer& answer, AnsweredBy by);

  LocalPlatformPromptsConfig config_;
  EventLog& events_;
  std::optional<OnScreen> onScreen_;
  std::deque<Prompt> waiting_;
};

}  // namespace redline::toolkit::local
