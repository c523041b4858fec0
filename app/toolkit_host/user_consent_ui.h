#pragma once
// The consent window: a continue button that runs the given callback and
// closes the window, and a privacy-policy button that opens the link. Its
// template and link live in UserConcentSettings; no start-up path shows it.
//
// The window is meant to survive scene loads. The engine has no such notion
// yet (a scene load replaces every object), so the wish is only recorded in
// survivesSceneLoads() for the scene switch to honour once it can.
#include <functional>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "toolkit/interfaces/toolkit_callback.h"

namespace redline::toolkit {

class UserConsentUI : public BehaviourOf<UserConsentUI> {
 public:
  using UrlOpener = std::function<void(const std::string& url)>;

  Ref<Button> _continue;
  Ref<Button> _privacyPolicy;

  void Awake() override;
  void OnDestroy() override;

  void SetUp(std::string link, ToolkitCallback callback);
  void OnContinuePressed();
  void OnPrivacyPolicyPressed();

  bool survivesSceneLoads() const { return _survivesSceneLoads; }
  const std::string& link() const { return _link; }

  // How links are opened; the default only writes the link to the engine log.
  // An empty opener restores the default.
  static void SetUrlOpener(UrlOpener opener);

 private:
  std::string _link;
  ToolkitCallback _callback;
  bool _survivesSceneLoads = false;
};

}  // namespace redline::toolkit
