#pragma once
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace VantrelPuzzle::Shop {

// Least form: the mail window. Records its opening; the mail list is not drawn here.
class MailUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, MailUI)
  ENGINE_COMPONENT(MailUI)
  // Opens the mail window.
  static void ShowMail();
  void OnOpen() override;
};

// Least form: the gacha page of the gacha scene.
class UIGachaPage : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, UIGachaPage)
  ENGINE_COMPONENT(UIGachaPage)
  void OnOpen() override;
};

}  // namespace VantrelPuzzle::Shop
