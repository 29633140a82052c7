#pragma once
// UI_PopupTerms: the terms-of-service screen of the terms scene. Agreeing records the
// terms version with the time and turns every consent never answered into a yes; the
// privacy button opens the privacy screen above it; the terms button opens the terms
// page. A player who need not agree (agreed already, or outside the region that asks)
// never sees it: it hides at once and the flow moves on to the level.

#include <cstdint>

#include "flow/Popup.h"

namespace Morvel
{
class UI_PopupTerms : public Popup
{
 public:
  static constexpr const char* SCREEN = "screens/terms";

  int32_t m_termsVersion = 1;  // the version agreeing records

  void Awake() override;

 protected:
  void DeclareButtonActions() override;
  void Setup() override;
  void Shown() override {}
  void Hidden() override {}

 private:
  void Agreed();
  static void OpenTermsPage();

  Platform::Ref<Platform::Button> m_btnAgree;
  Platform::Ref<Platform::Button> m_btnPrivacy;
  Platform::Ref<Platform::Button> m_btnTOS;
};
}  // namespace Morvel
