/*
 * Drives the user's side of the battle HUD: the hero icon, the mounts' element icons and the skill
 * effects. PrepareHud hides the mount icons and the skill-use effect, and SetMountElement and
 * OnSkillUse switch them on again when needed. Init readies the line effect that OnSkillUseToBlock
 * later spawns.
 */
#include "battle/ui/UserHud.h"

#include <fmt/format.h>

#include "PellowEnums.h"
#include "battle/UserTeam.h"
#include "battle/staging/PuzzleFxManager.h"
#include "battle/ui/SkillUseLine.h"
#include "data/SharedTableEnums.h"
#include "engine/GameObject.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Battle {

namespace {

// The result indexes mountElementIcons, so these numbers and the order of that list must change
// together; -1 marks a value that is not one of the five elements.
int ElementIndex(PellowBase::CharacterElementType element) {
  using E = PellowBase::CharacterElementType;
  switch (element) {
    case E::Fire:
      return 0;
    case E::Ice:
      return 1;
    case E::Wind:
      return 2;
    case E::Light:
      return 3;
    case E::Dark:
      return 4;
    default:
      return -1;
  }
}

}  // namespace

void UserHud::PrepareHud() {
  for (auto& icon : mountIcons)
    if (Engine::Image* image = icon.Get()) image->gameObject()->SetActive(false);
  if (Engine::ParticleSystem* fx = skillUseFx.Get()) fx->gameObject()->SetActive(false);
}

void UserHud::Init() {
  CharacterHud::Init();
  _Record("PuzzleFxManager.Prepare SkillUseLine_User");
  Skill::PuzzleFxManager::Prepare(Puzzle::PuzzleFxType::SkillUseLine_User);
}

void UserHud::SetPlayer(UserTeam* player) {
  _player = player;
  _Record("HPIndicator.Player");
  // The player is handed on only if the indicator is already assigned at this moment.
  if (InGameUI::HPIndicator* indicator = hpIndicator.Get()) indicator->Player = player;
}

void UserHud::SetCharacterIcon(Engine::SpritePtr sprite) {
  if (Engine::Image* icon = characterIcon.Get()) icon->sprite = std::move(sprite);
}

void UserHud::SetMountElement(int mountSlot, PellowBase::CharacterElementType characterElementType) {
  const int element = ElementIndex(characterElementType);
  // Checked before the slot, so a bad element throws even when the slot has no icon.
  if (element < 0)
    throw Engine::Error(fmt::format(fmt::runtime(MountElementErrorFormat), Data::EnumName(characterElementType)));
  // Slots count from 1: slot 1 is index 0, while slot 0 becomes -1 and ends in the warning below,
  // as does a slot past the list.
  const int index = mountSlot - 1;
  Engine::Image* icon = index >= 0 && index < static_cast<int>(mountIcons.size())
                            ? mountIcons[static_cast<size_t>(index)].Get()
                            : nullptr;
  if (!icon) {
    Engine::Log::Warning(fmt::format("battle: the user HUD has no mount icon for slot {}", mountSlot));
    return;
  }
  // The sprite list may be shorter than five; then a warning is logged and the icon is shown with
  // the sprite it already has.
  if (static_cast<size_t>(element) < mountElementIcons.size())
    icon->sprite = mountElementIcons[static_cast<size_t>(element)];
  else
    Engine::Log::Warning("battle: the user HUD has no sprite for " + Data::EnumName(characterElementType));
  icon->gameObject()->SetActive(true);
}

void UserHud::OnSkillUse() {
  _Record("OnSkillUse");
  Engine::ParticleSystem* fx = skillUseFx.Get();
  if (!fx) return;
  // PrepareHud switched the object off, so it is activated before playing. Clear drops particles
  // left from an earlier use, so that quick repeats start afresh.
  fx->gameObject()->SetActive(true);
  fx->Clear();
  fx->Play();
}

void UserHud::OnSkillUseToBlock(float delay, Puzzle::PuzzleSquare* targetSquare) {
  _Record(fmt::format("OnSkillUseToBlock {:g}", delay));
  SkillUseLine::Spawn(Puzzle::PuzzleFxType::SkillUseLine_User, skillLineFxRoot.Get(), delay, targetSquare);
}

void UserHud::RemapReferences(const Engine::CloneMap& map) {
  // The base class remaps its own references; the lines below cover those added here.
  CharacterHud::RemapReferences(map);
  map.Remap(characterIcon);
  for (auto& icon : mountIcons) map.Remap(icon);
  map.Remap(skillUseFx);
  map.Remap(skillLineFxRoot);
}

}  // namespace VantrelPuzzle::Battle
