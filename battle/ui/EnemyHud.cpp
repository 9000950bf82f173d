/*
 * Adds skill announcements to the shared HUD. Awake readies a pool for the name banner, Init
 * prepares the line effect, and the two skill calls then spawn a banner from the template and a
 * line for the target square. Both calls are recorded before anything is drawn, so the record
 * holds them even when no banner can be shown.
 */
#include "battle/ui/EnemyHud.h"

#include <fmt/format.h>

#include "battle/EnemyTeam.h"
#include "battle/staging/PuzzleFxManager.h"
#include "battle/ui/SkillUseLine.h"
#include "engine/device/QualitySettings.h"
#include "data/DefsValue.h"
#include "skill/SkillLogicBase.h"

namespace VantrelPuzzle::Battle {

void EnemyHud::Awake() {
  CharacterHud::Awake();
  InGameUI::SkillUseIndicator* banner = skillUseIndicator.Get();
  if (!banner) return;
  // The lowest quality level registers a pool of 3 with a growth of 3, instead of 10 and 5.
  const bool low = Engine::QualitySettings::GetQualityLevel() <= 0;
  banner->RegistPool(VantrelPuzzle::Lobby::DefsValue::BattlePoolTag, low ? BannerPoolAtLowestQuality : BannerPool,
                     low ? BannerGrowthAtLowestQuality : BannerGrowth);
}

void EnemyHud::Init() {
  CharacterHud::Init();
  _Record("PuzzleFxManager.Prepare SkillUseLine_Enemy");
  Skill::PuzzleFxManager::Prepare(Puzzle::PuzzleFxType::SkillUseLine_Enemy);
}

void EnemyHud::SetEnemy(EnemyTeam* enemy) {
  _enemy = enemy;
  _Record("HPIndicator.Enemy");
  // The indicator ignores HP changes until both its Enemy and its Player are set.
  if (InGameUI::HPIndicator* indicator = hpIndicator.Get()) indicator->Enemy = enemy;
}

void EnemyHud::ShowSkillUse(::VantrelPuzzle::Battle::Skill::SkillLogicBase* skillLogic) {
  // A null skill is recorded with an empty name, then nothing is shown.
  _Record("ShowSkillUse " + (skillLogic ? skillLogic->SkillName : std::string()));
  InGameUI::SkillUseIndicator* original = skillUseIndicator.Get();
  if (!original || !skillLogic) return;
  InGameUI::SkillUseIndicator* banner = original->Spawn<InGameUI::SkillUseIndicator>();
  if (!banner) return;
  banner->transform()->SetParent(skillIndicatorRoot.Get(), false);
  banner->Show(skillLogic->SkillName);
}

void EnemyHud::OnSkillUseToBlock(float delay, Puzzle::PuzzleSquare* targetSquare) {
  _Record(fmt::format("OnSkillUseToBlock {:g}", delay));
  SkillUseLine::Spawn(Puzzle::PuzzleFxType::SkillUseLine_Enemy, skillLineFxRoot.Get(), delay, targetSquare);
}

void EnemyHud::RemapReferences(const Engine::CloneMap& map) {
  CharacterHud::RemapReferences(map);
  map.Remap(skillUseIndicator);
  map.Remap(skillIndicatorRoot);
  map.Remap(skillLineFxRoot);
}

}  // namespace VantrelPuzzle::Battle
