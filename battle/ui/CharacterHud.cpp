/*
 * Keeps one side's bars in step with its team and shakes a rectangle when a value falls. A change
 * call leads to _UpdateBars, which reads the team's current shield and HP, takes the loss from
 * what the bar still showed, and passes it to _Shake. The bars thus serve as the memory of the
 * last value, and SetHpBar sets the starting point for the next comparison.
 */
#include "battle/ui/CharacterHud.h"

#include <fmt/format.h>

#include "PellowEnums.h"
#include "battle/BattleTeamBase.h"
#include "engine/GameObject.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Mathf.h"

namespace VantrelPuzzle::Battle {

namespace {

// A null component is let through, so callers can pass an unset reference.
void SetShown(Engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

void CharacterHud::Init() { SetShown(shieldSlider.Get(), false); }

void CharacterHud::SetOwner(BattleTeamBase* battleTeam) {
  _owner = battleTeam;
  // Call this while the rectangle is at rest, since each later shake starts from this position.
  if (Engine::RectTransform* rect = hpDamageAniRectTr.Get()) _originalHPDamageBarPos = rect->anchoredPosition();
}

void CharacterHud::SetName(std::string name) {
  nameText = std::move(name);
  if (Engine::Text* label = characterName.Get()) label->SetText(nameText);
}

void CharacterHud::SetHpBar(float maxValue, float value) {
  if (Engine::Slider* bar = hpSlider.Get()) {
    bar->SetMaxValue(maxValue);
    bar->SetValue(value);
  }
}

void CharacterHud::OnHPValueChanged() {
  ++hpRedraws;
  _UpdateBars();
  _Record("HPIndicator.OnHpChanged");
  if (InGameUI::HPIndicator* indicator = hpIndicator.Get()) indicator->OnHpChanged();
}

void CharacterHud::OnShieldValueChanged() {
  ++shieldRedraws;
  _UpdateBars();
}

void CharacterHud::SetShieldImgBar(PellowBase::CharacterElementType elementType) {
  auto it = shieldBarImgDic.find(elementType);
  if (it == shieldBarImgDic.end()) {
    SetShown(shieldSlider.Get(), false);
    return;
  }
  SetShown(shieldSlider.Get(), true);
  if (Engine::Image* fill = shieldBarImg.Get()) fill->sprite = it->second;
}

void CharacterHud::_UpdateBars() {
  if (!_owner) return;
  const float shield = _owner->Shield();
  if (shield > 0.0f) {
    // The HP bar waits while a shield is up; the next update without one catches it up.
    Engine::Slider* bar = shieldSlider.Get();
    if (!bar) return;
    // Read before the setters overwrite it; a shield that grows gives a negative loss and no
    // shake.
    const float before = bar->value();
    bar->SetMaxValue(_owner->MaxShieldHp);
    bar->SetValue(shield);
    if (before - shield > 0.0f) _Shake(before - shield, _owner->MaxShieldHp);
    return;
  }
  // A shield that has run out is emptied without a shake; from here on only an HP loss can cause
  // one.
  if (Engine::Slider* shieldBar = shieldSlider.Get()) shieldBar->SetValue(0.0f);
  Engine::Slider* bar = hpSlider.Get();
  if (!bar) return;
  const float hp = _owner->HP();
  // May be older than one hit: if HP fell from 100 to 80 behind a shield, the bar still shows 100
  // and the loss counted here includes those 20.
  const float before = bar->value();
  bar->SetMaxValue(_owner->MaxHP());
  bar->SetValue(hp);
  if (before - hp > 0.0f) _Shake(before - hp, _owner->MaxHP());
}

void CharacterHud::_Shake(float loss, float reference) {
  // A side without a maximum (stats not loaded) shakes as hard as it can.
  const float f = reference > 0.0f ? Engine::Mathf::Clamp01(loss / reference) : 1.0f;
  // With the default 5 to 20, a loss of 25 from 100 gives f = 0.25 and a strength of 5 + 15 × 0.25
  // = 8.75.
  lastShakeStrength = aniPowerValue.x + (aniPowerValue.y - aniPowerValue.x) * f;
  _Record(fmt::format("Shake {:g}", lastShakeStrength));
  Engine::RectTransform* rect = hpDamageAniRectTr.Get();
  if (!rect) return;
  // A new shake starts from the rest position, not from where the last one was.
  if (_hpAniSeq.IsActive()) _hpAniSeq.Kill();
  rect->SetAnchoredPosition(_originalHPDamageBarPos);
  _hpAniSeq = Engine::Tweens::ShakeAnchorPos(rect, ShakeSeconds, {0.0f, lastShakeStrength}, 20, 10.0f, true)
                  .SetEase(Engine::Ease::InOutBack);
}

void CharacterHud::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(characterName);
  map.Remap(hpSlider);
  map.Remap(shieldSlider);
  map.Remap(shieldBarImg);
  map.Remap(hpDamageAniRectTr);
  map.Remap(hpIndicator);
  // A handle copied along would refer to the original's shake, so the copy starts without one.
  _hpAniSeq = {};
}

}  // namespace VantrelPuzzle::Battle
