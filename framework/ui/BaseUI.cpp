/*
 * Gives windows their default show, hide and close behaviour; closing is left to UIManager, which
 * receives the window.
 */
#include "framework/ui/BaseUI.h"

#include "engine/GameObject.h"
#include "framework/core/Utils.h"
#include "framework/ui/UIManager.h"

namespace Drovane {

bool BaseUI::NowShowing() const { return gameObject() && gameObject()->activeSelf(); }

std::string BaseUI::ClassName() const { return Engine::Detail::ShortOf(TypeFullName()); }

void BaseUI::OnClose() {
  if (CloseAction) CloseAction(this);
}

void BaseUI::Hide(bool hide) {
  // An object already due for destruction is left as it is.
  if (gameObject() && !gameObject()->IsDestroyRequested()) Utils::SetObjectActive(gameObject(), !hide);
}

bool BaseUI::OnBackButton() {
  if (!NowShowing()) return false;
  Close();
  // The key counts as taken even when _blockClose keeps the window open.
  return true;
}

void BaseUI::Close() {
  if (_blockClose) return;
  if (UIManager* manager = UIManager::Instance()) manager->CloseUI(this);
}

}  // namespace Drovane
