/*
 * Listens to the coin signals while enabled, rewrites the total from the saved progress and starts
 * the coin flights. A collected or spent signal becomes a list of delays from FlightDelays, and
 * each delayed call looks up its two end points again before it runs ExecuteCollectionAnimation.
 * That method borrows a coin from the pool, hangs it under the target and tweens its offset down
 * to zero. Delayed calls and tweens hold Ref handles and check them, because the counter, the
 * target or the coin may be gone by the time they run. Flights are only for show: the number is
 * updated without waiting for them.
 */
#include "progression/UI_Coins.h"

#include <algorithm>

#include "core/DebugUtils.h"
#include "core/GlobalPool.h"
#include "core/PoolableComponent.h"
#include "core/ThreadsHelpers.h"
#include "data/DSGameProgress.h"
#include "data/PlayerSave.h"
#include "platform/anim/Ease.h"
#include "platform/anim/TweenManager.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "race/SingletonGameSettings.h"

namespace Morvel
{
namespace
{
const SingletonGameSettings* Settings() { return Singleton<SingletonGameSettings>::TryGet(); }

// The search starts at _from itself and goes up through the parents, so the nearest canvas wins;
// null when there is none.
Platform::Canvas* EnclosingCanvas(const Platform::Transform& _from)
{
  for (const Platform::Transform* at = &_from; at != nullptr; at = at->parent())
  {
    if (auto* canvas = at->gameObject().GetComponent<Platform::Canvas>())
    {
      return canvas;
    }
  }
  return nullptr;
}
}  // namespace

// Each gap is the one before divided by the reduce fraction, but no shorter than the minimum. With
// the fallback values the flights start at 0.2, then 0.2 + 0.167 = 0.367, then 0.367 + 0.139 =
// 0.506 seconds. A count of zero or less gives an empty list.
std::vector<float> UI_Coins::FlightDelays(int _count)
{
  const SingletonGameSettings* settings = Settings();
  const float initial = settings != nullptr ? settings->CoinSpawnDelayInitial : 0.2F;
  const float reduce = settings != nullptr ? settings->SpawnDelayReduceFraction : 1.2F;
  const float minimum = settings != nullptr ? settings->MinCoinSpawnDelay : 0.005F;
  std::vector<float> delays;
  float delay = initial;
  float at = initial;
  for (int i = 0; i < _count; ++i)
  {
    delays.push_back(at);
    // The inner max keeps a zero or negative fraction from the settings out of the division.
    delay = std::max(delay / std::max(reduce, 1e-3F), minimum);
    at += delay;
  }
  return delays;
}

UI_Coins* UI_Coins::AddTo(Platform::RectTransform* _counter, Platform::GameObject* _vip)
{
  if (!DebugUtils::VerifyNotNull(_counter, "UI_Coins"))
  {
    return nullptr;
  }
  Platform::RectTransform* icon = nullptr;
  Platform::Text* value = nullptr;
  // Goes through the counter's children only; should two share a name, the later one is used.
  for (Platform::Transform* child : _counter->transform().children())
  {
    if (child->gameObject().GetName() == "Icon")
    {
      icon = child->gameObject().GetComponent<Platform::RectTransform>();
    }
    else if (child->gameObject().GetName() == "Value")
    {
      value = child->gameObject().GetComponent<Platform::Text>();
    }
  }
  // Its references are set while its object is off, so that it wakes with them.
  Platform::GameObject& object = _counter->gameObject();
  const bool active = object.activeSelf();
  object.SetActive(false);
  auto* coins = object.AddComponent<UI_Coins>();
  coins->m_coinIconTranform = icon;
  coins->m_coinsText = value;
  coins->m_SectionVIP = _vip;
  object.SetActive(active);
  return coins;
}

void UI_Coins::Awake()
{
  DebugUtils::VerifyNotNull(m_coinIconTranform.Get(), this);
  DebugUtils::VerifyNotNull(m_coinsText.Get(), this);
  DebugUtils::VerifyNotNull(m_SectionVIP.Get(), this);
  m_parentCanvas = EnclosingCanvas(transform());
  DebugUtils::VerifyNotNull(m_parentCanvas.Get(), this);
}

void UI_Coins::Start()
{
  m_started = true;
  UpdateCoinsAmount();
}

void UI_Coins::OnEnable()
{
  if (!m_parentCanvas)
  {
    m_parentCanvas = EnclosingCanvas(transform());  // a copy placed under its canvas after waking
  }
  GlobalEvents::OnSignalCoinChanged.Register(SignalDelegate<int32_t>::Bind<&UI_Coins::OnCoinChanged>(this));
  GlobalEvents::OnSignalCoinCollected.Register(
      SignalDelegate<GlobalEvents::OnSignalCoinCollected_Payload>::Bind<&UI_Coins::OnCoinCollected>(this));
  GlobalEvents::OnSignalCoinSpent.Register(
      SignalDelegate<GlobalEvents::OnSignalCoinSpent_Payload>::Bind<&UI_Coins::OnCoinSpent>(this));
  // No signal is heard while the counter is off, so the total is read again here; the first time,
  // Start does it.
  if (m_started)
  {
    UpdateCoinsAmount();
  }
}

void UI_Coins::OnDisable()
{
  // These three mirror the registrations in OnEnable, with the same method and object in each
  // delegate. A signal added there needs its partner here, or the handler stays registered on a
  // disabled counter.
  GlobalEvents::OnSignalCoinChanged.Unregister(SignalDelegate<int32_t>::Bind<&UI_Coins::OnCoinChanged>(this));
  GlobalEvents::OnSignalCoinCollected.Unregister(
      SignalDelegate<GlobalEvents::OnSignalCoinCollected_Payload>::Bind<&UI_Coins::OnCoinCollected>(this));
  GlobalEvents::OnSignalCoinSpent.Unregister(
      SignalDelegate<GlobalEvents::OnSignalCoinSpent_Payload>::Bind<&UI_Coins::OnCoinSpent>(this));
}

void UI_Coins::OnCoinChanged(const int32_t& /*_coins*/) { UpdateCoinsAmount(); }

void UI_Coins::UpdateCoinsAmount()
{
  PlayerSave* save = Singleton<PlayerSave>::TryGet();
  const DSGameProgress* progress =
      save != nullptr && save->Has<DSGameProgress>() ? save->Get<DSGameProgress>() : nullptr;
  if (Platform::Text* text = m_coinsText.Get())
  {
    // Without saved progress the counter shows 0.
    text->SetText(std::to_string(progress != nullptr ? progress->Coins() : 0));
  }
  if (Platform::GameObject* vip = m_SectionVIP.Get())
  {
    vip->SetActive(true);  // the player holds VIP status
  }
}

void UI_Coins::OnCoinCollected(const GlobalEvents::OnSignalCoinCollected_Payload& _payload)
{
  // A reward of 25 coins sends 10 icons and a reward of 3 sends 3; the text still shows the full
  // total.
  const int flights = std::min(_payload.Num, MAX_COINS_FLYING);
  const std::vector<float> delays = FlightDelays(flights);
  Platform::Ref<UI_Coins> self(this);
  for (const float delay : delays)
  {
    // The payload is copied into the call, since the handler's reference need not live as long as
    // the delay.
    ThreadsHelpers::Execute(
        this,
        [self, payload = _payload]
        {
          UI_Coins* coins = self.Get();
          Platform::RectTransform* icon = coins != nullptr ? coins->m_coinIconTranform.Get() : nullptr;
          if (icon == nullptr)
          {
            return;
          }
          // Where the source is when this coin starts: a thing that has gone leaves its point.
          Platform::Vector3 from = payload.ScreenPos;
          const Platform::Camera* camera = Platform::Camera::main();
          if (const Platform::Transform* moving = payload.MovingObject.Get(); moving != nullptr && camera != nullptr)
          {
            from = camera->WorldToScreenPoint(moving->position());
          }
          coins->ExecuteCollectionAnimation(from, *icon);
        },
        delay, ThreadsHelpers::eActionIfInactive::EXECUTE);
  }
}

void UI_Coins::OnCoinSpent(const GlobalEvents::OnSignalCoinSpent_Payload& _payload)
{
  // Spending has no cap of its own here. The inventory popup already limits its count to between 1
  // and 10 before it raises the signal.
  const std::vector<float> delays = FlightDelays(std::max(_payload.Num, 0));
  Platform::Ref<UI_Coins> self(this);
  for (const float delay : delays)
  {
    ThreadsHelpers::Execute(
        this,
        [self, target = _payload.TargetTransform]
        {
          UI_Coins* coins = self.Get();
          Platform::RectTransform* icon = coins != nullptr ? coins->m_coinIconTranform.Get() : nullptr;
          Platform::RectTransform* to = target.Get();
          if (icon != nullptr && to != nullptr)
          {
            // Read when this coin starts rather than when the signal came, so a counter that has
            // moved in between is followed. The depth of 0 keeps the coin at full size for the
            // whole flight.
            const Platform::Vector3 centre = icon->WorldPosition();
            coins->ExecuteCollectionAnimation({centre.x, centre.y, 0.0F}, *to);
          }
        },
        delay, ThreadsHelpers::eActionIfInactive::EXECUTE);
  }
}

void UI_Coins::ExecuteCollectionAnimation(const Platform::Vector3& _from, Platform::RectTransform& _target)
{
  GlobalPool* pool = Singleton<GlobalPool>::TryGet();
  Platform::Canvas* canvas = m_parentCanvas.Get();
  auto* coin = pool != nullptr && canvas != nullptr
                   ? pool->TryGetInstance<PoolableComponent>(ePoolCategory::Coin, Platform::Vector3{0.0F},
                                                             Platform::Quaternion{1.0F, 0.0F, 0.0F, 0.0F},
                                                             &canvas->transform(), 0)
                   : nullptr;
  auto* rect = coin != nullptr ? coin->GetComponent<Platform::RectTransform>() : nullptr;
  if (rect == nullptr)
  {
    return;  // no coin free: this flight is skipped
  }
  // Counts only the flights that really got a coin.
  ++m_flightsStarted;
  // Screen canvases are laid out in window pixels: the coin is placed under the target
  // at the start point, and then moves to the target's centre.
  rect->SetParent(&_target, false);
  rect->SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
  Platform::Vector2 local{0.0F};
  Platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(_target, {_from.x, _from.y}, nullptr, local);
  // Anchored at the target's centre: the offset from that centre.
  const Platform::Vector2 start = local - _target.rect().center();
  rect->SetAnchoredPosition(start);
  // Coins from far away start smaller; a point with depth 0 has scale 1.
  const float startScale = _from.z > 0.0F ? std::clamp(1.0F / _from.z, 0.2F, 1.0F) : 1.0F;
  rect->transform().SetLocalScale(Platform::Vector3{startScale});
  const SingletonGameSettings* settings = Settings();
  const float duration = settings != nullptr ? settings->CoinCollectedAnimationDuration : 0.2F;
  const std::string easeName = settings != nullptr ? settings->CoinCollectedAnimationEase : "Linear";
  std::string capitalised = easeName;
  if (!capitalised.empty())
  {
    // Enum names begin with a capital, so "linear" in the settings finds Linear. The cast to
    // unsigned char is needed because toupper is undefined for negative char values. A name that
    // matches nothing falls back to Linear.
    capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
  }
  const Platform::Ease ease = Platform::EnumFromName<Platform::Ease>(capitalised).value_or(Platform::Ease::Linear);
  Platform::Ref<Platform::RectTransform> flying(rect);
  Platform::Ref<PoolableComponent> pooled(coin);
  // Ignoring the time scale lets coins land even while the game's time is stopped. The coin goes
  // back to the pool only in OnComplete.
  Platform::TweenManager::Current()
      .Value(rect, 0.0F, 1.0F, duration,
             [flying, start, startScale](float _t)
             {
               if (Platform::RectTransform* at = flying.Get())
               {
                 // At _t = 0.5 a start offset of (30, 10) has shrunk to (15, 5) and a start scale
                 // of 0.25 has grown to 0.625; at 1 the coin is on the centre at full size.
                 at->SetAnchoredPosition(start * (1.0F - _t));
                 at->transform().SetLocalScale(Platform::Vector3{startScale + (1.0F - startScale) * _t});
               }
             })
      .SetEase(ease)
      .SetIgnoreTimeScale(true)
      .OnComplete(
          [pooled]
          {
            if (PoolableComponent* done = pooled.Get())
            {
              done->ReleaseToGlobalPool(0.0F, true);
            }
          });
}
}  // namespace Morvel
