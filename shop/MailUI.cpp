#include "shop/MailUI.h"

#include "framework/scene/StandInLog.h"
#include "framework/ui/UIManager.h"

namespace VantrelPuzzle::Shop {

using Drovane::StandInLog;

void MailUI::ShowMail() {
  if (auto* manager = Drovane::UIManager::TryInstance()) manager->Show<MailUI>();
}

void MailUI::OnOpen() {
  StandInLog::Announce("MailUI");
  StandInLog::Record("MailUI.ShowMail");
}

void UIGachaPage::OnOpen() {
  StandInLog::Announce("UIGachaPage");
  StandInLog::Record("UIGachaPage.Open");
}

}  // namespace VantrelPuzzle::Shop
