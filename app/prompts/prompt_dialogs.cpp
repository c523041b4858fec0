/*
 * Mirrors the prompt service and keeps no record of its own of what is showing. Refresh reads the
 * current prompt and switches both dialogs to match, while the buttons send their answers through
 * one shared path.
 */
#include "app/prompts/prompt_dialogs.h"

#include <optional>
#include <utility>

namespace redline::app {
namespace {

using toolkit::local::PromptAnswer;
using toolkit::local::PromptKind;
using toolkit::local::ShowingPrompt;

void SetActive(const Ref<GameObject>& object, bool active) {
  // A reference that yields no object is skipped, and an unchanged state is not set again, since
  // Refresh runs every frame.
  if (GameObject* found = object.get(); found && found->activeSelf() != active) found->SetActive(active);
}

}  // namespace

PromptDialogsPresenter::PromptDialogsPresenter(toolkit::local::LocalPlatformPrompts& prompts,
                                               PromptDialogParts parts)
    : prompts_(&prompts), parts_(std::move(parts)) {}

void PromptDialogsPresenter::Refresh() {
  const std::optional<ShowingPrompt> showing = prompts_->Showing();
  SetActive(parts_.rateUs, showing && showing->kind == PromptKind::RateUs);
  SetActive(parts_.subscription, showing && showing->kind == PromptKind::Subscription);
}

void PromptDialogsPresenter::Rate(int stars) {
  Answer(PromptAnswer::Rate(stars));
}

void PromptDialogsPresenter::Buy() {
  Answer(PromptAnswer::Buy());
}

void PromptDialogsPresenter::Close() {
  Answer(PromptAnswer::Close());
}

void PromptDialogsPresenter::Answer(const PromptAnswer& answer) {
  // Must come before Refresh, which would otherwise read the prompt just answered.
  prompts_->Answer(answer);
  // The next waiting prompt, or none: in step before this frame's hit tests go on.
  Refresh();
}

}  // namespace redline::app
