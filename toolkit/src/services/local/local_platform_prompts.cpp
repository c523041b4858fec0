/*
 * Runs prompts one at a time and logs what happens to them. A request goes through Ask, which
 * shows it or queues it; Show puts it on screen and, if so configured, answers it from the preset
 * at once. Finish takes the prompt off the screen, logs the outcome, runs the callback and then
 * lets the next waiting prompt in.
 */
#include "toolkit/services/local/local_platform_prompts.h"

#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "toolkit/services/local/event_log.h"

namespace redline::toolkit::local {
namespace {

const char* NameOf(PromptAnswer::Kind kind) {
  switch (kind) {
    case PromptAnswer::Kind::Close:
      return "close";
    case PromptAnswer::Kind::Buy:
      return "buy";
    case PromptAnswer::Kind::Rate:
      return "rate";
  }
  return "close";
}

// What the answer did to the prompt, as the log says it.
const char* OutcomeWord(PromptAnswer::Kind kind) {
  switch (kind) {
    case PromptAnswer::Kind::Close:
      return "closed";
    case PromptAnswer::Kind::Buy:
      return "bought";
    case PromptAnswer::Kind::Rate:
      return "rated";
  }
  return "closed";
}

}  // namespace

const char* NameOf(PromptKind kind) {
  return kind == PromptKind::RateUs ? "rate_us" : "subscription";
}

// Throws for a count outside kMinStars to kMaxStars, both of which are accepted themselves.
PromptAnswer PromptAnswer::Rate(int stars) {
  if (stars < kMinStars || stars > kMaxStars)
    throw std::invalid_argument(
        fmt::format("a star rating is {} to {} stars, not {}", kMinStars, kMaxStars, stars));
  return {Kind::Rate, stars};
}

// Closing fits both kinds of prompt, while buying and rating fit one kind each.
bool PromptAnswer::Fits(PromptKind prompt) const {
  switch (kind) {
    case Kind::Close:
      return true;
    case Kind::Buy:
      return prompt == PromptKind::Subscription;
    case Kind::Rate:
      return prompt == PromptKind::RateUs;
  }
  return false;
}

std::string PromptAnswer::Text() const {
  if (kind == Kind::Rate) return fmt::format("rate {}", stars);
  return NameOf(kind);
}

LocalPlatformPrompts::LocalPlatformPrompts(LocalPlatformPromptsConfig config, EventLog& events)
    : config_(std::move(config)), events_(events) {}

LocalPlatformPrompts::~LocalPlatformPrompts() = default;

void LocalPlatformPrompts::RequestRating() {
  Ask({PromptKind::RateUs, {}});
}

void LocalPlatformPrompts::OfferSubscription(SubscriptionDone done) {
  Ask({PromptKind::Subscription, std::move(done)});
}

std::optional<ShowingPrompt> LocalPlatformPrompts::Showing() const {
  if (!onScreen_) return std::nullopt;
  return ShowingPrompt{onScreen_->prompt.kind, onScreen_->since};
}

bool LocalPlatformPrompts::Answer(const PromptAnswer& answer) {
  // False means nothing changed: a Buy sent to a rating prompt leaves it on screen, unlogged.
  if (!onScreen_ || !answer.Fits(onScreen_->prompt.kind)) return false;
  Finish(answer, AnsweredBy::Player);
  return true;
}

void LocalPlatformPrompts::Ask(Prompt prompt) {
  // Behind the waiting ones too: an answered offer's callback asking for
  // another comes after those that were asked for before it.
  if (onScreen_ || !waiting_.empty()) {
    events_.Append({"prompts", NameOf(prompt.kind), {"queued"}, {}});
    waiting_.push_back(std::move(prompt));
    return;
  }
  Show(std::move(prompt));
}

void LocalPlatformPrompts::Show(Prompt prompt) {
  // Copied out first, because the prompt is moved into onScreen_ before its kind is logged.
  const PromptKind kind = prompt.kind;
  onScreen_ = OnScreen{std::move(prompt), ToolkitClock::Now()};
  events_.Append({"prompts", NameOf(kind), {"shown"}, {}});
  if (!config_.answersAtOnce) return;
  const PromptAnswer& preset = config_.presetAnswer;
  // One preset serves both kinds of prompt, so where it does not fit it becomes a Close: a preset
  // Buy closes a rating prompt.
  Finish(preset.Fits(kind) ? preset : PromptAnswer::Close(), AnsweredBy::Preset);
}

void LocalPlatformPrompts::ShowNextWaiting() {
  // The callback in Finish may already have put a new prompt on screen, which must not be
  // overwritten.
  if (onScreen_ || waiting_.empty()) return;
  Prompt next = std::move(waiting_.front());
  waiting_.pop_front();
  Show(std::move(next));
}

void LocalPlatformPrompts::Finish(const PromptAnswer& answer, AnsweredBy by) {
  // Needs a prompt on screen. It is moved out and the screen cleared before the callback runs, so
  // a callback that asks for another prompt does not meet the one that just ended.
  Prompt ended = std::move(onScreen_->prompt);
  onScreen_.reset();
  EventRecord record{"prompts", NameOf(ended.kind), {OutcomeWord(answer.kind)}, {}};
  if (answer.kind == PromptAnswer::Kind::Rate) record.Field("stars", std::int64_t{answer.stars});
  record.Field("by", by == AnsweredBy::Player ? "player" : "preset");
  events_.Append(record);

  // RequestRating passes no callback, so this runs for subscription offers given one. The record
  // is already appended, so events caused by the callback follow it in the log.
  if (ended.done)
    ended.done(answer.kind == PromptAnswer::Kind::Buy ? SubscriptionOutcome::Bought
                                                      : SubscriptionOutcome::Closed);
  ShowNextWaiting();
}

}  // namespace redline::toolkit::local
