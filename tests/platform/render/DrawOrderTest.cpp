// The drawing order of a pass against the rule it stands for, compared item by item with a
// plain sort by that rule, over frames that change a little, a lot, and not at all.

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/DrawOrder.h"

using namespace Platform;

namespace
{
// The rule, spelled out: opaque nearest first, then see-through by queue and farthest
// first; ties by the place an item was added.
bool DrawnBefore(const DrawItem& _a, const DrawItem& _b)
{
  if (_a.transparent != _b.transparent)
  {
    return !_a.transparent;
  }
  if (!_a.transparent)
  {
    return _a.distance != _b.distance ? _a.distance < _b.distance : _a.order < _b.order;
  }
  if (_a.material->renderQueue != _b.material->renderQueue)
  {
    return _a.material->renderQueue < _b.material->renderQueue;
  }
  return _a.distance != _b.distance ? _a.distance > _b.distance : _a.order < _b.order;
}

class DrawOrderTest : public ::testing::Test
{
 protected:
  DrawOrderTest()
  {
    for (const int queue : {-5, 2000, 2450, 3000, 1 << 30})
    {
      auto material = std::make_shared<Material>();
      material->renderQueue = queue;
      m_materials.push_back(material);
    }
  }

  // _count items, a third see-through, with distances from a short list so that ties,
  // signed zeros and negatives (behind the camera) all turn up.
  std::vector<DrawItem> Items(size_t _count)
  {
    static constexpr float DISTANCES[] = {-3.0F, -0.0F, 0.0F, 0.5F, 2.0F, 2.0F, 7.25F, 40.0F, 1e30F};
    std::vector<DrawItem> items(_count);
    for (size_t i = 0; i < _count; ++i)
    {
      items[i].order = static_cast<uint32_t>(i);
      items[i].transparent = m_random() % 3 == 0;
      items[i].material = m_materials[m_random() % m_materials.size()].get();
      items[i].distance = DISTANCES[m_random() % std::size(DISTANCES)] + static_cast<float>(m_random() % 4) * 0.25F;
    }
    return items;
  }

  // Sorts _items with _order and checks the result against the plain sort.
  static void ExpectRuleOrder(DrawOrder& _order, std::vector<DrawItem> _items)
  {
    std::vector<DrawItem> expected = _items;
    std::sort(expected.begin(), expected.end(), DrawnBefore);
    _order.Sort(_items);
    ASSERT_EQ(_items.size(), expected.size());
    for (size_t i = 0; i < _items.size(); ++i)
    {
      ASSERT_EQ(_items[i].order, expected[i].order) << "at place " << i;
    }
  }

  std::mt19937 m_random{7};
  std::vector<std::shared_ptr<Material>> m_materials;
};

TEST_F(DrawOrderTest, EveryFrameComesOutInTheRuleOrderWhateverChangedSinceTheLast)
{
  DrawOrder order;
  std::vector<DrawItem> items = Items(120);
  for (int frame = 0; frame < 60; ++frame)
  {
    SCOPED_TRACE("frame " + std::to_string(frame));
    switch (frame % 5)
    {
      case 0:  // a few items swap places as the camera moves on
        for (int n = 0; n < 6; ++n)
        {
          items[m_random() % items.size()].distance += 0.3F;
        }
        break;
      case 1:  // the camera turns round: the far become the near
        for (DrawItem& item : items)
        {
          item.distance = -item.distance;
        }
        break;
      case 2:  // something appears: a new list
        items = Items(items.size() + 1 + m_random() % 3);
        break;
      case 3:  // a material turns see-through
        items[m_random() % items.size()].transparent ^= true;
        break;
      default:  // nothing at all moved
        break;
    }
    ExpectRuleOrder(order, items);
  }
}

TEST_F(DrawOrderTest, ASteadyPassStartsFromLastFramesOrder)
{
  DrawOrder order;
  const std::vector<DrawItem> items = Items(50);
  std::vector<DrawItem> first = items;
  order.Sort(first);
  EXPECT_FALSE(order.lastReusedOrder()) << "nothing to start from on the first frame";
  ExpectRuleOrder(order, items);
  EXPECT_TRUE(order.lastReusedOrder());
  ExpectRuleOrder(order, Items(51));
  EXPECT_FALSE(order.lastReusedOrder()) << "a list of another length is sorted afresh";
}

TEST_F(DrawOrderTest, EmptyAndSingleItemPassesStayAsTheyAre)
{
  DrawOrder order;
  ExpectRuleOrder(order, {});
  ExpectRuleOrder(order, Items(1));
  ExpectRuleOrder(order, {});
}
}  // namespace
