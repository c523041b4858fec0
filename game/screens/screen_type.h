#pragma once
// The game's screens; the value indexes UIManager::uiScreens.
namespace redline {

enum class ScreenType : int { Main = 0, Race = 1, Win = 2, Lose = 3, Shop = 4, Tuning = 5 };

inline constexpr int kScreenTypeCount = 6;

}  // namespace redline
