// A text front end on the toolkit and its local stand-in services: starts
// the toolkit, requests an interstitial and a rewarded advert, logs a level
// start, reads a remote value, and prints what the services recorded.
//
//   text_demo DATA_FOLDER
//
// DATA_FOLDER holds Resources/CorvoGames/SdkKeySettings.json (the settings
// asset) and, optionally, remote_config.json. Time is a hand-driven clock
// moved 1/60 s a frame, so every run prints the same lines.
#include <chrono>
#include <iostream>
#include <string>

#include "text_host.h"
#include "toolkit/adapters/analytycs_manager.h"
#include "toolkit/ads/ad_manager.h"
#include "toolkit/facade/corvo_tool_kit.h"
#include "toolkit/services/local/local_services.h"
#include "toolkit/services/services.h"
#include "toolkit/services/toolkit_clock.h"

namespace toolkit = redline::toolkit;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: text_demo DATA_FOLDER\n";
    return 2;
  }
  TextHost host(argv[1]);
  toolkit::ToolkitHost::Install(&host);
  toolkit::ManualToolkitClock clock;

  toolkit::local::LocalServices services({argv[1], {}, toolkit::DependencyStatus::Available});
  services.Install();
  toolkit::CorvoToolKit::Instance().Initilize();

  auto run = [&](double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      services.Update();
      host.Drain();
      clock.Advance(std::chrono::microseconds(16667));
    }
  };
  run(2.0);  // the ad network starts and loads its adverts

  toolkit::AdManager& ads = *toolkit::CorvoToolKit::Instance().adManager();
  ads.ShowInterstitialAd("demo_pause");
  run(6.0);
  bool rewarded = false;
  ads.ShowRewardedAd(
      "demo_bonus", [&] { rewarded = true; }, [] { std::cout << "rewarded advert closed\n"; });
  run(6.0);
  std::cout << "reward granted: " << (rewarded ? "yes" : "no") << '\n';

  toolkit::CorvoToolKit::Instance().analyticsManager()->SendLevelStart(1, 0, 1, "Regular");
  run(0.1);

  const std::optional<std::string> cooldown =
      toolkit::Services::GameAnalytics().RemoteConfigValue("inters_cd");
  std::cout << "remote inters_cd: " << cooldown.value_or("<unset>") << '\n';

  for (const std::string& line : services.Events().Lines()) std::cout << "event: " << line << '\n';
  toolkit::ToolkitHost::Install(nullptr);
  return 0;
}
