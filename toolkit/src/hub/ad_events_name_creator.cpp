/*
 * Turns the hub enumerations into the strings used as hub event names. Each ToString overload maps
 * the values it lists to fixed text and writes other values as numbers. GetName returns that text
 * for a game-loop step, or joins ad type and action with no separator.
 */
#include "hub/ad_events_name_creator.h"

namespace redline::toolkit {

std::string ToString(GameLoopEnum value) {
  switch (value) {
    case GameLoopEnum::Start:
      return "Start";
    case GameLoopEnum::Win:
      return "Win";
    case GameLoopEnum::Fail:
      return "Fail";
    case GameLoopEnum::Init:
      return "Init";
    case GameLoopEnum::SubscriptionClosed:
      return "SubscriptionClosed";
    case GameLoopEnum::SubscriptionShow:
      return "SubscriptionShow";
  }
  // The switch has no default, so a value matching no case, such as one cast from an integer, ends
  // up here.
  return std::to_string(static_cast<std::int32_t>(value));
}

std::string ToString(AdTypes value) {
  switch (value) {
    case AdTypes::Banner:
      return "Banner";
    case AdTypes::Interstitial:
      return "Interstitial";
    case AdTypes::Rewarded:
      return "Rewarded";
  }
  return std::to_string(static_cast<std::int32_t>(value));
}

std::string ToString(AdActionsEnum value) {
  switch (value) {
    case AdActionsEnum::Undefined:
      return "Undefined";
    case AdActionsEnum::Clicked:
      return "Clicked";
    case AdActionsEnum::Shown:
      return "Shown";
    case AdActionsEnum::Failed:
      return "Failed";
    // The spelling is part of the event name: with Rewarded it gives "RewardedRewardRecieved", and
    // a subscriber using another spelling would not be found under that name.
    case AdActionsEnum::RewardRecieved:
      return "RewardRecieved";
    case AdActionsEnum::Request:
      return "Request";
    case AdActionsEnum::Loaded:
      return "Loaded";
    case AdActionsEnum::Hiden:
      return "Hiden";
  }
  return std::to_string(static_cast<std::int32_t>(value));
}

std::string AdEventsNameCreator::GetName(GameLoopEnum gameLoopAction) {
  return ToString(gameLoopAction);
}

std::string AdEventsNameCreator::GetName(AdTypes adType, AdActionsEnum action) {
  return ToString(adType) + ToString(action);
}

}  // namespace redline::toolkit
