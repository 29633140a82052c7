#pragma once
// GlobalEvents: the application-wide signals through which subsystems that do not call
// each other talk (flow and race state changes, the player's car, coins and keys,
// adverts, the save file). They exist for the whole run; listeners of scene objects
// register when enabled and unregister when disabled.
//
// Payloads that are objects travel as pointers; the classes are defined by the
// subsystems that raise them.

#include <cstdint>
#include <vector>

#include "core/GameEnums.h"
#include "core/Signal.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Transform;
class RectTransform;
}  // namespace Platform

namespace Morvel
{
class PlayerSave;
class AudioListenerObject;
class Player;

class GlobalEvents
{
 public:
  // Created by the sender for each raise.
  struct OnSignalCoinCollected_Payload
  {
    int32_t Num = 0;
    Platform::Vector3 ScreenPos{0.0F};  // where the coins fly from when MovingObject is none
    Platform::Ref<Platform::Transform> MovingObject;
  };

  struct OnSignalCoinSpent_Payload
  {
    int32_t Num = 0;
    Platform::Ref<Platform::RectTransform> TargetTransform;  // where the coins fly to
  };

  static inline Signal<PlayerSave*> OnPlayerLoaded;
  static inline Signal<PlayerSave*> OnPlayerSaved;
  static inline Signal<bool> OnLoading;
  static inline Signal<AudioListenerObject*> OnAudioListenerObjectStart;
  static inline Signal<AudioListenerObject*> OnAudioListenerObjectStop;
  static inline Signal<eFlowState> OnSignalFlowStateChange;
  static inline Signal<Player*> OnSignalGamePlayerSpawned;
  static inline Signal<std::vector<Player*>> OnLeaderboardRefreshed;
  static inline Signal<float> OnSignalGameRestart;
  static inline Signal<bool> OnSignalGameChangeCar;
  static inline Signal<Player*> OnSignalGamePlayerReachedGoal;
  static inline Signal<Player*> OnSignalGamePlayerResetToStart;
  static inline Signal<float> OnSignalShake;
  static inline Signal<bool> OnSignalGamePlayerInactive;
  static inline Signal<eGameState> OnSignalGameStateChange;
  static inline Signal<bool> OnSignalGameTimeStarted;
  static inline Signal<bool> OnSignalGameRunning;
  static inline Signal<eCarModels> OnSignalSelectedCarModelChanged;
  static inline Signal<int32_t> OnSignalKeyAdded;
  static inline Signal<eCarModels> OnSignalChestCarRevealed;
  static inline Signal<bool> OnSignalRewardedAdReady;
  static inline Signal<int32_t> OnSignalInterstitialAdStarted;
  static inline Signal<int32_t> OnSignalRewardedAdStarted;
  static inline Signal<int32_t> OnSignalInterstitialAdComplete;
  static inline Signal<bool> OnSignalRewardedAdComplete;
  static inline Signal<OnSignalCoinCollected_Payload> OnSignalCoinCollected;
  static inline Signal<OnSignalCoinSpent_Payload> OnSignalCoinSpent;
  static inline Signal<int32_t> OnSignalCoinChanged;

  static constexpr int SIGNAL_COUNT = 28;

  // Tests only: every signal back to no listeners, so test cases stay independent.
  static void ResetForTests();
};
}  // namespace Morvel
