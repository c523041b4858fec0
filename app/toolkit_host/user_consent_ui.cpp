#include "app/toolkit_host/user_consent_ui.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "toolkit/interfaces/run_game_callback.h"

namespace redline::toolkit {
namespace {

UserConsentUI::UrlOpener& Opener() {
  static UserConsentUI::UrlOpener opener;
  return opener;
}

}  // namespace

void UserConsentUI::SetUrlOpener(UrlOpener opener) {
  Opener() = std::move(opener);
}

void UserConsentUI::Awake() {
  _survivesSceneLoads = true;
}

void UserConsentUI::SetUp(std::string link, ToolkitCallback callback) {
  _link = std::move(link);
  _callback = std::move(callback);
  // The handlers hold a weak reference, so a click that arrives after the
  // window is gone does nothing.
  Ref<UserConsentUI> self = ref();
  if (Button* button = _continue.get())
    button->onClick += [self] {
      if (UserConsentUI* window = self.get()) window->OnContinuePressed();
    };
  if (Button* button = _privacyPolicy.get())
    button->onClick += [self] {
      if (UserConsentUI* window = self.get()) window->OnPrivacyPolicyPressed();
    };
}

void UserConsentUI::OnContinuePressed() {
  RunGameCallback(_callback, "consent continue");
  gameObject().scene().Destroy(gameObject());
}

void UserConsentUI::OnPrivacyPolicyPressed() {
  if (const UrlOpener& opener = Opener()) {
    opener(_link);
    return;
  }
  log::Info("[UserConsentUI] open URL {}", _link);
}

void UserConsentUI::OnDestroy() {
  // The buttons belong to this window, so every handler on them is ours.
  if (Button* button = _continue.get()) button->onClick.Clear();
  if (Button* button = _privacyPolicy.get()) button->onClick.Clear();
}

}  // namespace redline::toolkit
