#pragma once
#include <vector>

#include "PellowFwd.h"
#include "battle/ui/CharacterHud.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"

namespace VantrelPuzzle::Puzzle {
class PuzzleSquare;
}

namespace VantrelPuzzle::Battle {

class UserTeam;

// The user's HUD: the hero's icon and the element of each mount of the deck.
class UserHud final : public CharacterHud {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, UserHud)
  ENGINE_COMPONENT(UserHud)

  static constexpr const char* MountElementErrorFormat = "Mount Element - 잘못된 CharacterElementType : {0}";

  Engine::Ref<Engine::Image> characterIcon;
  // One per mount slot, slot 1 first.
  std::vector<Engine::Ref<Engine::Image>> mountIcons;
  // Fire, Ice, Wind, Light, Dark, in this order.
  std::vector<Engine::SpritePtr> mountElementIcons;
  Engine::Ref<Engine::ParticleSystem> skillUseFx;
  Engine::Ref<Engine::Transform> skillLineFxRoot;

  // Hides every mount icon and the skill-use effect.
  void PrepareHud();
  void Init() override;
  // The user side of the shared HP lead indicator.
  void SetPlayer(UserTeam* player);
  UserTeam* Player() const { return _player; }
  void SetCharacterIcon(Engine::SpritePtr sprite);

  // Shows the element's sprite in the slot's icon (slot 1 is the first).
  // An element other than the five single ones throws Engine::Error with the
  // message of MountElementErrorFormat; a slot without an icon is logged and skipped.
  void SetMountElement(int mountSlot, PellowBase::CharacterElementType characterElementType);
  void SetMountElement(PellowBase::MountSlotType mountSlot, PellowBase::CharacterElementType characterElementType) {
    SetMountElement(static_cast<int>(mountSlot), characterElementType);
  }

  void OnSkillUse();
  void OnSkillUseToBlock(float delay, Puzzle::PuzzleSquare* targetSquare);

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  UserTeam* _player = nullptr;
};

}  // namespace VantrelPuzzle::Battle
