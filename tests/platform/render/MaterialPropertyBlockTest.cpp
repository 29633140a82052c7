// MaterialPropertyBlock: values past the ones kept inside the block, overwrites, copies and
// clearing all read back as set.

#include <string>

#include <gtest/gtest.h>

#include "platform/render/MaterialPropertyBlock.h"

using namespace Platform;

namespace
{
TEST(MaterialPropertyBlock, EveryValueReadsBackPastTheInlineEntries)
{
  for (const int count : {1, 2, 3, 6})
  {
    SCOPED_TRACE("properties " + std::to_string(count));
    MaterialPropertyBlock block;
    for (int i = 0; i < count; ++i)
    {
      block.SetColor("_Color" + std::to_string(i), Vector4(static_cast<float>(i)));
      block.SetFloat("_Float" + std::to_string(i), static_cast<float>(i) * 0.5F);
    }
    // Overwriting the last keeps one entry for it.
    block.SetColor("_Color" + std::to_string(count - 1), Vector4(-1.0F));
    const MaterialPropertyBlock copy = block;
    for (int i = 0; i < count; ++i)
    {
      const float expectedColor = i == count - 1 ? -1.0F : static_cast<float>(i);
      EXPECT_EQ(copy.GetColor("_Color" + std::to_string(i)), Vector4(expectedColor));
      EXPECT_EQ(copy.GetFloat("_Float" + std::to_string(i)), static_cast<float>(i) * 0.5F);
      EXPECT_FALSE(copy.GetFloat("_Color" + std::to_string(i)).has_value()) << "colours and numbers are apart";
    }
    EXPECT_FALSE(copy.HasProperty("_Missing"));
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
    EXPECT_FALSE(block.GetColor("_Color0").has_value());
    EXPECT_FALSE(copy.isEmpty());
  }
}
}  // namespace
