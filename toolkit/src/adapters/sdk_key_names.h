#pragma once
// Names of the SDK keys in the encrypted key list.

namespace redline::toolkit::SdkKeyNames {

inline constexpr const char* kMaxSdkKey = "MAX_SdkKey";
inline constexpr const char* kMaxInterKey = "MAX_InterKey";
inline constexpr const char* kMaxRewardedKey = "MAX_RewardedKey";
inline constexpr const char* kMaxBannerKey = "MAX_BannerKey";
inline constexpr const char* kAppsFlyerSdkKey = "AF_SdkKey";
inline constexpr const char* kGameAnalyticsGameKey = "GA_GameKey";
inline constexpr const char* kGameAnalyticsSecretKey = "GA_SecretKey";

}  // namespace redline::toolkit::SdkKeyNames
