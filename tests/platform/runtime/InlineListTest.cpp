// InlineList: the items past the inline part keep their order, and visiting sees each once.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/InlineList.h"

namespace
{
TEST(InlineList, ItemsBeyondTheInlinePartKeepTheirOrder)
{
  for (const size_t count : {0U, 1U, 3U, 4U, 5U, 11U})
  {
    SCOPED_TRACE("count " + std::to_string(count));
    Platform::InlineList<int, 4> list;
    for (size_t i = 0; i < count; ++i)
    {
      list.Add(static_cast<int>(i * 10));
    }
    ASSERT_EQ(list.size(), count);
    EXPECT_EQ(list.empty(), count == 0);
    std::vector<int> visited;
    list.ForEach([&visited](int _item) { visited.push_back(_item); });
    ASSERT_EQ(visited.size(), count);
    for (size_t i = 0; i < count; ++i)
    {
      EXPECT_EQ(list[i], static_cast<int>(i * 10));
      EXPECT_EQ(visited[i], static_cast<int>(i * 10));
    }
  }
}
}  // namespace
