/*
 * Fills the single bubble, places it by the target and lets a touch close it. ShowBubblePop raises
 * _checkBubblePopOn, which keeps Update from hiding the bubble, and starts _EndGrace to lower it
 * again. The touch that opened the bubble therefore doesn't close it in the same moment.
 */
#include "framework/ui/CommonBubblePop.h"

#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/Wait.h"
#include "framework/core/Utils.h"

namespace Drovane {

Engine::RectTransform* CommonBubblePop::RectTransform() {
  if (!_rectTransform.IsAssigned()) _rectTransform = gameObject()->rectTransform();
  return _rectTransform.Get();
}

bool CommonBubblePop::IsShowing() const { return gameObject() && gameObject()->activeSelf(); }

void CommonBubblePop::Hide() { Utils::SetObjectActive(gameObject(), false); }

void CommonBubblePop::ShowBubblePop(Engine::Transform* target, Engine::RectTransform* copiedIconObj,
                                    const std::string& titleStr, const std::string& titleDescStr,
                                    const std::string& titleAddDescStr, const std::string& descStr) {
  _checkBubblePopOn = true;
  if (Engine::RectTransform* holder = detailIconPosRectTr.Get()) {
    // Runs backwards because detaching a child shifts the indices after it. With a null
    // copiedIconObj the holder ends up empty.
    for (int i = holder->childCount() - 1; i >= 0; --i) {
      Engine::Transform* child = holder->GetChild(i);
      if (child == copiedIconObj) continue;  // the new icon may already sit there
      child->SetParent(nullptr, false);
      Engine::Object::Destroy(child->gameObject());
    }
    if (copiedIconObj) {
      copiedIconObj->SetParent(holder, false);
      Utils::SetIdentity(static_cast<Engine::Transform*>(copiedIconObj));
      if (Utils::IsStretched(copiedIconObj)) copiedIconObj->SetSizeDelta({0.0f, 0.0f});
    }
  }
  if (Engine::Text* t = titleTxt.Get()) t->SetText(titleStr);
  if (Engine::Text* t = titleDescTxt.Get()) t->SetText(titleDescStr);
  if (Engine::Text* t = descTxt.Get()) t->SetText(descStr);
  // An empty text hides the whole background and leaves the old text in place.
  bool showAddDesc = !titleAddDescStr.empty();
  Utils::SetObjectActive(titleAddDescBgObj, showAddDesc);
  if (Engine::Text* t = titleAddDescTxt.Get(); t && showAddDesc) t->SetText(titleAddDescStr);

  Utils::SetObjectActive(gameObject(), true);
  if (Engine::RectTransform* rect = RectTransform(); rect && target) {
    // The world position comes first, since the anchored y is read back from it: an anchored y of
    // 200 becomes 280, while x returns to 0.
    rect->SetPosition(target->position());
    rect->SetAnchoredPosition({0.0f, rect->anchoredPosition().y + OffsetY});
  }
  // The pointer keeps the target's x, so it still marks the target while the bubble itself sits at
  // x 0.
  if (Engine::RectTransform* pointer = bubbleStartTriangleRectTr.Get(); pointer && target) {
    pointer->SetPosition(target->position());
    pointer->SetAnchoredPosition({pointer->anchoredPosition().x, PointerY});
  }
  // A routine left from an earlier show would cut the new grace short: shown at 0 s and again at
  // 0.06 s, it would end at 0.1 s instead of 0.16 s.
  if (_graceRoutine.IsRunning()) StopCoroutine(_graceRoutine);
  _graceRoutine = StartCoroutine(_EndGrace());
}

Engine::Routine CommonBubblePop::_EndGrace() {
  co_await Engine::WaitForSeconds(GraceSeconds);
  _checkBubblePopOn = false;
}

void CommonBubblePop::Update() {
  if (!IsShowing() || _checkBubblePopOn) return;
  if (Engine::Input::touchCount() > 0 || Engine::Input::GetMouseButton(0)) Hide();
}

}  // namespace Drovane
