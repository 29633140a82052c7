#pragma once
// ITextLabel: an element that shows one line of text. Development overlays (the frame
// rate counter) write through it without knowing which text component draws the line.

#include <string>

namespace Platform
{
class ITextLabel
{
 public:
  virtual ~ITextLabel() = default;
  virtual void SetText(const std::string& _text) = 0;
  virtual const std::string& GetText() const = 0;
};
}  // namespace Platform
