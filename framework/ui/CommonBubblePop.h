#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/core/Singleton.h"
#include "framework/ui/RuntimeField.h"

namespace Drovane {

// The one speech-bubble tooltip: title, descriptions and an icon, shown over a
// touched element and closed by the next touch (after a short grace) or by
// the back key.
class CommonBubblePop : public Singleton<CommonBubblePop> {
 public:
  ENGINE_TYPE_NAME(Drovane, CommonBubblePop)

  static constexpr float OffsetY = 80.0f;
  static constexpr float PointerY = -18.0f;
  static constexpr float GraceSeconds = 0.1f;

  Engine::Ref<Engine::RectTransform> bubbleStartTriangleRectTr;
  Engine::Ref<Engine::RectTransform> detailIconPosRectTr;
  Engine::Ref<Engine::Text> titleTxt;
  Engine::Ref<Engine::Text> titleDescTxt;
  Engine::Ref<Engine::GameObject> titleAddDescBgObj;
  Engine::Ref<Engine::Text> titleAddDescTxt;
  Engine::Ref<Engine::Text> descTxt;

  Engine::RectTransform* RectTransform();

  // copiedIconObj (may be null) is taken over: it lives under the icon holder
  // until the next show replaces it.
  void ShowBubblePop(Engine::Transform* target, Engine::RectTransform* copiedIconObj, const std::string& titleStr,
                     const std::string& titleDescStr, const std::string& titleAddDescStr, const std::string& descStr);
  bool IsShowing() const;
  void Hide();

  void Update() override;

 private:
  Engine::Routine _EndGrace();

  Engine::Ref<Engine::RectTransform> _rectTransform;
  bool _checkBubblePopOn = false;
  Engine::Coroutine _graceRoutine;
};

}  // namespace Drovane
