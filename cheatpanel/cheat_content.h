#pragma once
// What a panel lists and calls: the "Default" section every content starts
// with (unlock all, clear progress, the overlay's two opacities), the
// "Project" header, then whatever a project's own content appends.
// "Clear progress" asks for a confirmation in the panel before it runs.
#include <vector>

#include "cheatpanel/widget_data.h"
#include "engine/core/event.h"

namespace redline::cheats {

// What "Clear progress" asks before it deletes anything.
inline constexpr const char* kClearProgressQuestion = "Delete every saved value and quit?";

class CheatContent {
 public:
  virtual ~CheatContent() = default;
  CheatContent(const CheatContent&) = delete;
  CheatContent& operator=(const CheatContent&) = delete;

  // Opacity (0..1) asked for the open button and the panel; the panel listens.
  Event<float> OnShouldSetOpenButtonAlpha;
  Event<float> OnShouldSetCheatPanelAlpha;

  // The entries in order. One added after the panel was built shows only
  // when the panel is built again.
  const std::vector<WidgetDataPtr>& data() const { return data_; }
  void AddWidget(WidgetDataPtr widgetData) { data_.push_back(std::move(widgetData)); }

  void AlphaCheatButton(float alpha) { OnShouldSetOpenButtonAlpha.Raise(alpha); }
  void AlphaCheatMenu(float alpha) { OnShouldSetCheatPanelAlpha.Raise(alpha); }
  // Deletes every key of the PreferenceStore, then asks the application to quit.
  virtual void OnClearPrefs();
  virtual void OnUnlockAll() = 0;

 protected:
  // Adds the "Default" entries and the "Project" header.
  CheatContent();

 private:
  std::vector<WidgetDataPtr> data_;
};

}  // namespace redline::cheats
