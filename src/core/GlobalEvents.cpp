/*
 * Puts the shared signals back to their starting state one by one, so listeners left by one test
 * case do not hear signals raised in the next.
 */
#include "core/GlobalEvents.h"

namespace Morvel
{
// The list is kept by hand and covers all 28 signals the class declares. A signal added to the
// class needs its own line here, or its listeners carry over between tests; SIGNAL_COUNT is not
// consulted here.
void GlobalEvents::ResetForTests()
{
  OnPlayerLoaded.ResetForTests();
  OnPlayerSaved.ResetForTests();
  OnLoading.ResetForTests();
  OnAudioListenerObjectStart.ResetForTests();
  OnAudioListenerObjectStop.ResetForTests();
  OnSignalFlowStateChange.ResetForTests();
  OnSignalGamePlayerSpawned.ResetForTests();
  OnLeaderboardRefreshed.ResetForTests();
  OnSignalGameRestart.ResetForTests();
  OnSignalGameChangeCar.ResetForTests();
  OnSignalGamePlayerReachedGoal.ResetForTests();
  OnSignalGamePlayerResetToStart.ResetForTests();
  OnSignalShake.ResetForTests();
  OnSignalGamePlayerInactive.ResetForTests();
  OnSignalGameStateChange.ResetForTests();
  OnSignalGameTimeStarted.ResetForTests();
  OnSignalGameRunning.ResetForTests();
  OnSignalSelectedCarModelChanged.ResetForTests();
  OnSignalKeyAdded.ResetForTests();
  OnSignalChestCarRevealed.ResetForTests();
  OnSignalRewardedAdReady.ResetForTests();
  OnSignalInterstitialAdStarted.ResetForTests();
  OnSignalRewardedAdStarted.ResetForTests();
  OnSignalInterstitialAdComplete.ResetForTests();
  OnSignalRewardedAdComplete.ResetForTests();
  OnSignalCoinCollected.ResetForTests();
  OnSignalCoinSpent.ResetForTests();
  OnSignalCoinChanged.ResetForTests();
}
}  // namespace Morvel
