#pragma once
#include <cstdint>
#include <vector>

#include "PellowFwd.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/DisableStateButton.h"
#include "gameui/common/PriceGroupObject.h"

namespace PellowShare::Packet::CGPacket {
struct GCUpdateHeroLevelAnsPacket;
}  // namespace PellowShare::Packet::CGPacket

namespace VantrelPuzzle::Hero {

// The hero screen's level-up box: stats and power now and at the next level,
// the next level's material and the level-up request.
class HeroLevelUp : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, HeroLevelUp)
  ENGINE_COMPONENT(HeroLevelUp)

  Engine::Ref<Engine::GameObject> maxLevelInfoBarObj;
  Engine::Ref<Engine::GameObject> nextLevelInfoGroupObj;
  Engine::Ref<Engine::Text> beforeLevel;
  Engine::Ref<Engine::Text> afterLevel;
  Engine::Ref<Engine::Text> beforePower;
  Engine::Ref<Engine::Text> afterPower;
  std::vector<Engine::Ref<Engine::Text>> beforeStatGroup;
  std::vector<Engine::Ref<Engine::Text>> afterStatGroup;
  Engine::Ref<Drovane::DisableStateButton> disableStateButton;
  Engine::Ref<Shop::PriceGroupObject> priceGroup;
  Engine::Ref<Engine::GameObject> triggerBtn_levelUp;

  void SetInitData(int32_t heroId, const PellowBase::HeroData& heroData, int32_t heroMaxLevel);
  void OnClickDoLevelUp();
  void OnClickDisableStateClick();

  bool NotEnoughExp() const { return _notEnoughExp; }

  void RemapReferences(const Engine::CloneMap& map) override;
  // The box with its labels and button (bound "OnClickDoLevelUp") under `parent`.
  static HeroLevelUp* Create(Engine::GameObject* parent);

 private:
  void _CheckPriceGroup(int32_t requireItemId, int64_t requireItemCount);
  static bool _CheckPrice(int32_t requireItemId, int64_t requireItemCount);
  // The request road has released the lock by now; the answer applies even
  // when the box has gone meanwhile.
  static void _ReceiveLevelUpPacket(PellowShare::Packet::CGPacket::GCUpdateHeroLevelAnsPacket& recvPacket);
  // The lock is released by the request road and the common error boxes have spoken.
  static void _PacketError() {}
  void _FillLevel(const PellowBase::HeroData& heroData, int32_t level, Engine::Text* levelTxt, Engine::Text* powerTxt,
                  const std::vector<Engine::Ref<Engine::Text>>& stats);

  int32_t _selectedHeroId = 0;
  bool _notEnoughExp = false;
  bool _loggedNoRow = false;
};

}  // namespace VantrelPuzzle::Hero
