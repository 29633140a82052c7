#pragma once
// IProgressCatalogue: what the progress record asks of the game settings: whether a car
// model may be unlocked at all and how, the coin reward rule, and the numbers of the
// offline and daily earnings and of the chest draw. The game settings register
// themselves when they wake and withdraw when they are destroyed; the record looks the
// catalogue up each time it needs it, so it never holds a manager that has gone.

#include "data/eCarModelUnlockType.h"
#include "data/eCarModels.h"

namespace Morvel
{
class IProgressCatalogue
{
 public:
  struct Economy
  {
    int OfflineEarningsMax = 0;          // coins, the most a time away pays
    int OfflineEarningsMaxTotHours = 0;  // hours away after which the most is paid
    int DailyEarnings = 0;               // coins of the daily reward
    int NumCarsForUnlockChance = 0;      // locked models the chest draws from
  };

  virtual ~IProgressCatalogue() = default;
  virtual bool IsCarModelAllowed(eCarModels _model) const = 0;
  virtual eCarModelUnlockType GetCarModelUnlockType(eCarModels _model) const = 0;
  // The coins a reward of _coins pays the player (VIP status multiplies it).
  virtual int GetRewardCoins(int _coins) const = 0;
  virtual Economy GetEconomy() const = 0;

  // The registered catalogue, or none.
  static IProgressCatalogue* Find() { return m_catalogue; }
  // Called by the game settings when they wake (themselves) and go (none).
  static void SetCatalogue(IProgressCatalogue* _catalogue) { m_catalogue = _catalogue; }

 private:
  static inline IProgressCatalogue* m_catalogue = nullptr;
};
}  // namespace Morvel
