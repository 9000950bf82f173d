/*
 * Runs the pub's cup game window: it shows whether a game is available, requests one from the
 * server and hands the granted reward to the cup board. A press on start passes the stack check,
 * _Send posts the request, and OnAnswer stores the rewards before the cups move. The reward is
 * therefore known before a cup is picked; Open연출 merely reveals it and queues the reward window.
 * _trickeryData, set by UpdateData, underlies both the displayed box contents and the start check,
 * so it must be refreshed first.
 */
#include "ranch/building/ui/BuildingPubUI.h"

#include <nlohmann/json.hpp>

#include "PellowCore.h"
#include "PellowGameRequestsA.h"
#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/NeighbourEnums.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIManager.h"
#include "gameui/item/ComplexItemComponent.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/UIMaxStack.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "ranch/building/ui/CupAndBall.h"
#include "ranch/building/ui/MiniGameSound.h"
#include "ranch/building/ui/MiniGameUIHelpers.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace CG = PellowShare::Packet::CGPacket;

using MiniGameUI::Child;
using MiniGameUI::RewardLines;
using MiniGameUI::Show;

Drovane::BaseUI* BuildingPubUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<BuildingPubUI>();
  Engine::Ref<BuildingPubUI> self(ui);
  ui->titleInfo = Child(go, "titleInfo")->AddComponent<Engine::Text>();
  ui->timeComponent = Child(go, "timeComponent")->AddComponent<UITimeCounterComponent>();
  ui->inputReadyComponents = Child(go, "inputReadyComponents");
  ui->coolBoxComponent = Child(go, "coolBoxComponent");
  Engine::GameObject* info = Child(go, "gameInfoText");
  // The order is fixed by UpdateUI: index 0 shows while a game is available, index 1 while the
  // player has to wait.
  ui->gameInfoText = {Child(info, "ready"), Child(info, "wait")};
  auto* start = Child(go, "startBtn")->AddComponent<Drovane::DisableStateButton>();
  Drovane::ButtonBinding::Bind(start, "Start야바위", [] {});
  // The game starts from the normal click alone; the named binding above has an empty handler, so
  // a press is not handled twice.
  start->OnClickNoraml().AddPersistentListener([self] {
    if (BuildingPubUI* w = self.Get()) w->Start야바위();
  });
  ui->startBtn = start;
  auto* close = Child(go, "closeBtn")->AddComponent<Engine::Button>();
  Drovane::ButtonBinding::Bind(close, "Close", [self] {
    if (BuildingPubUI* w = self.Get()) w->Close();
  });
  ui->closeBtn = close;
  // The game: three anchors left to right and a cup on each.
  Engine::GameObject* board = Child(go, "cupGame");
  auto* game = board->AddComponent<CupAndBallGame>();
  game->ownerUI = ui;
  for (int i = 0; i < 3; ++i) {
    Engine::GameObject* anchor = Child(board, "position" + std::to_string(i));
    // Gives x positions -2, 0 and 2, centring the three cups on the board.
    anchor->transform()->SetLocalPosition({static_cast<float>(i - 1) * 2.0f, 0.0f, 0.0f});
    game->cupPositions.push_back(anchor->transform());
  }
  Engine::GameObject* cupsRoot = Child(board, "cups");
  for (int i = 0; i < 3; ++i) {
    Engine::GameObject* cupObject = Child(cupsRoot, "cup" + std::to_string(i));
    auto* cup = cupObject->AddComponent<CupAndBallGameCup>();
    cup->id = i;
    cup->cupAnimator = cupObject->AddComponent<Engine::Animator>();
    cup->itemIcon = Child(cupObject, "itemIcon")->AddComponent<GameItem::ComplexItemComponent>();
    // Refs, not raw pointers, go into the click handler, which may outlive the board or the cup.
    Engine::Ref<CupAndBallGame> gameRef = game;
    Engine::Ref<CupAndBallGameCup> cupRef = cup;
    Drovane::ButtonBinding::Bind(cupObject->AddComponent<Engine::Button>(), "OpenCup", [gameRef, cupRef] {
      if (CupAndBallGame* g = gameRef.Get()) g->OpenCup(cupRef.Get());
    });
    game->cups.push_back(cup);
  }
  ui->cupGame = game;
  return ui;
}

void BuildingPubUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(cupGame);
  map.Remap(closeBtn);
  map.Remap(startBtn);
  map.Remap(titleInfo);
  map.Remap(timeComponent);
  map.Remap(inputReadyComponents);
  map.Remap(coolBoxComponent);
  // The texts sit in a container, so each element is remapped separately; a copy of the window
  // would otherwise toggle the texts of its source.
  for (auto& child : gameInfoText) map.Remap(child);
}

void BuildingPubUI::Start() { Init(); }

void BuildingPubUI::Init() {
  if (Engine::Text* t = titleInfo.Get()) t->SetText(Localization::GetLocalString("Ranch/UI_BuildingName_014"));
}

// Takes a copy of the pub state, or a default one when there is no mirror. UpdateData comes before
// the rest because _BoxPackages returns nothing until _trickeryData is set.
void BuildingPubUI::OnOpen() {
  RanchUI::OnOpen();
  _buildingData = Network::ServerDataContainer::TryInstance() ? Network::ServerDataContainer::TryInstance()->PubData
                                                              : Network::ServerDataContainer::BuildingPubData{};
  UpdateData();
  UpdateUI();
  if (CupAndBallGame* game = cupGame.Get()) game->SetItems(_BoxPackages());
  MiniGameSound::Play(1, Drovane::AssetCacheType::OutGame);
}

void BuildingPubUI::OnClose() {
  RanchUI::OnClose();
  MiniGameSound::Play(3, Drovane::AssetCacheType::OutGame);
}

void BuildingPubUI::SetData(int buildingTableId) { _buildingTableId = buildingTableId; }

// Falls back to level 1 when the mirror or the building's record is missing. SetData should have
// supplied the building id before this runs, or the lookup uses the wrong id.
void BuildingPubUI::UpdateData() {
  int level = 1;
  if (auto* mirror = Network::ServerDataContainer::TryInstance())
    if (const Network::BuildingDataContainer* record = mirror->FindBuilding(_buildingTableId)) level = record->Level;
  const Data::DataTable* tables = Data::DataTable::Instance();
  _trickeryData =
      tables && tables->buildingTrickeryTable ? tables->buildingTrickeryTable->GetTrickeryData(level) : nullptr;
  if (!_trickeryData) Engine::Log::Errorf("pub: no trickery row for level {}; no game can start", level);
}

std::vector<Data::RewardPackageInfoData> BuildingPubUI::_BoxPackages() const {
  std::vector<Data::RewardPackageInfoData> result;
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!_trickeryData || !tables || !tables->itemTable) return result;
  try {
    for (const Data::RewardPackageInfoData* p : tables->itemTable->GetBoxPackageInfos(_trickeryData->RewardItemID))
      result.push_back(*p);
  } catch (const std::exception& e) {
    Engine::Log::Errorf("pub: the box {} cannot be read: {}", _trickeryData->RewardItemID, e.what());
    // The exception may come after some rows were copied; clearing makes the result all or
    // nothing.
    result.clear();
  }
  return result;
}

void BuildingPubUI::UpdateUI() {
  if (UITimeCounterComponent* counter = timeComponent.Get())
    counter->SetData(_buildingData.nextRewardTime, nullptr, nullptr);
  const bool available = _buildingData.opportunityCount() >= 1;
  Show(coolBoxComponent, !available);
  for (size_t i = 0; i < gameInfoText.size(); ++i) Show(gameInfoText[i], i == (available ? 0u : 1u));
  // Disabled for either reason: no game is available, or one is already running.
  if (Drovane::DisableStateButton* start = startBtn.Get()) start->SetDisableState(!available || _running);
  if (!_recvRewardItems.empty()) {
    std::vector<Data::RewardPackageInfoData> list = _BoxPackages();
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].RewardItemID != _recvRewardItems.front().ItemTableId) continue;
      // Moves the won item to the front and keeps the others in order: with ids 5, 7, 9 and 7 won,
      // the board gets 7, 5, 9. The copy is needed because erase would invalidate a reference to
      // the element. If no entry matches, the order stays as it was.
      Data::RewardPackageInfoData won = list[i];
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      list.insert(list.begin(), won);
      break;
    }
    if (CupAndBallGame* game = cupGame.Get()) game->SetItems(std::move(list));
  }
  Show(inputReadyComponents, !_running);
}

void BuildingPubUI::Start야바위() {
  if (_running) return;
  if (_testMode) return;
  if (!_trickeryData) {
    // Without a row there is no reward item to test against the stack limits.
    Engine::Log::Error("pub: no trickery row; the game does not start");
    return;
  }
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::BuildingTrickeryTableData* row =
      tables && tables->buildingTrickeryTable
          ? tables->buildingTrickeryTable->GetTrickeryData(_trickeryData->TrickeryRewardGroupIndex)
          : nullptr;
  const int32_t item = row ? row->RewardItemID : _trickeryData->RewardItemID;
  Engine::Ref<BuildingPubUI> self = this;
  // The request is sent from the callback, not directly, so nothing goes out unless the stack
  // check calls back. The Ref covers the window closing while the check is pending.
  GameItem::UIMaxStack::CheckMaxStack(GameItem::MaxStackUIType::ForceEnter, item, 1, [self] {
    if (BuildingPubUI* w = self.Get()) w->_Send();
  });
}

void BuildingPubUI::_Send() {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Error("pub: no game session; the game request is not sent");
    return;
  }
  // _running turns true only with the answer, so disabling the button here is what blocks a second
  // press while the request is under way.
  if (Drovane::DisableStateButton* start = startBtn.Get()) start->SetDisableState(true);
  Engine::Ref<BuildingPubUI> self = this;
  session->SendPacket<CG::GCBuildingPubTrickeryAnsPacket>(
      std::make_unique<CG::CGBuildingPubTrickeryReqPacket>(),
      PellowShare::Packet::CGPacketId::GC_BuildingPubTrickeryAnsPacketId,
      std::function<void(CG::GCBuildingPubTrickeryAnsPacket&)>([self](CG::GCBuildingPubTrickeryAnsPacket& ans) {
        if (BuildingPubUI* w = self.Get()) w->OnAnswer(ans);
      }),
      [self](PellowBase::ContentsErrorCode) {
        if (BuildingPubUI* w = self.Get()) w->Close();
      });
}

void BuildingPubUI::OnAnswer(const CG::GCBuildingPubTrickeryAnsPacket& ans) {
  // On the wire an empty list and a missing one are the same.
  if (ans.RewardList.empty()) {
    Engine::Log::Error("pub: the game answer holds no reward; the window closes");
    Close();
    return;
  }
  // _running and the rewards are set before UpdateUI, which uses them to hide the ready
  // components, keep the button disabled and move the won item to the front. StartMove comes last,
  // so the cups move with the final item order.
  _running = true;
  _recvRewardItems = ans.RewardList;
  if (auto* mirror = Network::ServerDataContainer::TryInstance()) mirror->PubData.rewardList = _recvRewardItems;
  UpdateData();
  UpdateUI();
  if (CupAndBallGame* game = cupGame.Get()) game->StartMove();
}

// The callback gets just the first reward, for the picked cup, while the reward window lists them
// all. In test mode it gets fixed values and no window follows; with no granted reward it is not
// called.
void BuildingPubUI::Open연출(RevealCallback completeCallback) {
  if (_testMode) {
    if (completeCallback) completeCallback(1, 9999);
    return;
  }
  if (_recvRewardItems.empty()) {
    Engine::Log::Error("pub: a cup was picked without a granted reward");
    return;
  }
  const PellowBase::SimpleRewardItem& first = _recvRewardItems.front();
  if (completeCallback) completeCallback(first.ItemTableId, first.ItemAmount);
  ShowRewardAnimation(_recvRewardItems);
}

void BuildingPubUI::ShowRewardAnimation(const std::vector<PellowBase::SimpleRewardItem>& rewardItems) {
  Drovane::UIManager* manager = Drovane::UIManager::TryInstance();
  if (!manager) return;
  Engine::Ref<BuildingPubUI> self = this;
  // Converted now and captured by value, because the window is shown later and must not depend on
  // this object's reward list.
  std::vector<Network::SimpleRewardItem> rewards = RewardLines(rewardItems);
  manager
      ->DelayShow<GameItem::RewardUI>(
          1.5f, [rewards](GameItem::RewardUI* window) { window->SetReward(rewards, nullptr); },
          [self](Drovane::BaseUI*) {
            if (BuildingPubUI* w = self.Get()) w->Close();
          })
      .Forget();
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
