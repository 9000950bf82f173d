#pragma once
#include <map>
#include <string>
#include <vector>

#include "PellowFwd.h"
#include "battle/ui/HPIndicator.h"
#include "battle/ui/ShieldBarImgDic.h"
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/anim/Tween.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::Battle {

class BattleTeamBase;

// One side's heads-up display: name, HP bar and the shield bar shown while
// the side holds a shield. The team that owns it calls SetOwner and redraws
// it on every HP or shield change.
//
// A loss shakes hpDamageAniRectTr by the share lost; every HP change tells
// the shared HP lead indicator. The calls are also recorded (RecordedCalls)
// so the battle's flow can be followed and tested.
class CharacterHud : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, CharacterHud)
  ENGINE_COMPONENT(CharacterHud)

  Engine::Ref<Engine::Text> characterName;
  Engine::Ref<Engine::Slider> hpSlider;
  Engine::Ref<Engine::Slider> shieldSlider;
  Engine::Ref<Engine::Image> shieldBarImg;
  ShieldBarImgDic shieldBarImgDic;
  // The rectangle that shakes when the side loses HP or shield.
  Engine::Ref<Engine::RectTransform> hpDamageAniRectTr;
  // Shake strength for the smallest and for the largest loss.
  Engine::Vector2 aniPowerValue{5.0f, 20.0f};
  Engine::Ref<InGameUI::HPIndicator> hpIndicator;

  // Hides the shield bar.
  virtual void Init();
  // Also takes the shaking rectangle's rest position.
  virtual void SetOwner(BattleTeamBase* battleTeam);
  BattleTeamBase* Owner() const { return _owner; }

  // The team's name is read back from here.
  void SetName(std::string name);
  // Sets the HP bar without a shake (set-up and battle start).
  void SetHpBar(float maxValue, float value);
  // Redraws the bars, then tells the HP lead indicator.
  void OnHPValueChanged();
  void OnShieldValueChanged();
  // Shows the shield bar with the element's sprite; hides it for an element
  // without one.
  void SetShieldImgBar(PellowBase::CharacterElementType elementType);

  std::string nameText;
  int hpRedraws = 0;
  int shieldRedraws = 0;
  // The strength of the last damage shake, 0 before any.
  float lastShakeStrength = 0.0f;
  static constexpr float ShakeSeconds = 0.3f;
  Engine::Vector2 OriginalHPDamageBarPos() const { return _originalHPDamageBarPos; }
  const std::vector<std::string>& RecordedCalls() const { return _calls; }

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void _Record(std::string call) { _calls.push_back(std::move(call)); }

 private:
  void _UpdateBars();
  void _Shake(float loss, float reference);

  BattleTeamBase* _owner = nullptr;
  Engine::Vector2 _originalHPDamageBarPos;
  Engine::Tween _hpAniSeq;
  std::vector<std::string> _calls;
};

}  // namespace VantrelPuzzle::Battle
