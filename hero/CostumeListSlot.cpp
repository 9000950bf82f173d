/*
 * Fills one entry of the costume list and carries out its three actions. Init shows at most one
 * button, chosen from the server mirror: take off for the costume being worn, wear for another
 * owned one, preview for one not owned. A click on wear or take off changes nothing locally; the
 * answer handler writes the result to the mirror and then refreshes the hero UI. Create builds a
 * hidden template, and BindButtons has to run on each copy so that its clicks reach that copy.
 */
#include "hero/CostumeListSlot.h"

#include <memory>

#include "PellowGameRequestsA.h"
#include "data/DefsValue.h"
#include "engine/CloneMap.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrayOutEffect.h"
#include "engine/ui/Image.h"
#include "framework/ui/ButtonBinding.h"
#include "gameui/common/VantrelUtils.h"
#include "hero/CharacterRenderWindowContoller.h"
#include "hero/CostumeItemComponent.h"
#include "hero/HeroRequests.h"
#include "hero/HeroWidgets.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Hero {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using Lobby::DefsValue;
using Network::ServerDataContainer;

// Read again at each use, so a click acts on the hero selected at that moment and not on the one
// selected when Init ran.
int32_t SelectedHeroId() {
  return Engine::PlayerPrefs::GetInt(DefsValue::LastSelectHeroId, DefsValue::StartSelectHeroId);
}

// The order is that of buttonObjs: Create makes one button per name in this order, and BindButtons
// picks both the name and the action by the same index.
constexpr const char* kHandlers[] = {"OnClickUnEquip", "OnClickEquip", "OnClickPreviewEquip"};

}  // namespace

void CostumeListSlot::Init(int32_t costumeId) {
  _costumeId = costumeId;
  GameItem::CostumeItemComponent* icon = costumeComponent.Get();
  if (icon) icon->SetCostume(costumeId);
  // A slot can be filled again through ReInit, so the button of the earlier call has to go before
  // another is shown.
  for (auto& b : buttonObjs)
    if (Engine::GameObject* go = b.Get()) go->SetActive(false);
  auto show = [this](size_t i) {
    if (i < buttonObjs.size())
      if (Engine::GameObject* go = buttonObjs[i].Get()) go->SetActive(true);
  };
  // Entered from the ranking, the entry is for viewing only: no button is shown, ShownButton
  // returns -1 and the icon is not grayed, owned or not.
  if (DefsValue::heroUIEnterRoute == Lobby::HeroUIRoute::FromRanking) {
    if (icon) icon->SetGrayEffect(false);
    return;
  }
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // Without a mirror the costume counts as not owned and gets the preview button.
  if (mirror && mirror->IsHaveCostume(costumeId)) {
    if (icon) icon->SetGrayEffect(false);
    const PellowBase::HeroData* hero = mirror->GetHeroData(SelectedHeroId());
    // If the hero wears costume 12, the entry for 12 shows button 0 and an owned 15 shows button
    // 1. Missing hero data also gives button 1.
    show(hero && hero->CostumeTableId == costumeId ? 0 : 1);
  } else {
    if (icon) icon->SetGrayEffect(true);
    show(2);
  }
}

int CostumeListSlot::ShownButton() const {
  for (size_t i = 0; i < buttonObjs.size(); ++i)
    if (const Engine::GameObject* b = buttonObjs[i].Get(); b && b->activeSelf()) return static_cast<int>(i);
  return -1;
}

void CostumeListSlot::OnClickEquip() {
  auto request = std::make_unique<CG::CGEquipCostumeReqPacket>();
  request->HeroId = SelectedHeroId();
  request->CostumeTableId = _costumeId;
  SendHeroRequest<CG::GCEquipCostumeAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_EquipCostumeAnsPacketId,
      [](CG::GCEquipCostumeAnsPacket& answer) {
        // The handler captures nothing and takes its ids from the answer, so it still works if
        // this slot is gone or was given another costume meanwhile.
        if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) {
          mirror->UpdateEquipCostumeInfo(answer.HeroId, answer.CostumeEquipInfoMap, answer.CostumeTableId,
                                         answer.UnequipCostumeTableId);
          mirror->UpdateHeroUI();
        }
      });
}

void CostumeListSlot::OnClickUnEquip() {
  auto request = std::make_unique<CG::CGUnEquipCostumeReqPacket>();
  request->HeroId = SelectedHeroId();
  SendHeroRequest<CG::GCUnEquipCostumeAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_UnEquipCostumeAnsPacketId,
      [](CG::GCUnEquipCostumeAnsPacket& answer) {
        if (ServerDataContainer* mirror = ServerDataContainer::TryInstance()) {
          mirror->UpdateUnEquipCostumeInfo(answer.HeroId);
          // Comes after the mirror update, so the refresh finds the costume already taken off.
          mirror->UpdateHeroUI();
        }
      });
}

void CostumeListSlot::OnClickPreviewEquip() {
  // Nothing is sent: the preview lasts until the render window loads the hero again.
  if (CharacterRenderWindowContoller* view = CharacterRenderWindowContoller::Instance())
    view->LoadHero(SelectedHeroId(), VantrelUtils::GetFakeHeroModelInfo(_costumeId));
}

void CostumeListSlot::BindButtons() {
  Engine::Ref<CostumeListSlot> self(this);
  // The limit of 3 keeps i inside kHandlers if more button objects are assigned.
  for (size_t i = 0; i < buttonObjs.size() && i < 3; ++i) {
    Engine::GameObject* go = buttonObjs[i].Get();
    Engine::Button* button = go ? go->GetComponent<Engine::Button>() : nullptr;
    if (!button) continue;
    Drovane::ButtonBinding::Bind(button, kHandlers[i], [self, i] {
      CostumeListSlot* me = self.Get();
      if (!me) return;
      if (i == 0)
        me->OnClickUnEquip();
      else if (i == 1)
        me->OnClickEquip();
      else
        me->OnClickPreviewEquip();
    });
  }
}

void CostumeListSlot::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(costumeComponent);
  for (auto& b : buttonObjs) map.Remap(b);
}

CostumeListSlot* CostumeListSlot::Create(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* slot = go->AddComponent<CostumeListSlot>();
  Engine::GameObject* iconObject = UIChild(go, "Icon");
  auto* icon = iconObject->AddComponent<GameItem::CostumeItemComponent>();
  Engine::GameObject* image = UIChild(iconObject, "Image");
  icon->itemIcon = image->AddComponent<Engine::Image>();
  icon->grayEffects.emplace_back(image->AddComponent<Engine::GrayOutEffect>());
  icon->itemSlotObj = UIChild(iconObject, "Slot");
  icon->emptySlotObj = UIChild(iconObject, "Empty");
  // equipBtn is left unassigned on this icon, so _EnableButton has no effect in the list.
  slot->costumeComponent = icon;
  for (const char* handler : kHandlers) {
    Engine::GameObject* b = UIChild(go, handler);
    b->AddComponent<Engine::Button>();
    slot->buttonObjs.emplace_back(b);
  }
  go->SetActive(false);
  return slot;
}

}  // namespace VantrelPuzzle::Hero
