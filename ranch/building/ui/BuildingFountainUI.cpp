/*
 * Runs the roulette window of a fountain building, with one control board that spins for the
 * player and two info boards that preview the wheels of higher levels. SetData must run before
 * OnOpen, because the requests and the paging limits use what it stores. OnOpen hides the window
 * and sends the info request; the answer shows it and lets the control board draw from the
 * mirrored server record. A spin passes from the button through a storage check to the server, and
 * its answer updates the record, turns the wheel and then shows the rewards. Callbacks hold an
 * Engine::Ref and test it, since a board or window may be gone when they run.
 */
#include "ranch/building/ui/BuildingFountainUI.h"

#include <algorithm>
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
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Utils.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/UIMaxStack.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/ui/MiniGameUIHelpers.h"
#include "ranch/building/ui/SpinWheel.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace CG = PellowShare::Packet::CGPacket;

using MiniGameUI::Child;
using MiniGameUI::RewardLines;
using MiniGameUI::Show;

namespace {

// Null when there is no DataTable instance or it holds no roulette table, so callers test the
// result before a lookup.
const Data::BuildingDailyRouletteTable* Roulettes() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables ? tables->buildingDailyRouletteTable.get() : nullptr;
}

// Level-based callers pass the fountain level as the group index: level 3 asks for group 3. The
// paging code reads a null result as no further level.
const Data::BuildingDailyRouletteData* RouletteOf(int groupIndex) {
  const Data::BuildingDailyRouletteTable* table = Roulettes();
  return table ? table->GetRouletteData(groupIndex) : nullptr;
}

// Falls back to level 1 when the mirror or the building's record is missing, so callers get a
// usable level and no error.
int FountainLevel(int buildingTableId) {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const Network::BuildingDataContainer* record = mirror ? mirror->FindBuilding(buildingTableId) : nullptr;
  return record ? record->Level : 1;
}

// Logs the missing session itself, so a caller that gets null only has to undo its own state and
// return.
Network::GameSession* Session() {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) Engine::Log::Error("fountain: no game session; the request is not sent");
  return session;
}

// A wheel board with one segment template, for the window's boards.
SpinWheelBoard* MakeWheel(Engine::GameObject* parent) {
  Engine::GameObject* root = Child(parent, "spinWheel");
  Engine::GameObject* wheel = Child(root, "wheel");
  Engine::GameObject* segments = Child(wheel, "segments");
  // The template hangs under the root and not under segments, which keeps it apart from the
  // container handed to the board.
  Engine::GameObject* templ = Child(root, "segment");
  auto* segment = templ->AddComponent<SpinWheelSegmentItem>();
  segment->text = Child(templ, "text")->AddComponent<Engine::Text>();
  segment->segmemtImage = Child(templ, "slice")->AddComponent<Engine::Image>();
  segment->highlightGroup = Child(templ, "highlight")->AddComponent<Engine::CanvasGroup>();
  segment->highlightGroup->SetAlpha(0.0f);
  auto* board = root->AddComponent<SpinWheelBoard>();
  board->wheel = wheel->transform();
  board->segments = segments->transform();
  board->cellTypeSegment = segment;
  return board;
}

// Builds the parts that both kinds of board share, so Board must derive from
// BuildingFountainBoardBase. It sets neither anim nor spinStartBtn, which is one reason the board
// methods test their references before use.
template <class Board>
Board* MakeBoard(Engine::GameObject* parent, const std::string& name, BuildingFountainUI* owner) {
  Engine::GameObject* go = Child(parent, name);
  auto* board = go->AddComponent<Board>();
  board->ownerUI = owner;
  board->titleInfo = Child(go, "titleInfo")->AddComponent<Engine::Text>();
  board->remainInfo = Child(go, "remainInfo")->AddComponent<Engine::Text>();
  board->timeComponent = Child(go, "timeComponent")->AddComponent<UITimeCounterComponent>();
  board->coolComponents = Child(go, "coolComponents");
  board->spinWheel = MakeWheel(go);
  return board;
}

}  // namespace

// ---- board base ----

void BuildingFountainBoardBase::RemapReferences(const Engine::CloneMap& map) {
  // Points a cloned board at the clone's own parts. A new Ref field in the base has to be added
  // here, or a copy would go on using the source's object.
  map.Remap(ownerUI);
  map.Remap(titleInfo);
  map.Remap(spinWheel);
  map.Remap(anim);
  map.Remap(timeComponent);
  map.Remap(spinStartBtn);
  map.Remap(remainInfo);
  map.Remap(coolComponents);
}

// Switches the wheel's object only; the title, the counter and the other texts keep their state.
void BuildingFountainBoardBase::ShowSpinBoard(bool show) {
  if (SpinWheelBoard* wheel = spinWheel.Get()) wheel->gameObject()->SetActive(show);
}

void BuildingFountainBoardBase::_Play(const char* trigger, bool enable) {
  // Set even when there is no animator. The two show triggers pass true and the two move triggers
  // pass false, so a board that has slid out refuses to spin.
  _enable = enable;
  if (Engine::Animator* a = anim.Get()) a->SetTrigger(trigger);
}

// ---- control board ----

bool BuildingFountainControlBoard::Prepare() {
  // Cleared first, so that a failed lookup cannot leave the record of an earlier call in place.
  _buildingData.reset();
  if (auto* mirror = Network::ServerDataContainer::TryInstance(); mirror && mirror->BuildingFountainDatas) {
    // The board keeps its own copy, so later changes in the mirror show up only after another
    // Prepare or a spin answer. If the same id came twice, the last entry would win.
    for (const auto& d : *mirror->BuildingFountainDatas)
      if (d.BuildingTableId == _buildingTableId) _buildingData = d;
  }
  _rouletteData = RouletteOf(FountainLevel(_buildingTableId));
  if (!_buildingData || !_rouletteData) {
    // The message names one cause: the roulette row if the record was found, otherwise the record,
    // even when both are missing.
    Engine::Log::Errorf("fountain: building {} has no {}; the window closes", _buildingTableId,
                        _buildingData ? "roulette row for its level" : "fountain record");
    return false;
  }
  _Draw();
  return true;
}

// Redraws the board from the stored record and row without asking the server. Prepare, a spin
// answer, the end of a turn and UpdateUI all come through here.
void BuildingFountainControlBoard::_Draw() {
  SpinWheelBoard* wheel = spinWheel.Get();
  if (!wheel || !_rouletteData) return;
  wheel->InitSpinWheel(_rouletteData->Id);
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const int level = mirror && mirror->BuildingMap ? FountainLevel(_buildingTableId) : 1;
  if (Engine::Text* t = titleInfo.Get())
    t->SetText(Localization::GetLocalString("Ranch/UI_Fountain_Roulette_Title_Lv", level));
  // A missing record counts as 0 of 0 spins, which shows the cooldown parts and disables the
  // button below.
  const int count = _buildingData ? _buildingData->OpportunityCount : 0;
  const int max = _buildingData ? _buildingData->MaxOpportunityCount : 0;
  if (Engine::Text* t = remainInfo.Get())
    t->SetText(Localization::GetLocalString("Ranch/UI_Fountain_Roulette_RemainInfo") + " " +
               Drovane::Utils::ToEnoughCost(count, max));
  if (UITimeCounterComponent* counter = timeComponent.Get(); counter && _buildingData) {
    Engine::Ref<BuildingFountainControlBoard> self = this;
    counter->gameObject()->SetActive(true);
    // An already expired record must not trigger a new request: the answer would draw again, set
    // the counter again and could repeat without end.
    counter->SetData(_buildingData->CreatedTime, _buildingData->EndTime, nullptr, [self](bool alreadyExpired) {
      // The period ended while the window was open: the spins renew.
      if (alreadyExpired) return;
      if (BuildingFountainControlBoard* board = self.Get()) board->RcvData();
    });
  }
  Show(coolComponents, count < 1);
  // With 1 spin left the button works, unless _wait says the wheel is still turning; with 0 it is
  // disabled either way.
  if (Drovane::DisableStateButton* button = spinStartBtn.Get()) button->SetDisableState(count < 1 || _wait);
}

// Uses the window's info request, so the answer runs Prepare again and an error answer closes the
// window.
void BuildingFountainControlBoard::RcvData() {
  if (BuildingFountainUI* owner = ownerUI.Get()) owner->SendInfo();
}

void BuildingFountainControlBoard::OnClickRouletteStart() {
  // The three flags cover different spans: _enable is false once the board has slid out,
  // _isRouletteSpinOn holds from click to answer, and _wait holds while the wheel turns. Together
  // they allow one spin at a time.
  if (!_enable || _isRouletteSpinOn || _wait) return;
  SpinWheelBoard* wheel = spinWheel.Get();
  const Data::BuildingDailyRouletteData* row = wheel ? RouletteOf(wheel->BuildingDailyRouletteTableId) : nullptr;
  if (!row) {
    Engine::Log::Error("fountain: the wheel names no roulette row; no spin is sent");
    return;
  }
  // Raised before the storage check, because its result comes by callback and a second click could
  // arrive meanwhile. It also blocks page turns, so every way out has to lower it: a declined
  // prompt, a missing session, an error and the answer itself.
  _isRouletteSpinOn = true;
  Engine::Ref<BuildingFountainControlBoard> self = this;
  // A declined storage prompt sends nothing and frees the spin again.
  GameItem::UIMaxStack::CheckMaxStack(
      GameItem::MaxStackUIType::ForceEnter, row->RewardItemID, 1,
      [self] {
        if (BuildingFountainControlBoard* board = self.Get()) board->_Send();
      },
      [self] {
        if (BuildingFountainControlBoard* board = self.Get()) board->_isRouletteSpinOn = false;
      });
}

void BuildingFountainControlBoard::_Send() {
  Network::GameSession* session = Session();
  if (!session) {
    // No answer will come to lower the flag, and leaving it up would refuse later spins and page
    // turns.
    _isRouletteSpinOn = false;
    return;
  }
  // Disabled by hand for the time the request is under way; the next _Draw works out the state
  // again from the count and _wait.
  if (Drovane::DisableStateButton* button = spinStartBtn.Get()) button->SetDisableState(true);
  auto req = std::make_unique<CG::CGBuildingFountainRouletteReqPacket>();
  req->BuildingTableId = _buildingTableId;
  Engine::Ref<BuildingFountainControlBoard> self = this;
  session->SendPacket<CG::GCBuildingFountainRouletteAnsPacket>(
      std::move(req), PellowShare::Packet::CGPacketId::GC_BuildingFountainRouletteAnsPacketId,
      std::function<void(CG::GCBuildingFountainRouletteAnsPacket&)>(
          [self](CG::GCBuildingFountainRouletteAnsPacket& ans) {
            if (BuildingFountainControlBoard* board = self.Get()) board->OnSpinAnswer(ans);
          }),
      [self](PellowBase::ContentsErrorCode) {
        BuildingFountainControlBoard* board = self.Get();
        if (!board) return;
        board->_isRouletteSpinOn = false;
        if (BuildingFountainUI* owner = board->ownerUI.Get()) owner->Close();
      });
}

void BuildingFountainControlBoard::OnSpinAnswer(const CG::GCBuildingFountainRouletteAnsPacket& ans) {
  // The mirror and the board's copy are updated before the reward lists are checked, so the new
  // spin count is kept even if there is nothing to show.
  if (auto* mirror = Network::ServerDataContainer::TryInstance()) mirror->OverwriteFountainDatas(&ans.datas);
  for (const auto& d : ans.datas)
    if (d.BuildingTableId == _buildingTableId) _buildingData = d;
  BuildingFountainUI* owner = ownerUI.Get();
  SpinWheelBoard* wheel = spinWheel.Get();
  // Empty lists count as missing: there is no package to stop on.
  if (ans.RewardItemPackageIds.empty() || ans.RewardItems.empty() || !wheel) {
    _isRouletteSpinOn = false;
    UIToastMessage::Show(Localization::GetLocalString("SystemInfo/MaxStack_Message_Deleted"));
    if (owner) owner->Close();
    return;
  }
  // Must go up before _isRouletteSpinOn goes down at the end, so there is no gap in which a click
  // could start a second spin.
  _wait = true;
  // _TurnAllowed looks only at _isRouletteSpinOn, which is lowered before the wheel stops, so the
  // page buttons are locked here for the length of the turn.
  if (owner) owner->EnablePrevNextBtn(false);
  Engine::Ref<BuildingFountainControlBoard> self = this;
  // The answer is only borrowed by reference, while the rewards are needed when the wheel stops,
  // so the callback carries a copy.
  std::vector<PellowBase::SimpleRewardItem> rewards = ans.RewardItems;
  wheel->SpinOffBonus(
      [self, rewards] {
        BuildingFountainControlBoard* board = self.Get();
        if (!board) return;
        // Lowered before _Draw, which reads it to decide whether the spin button works again.
        board->_wait = false;
        board->_Draw();
        if (BuildingFountainUI* w = board->ownerUI.Get()) {
          w->EnablePrevNextBtn(true);
          w->ShowRewardAnimation(rewards);
        }
      },
      ans.RewardItemPackageIds);
  // Shows the new count at once; as _wait is up, the button stays disabled even if spins are left.
  _Draw();
  _isRouletteSpinOn = false;
}

void BuildingFountainControlBoard::OnClickDisable() {
  // The button is also disabled during a turn, when spins may remain, so the message about having
  // none would be wrong.
  if (_wait) return;
  UIToastMessage::Show(Localization::GetLocalString("Ranch/Toast_Fountain_Roulette_Opportunity_Zero"));
}

void BuildingFountainControlBoard::TestSampleRecord(int16_t spinsLeft) {
  PellowBase::BuildingFountainData d;
  d.BuildingTableId = _buildingTableId;
  d.BoardType = PellowBase::DailyRouletteBoardType::DailyRoulette12;
  // Limits the argument to 0 or 1: 3 becomes 1 and -2 becomes 0. The record goes to this board
  // alone, not to the mirror.
  d.OpportunityCount = std::clamp<int16_t>(spinsLeft, 0, 1);
  d.MaxOpportunityCount = 5;
  d.CreatedTime = GameTime::UtcNow();
  d.EndTime = GameTime::UtcNow().AddHours(1);
  _buildingData = d;
  _Draw();
}

void BuildingFountainControlBoard::TestSampleSpin() {
  CG::GCBuildingFountainRouletteAnsPacket ans;
  ans.RewardItemPackageIds = {64, 65, 66};
  PellowBase::SimpleRewardItem item;
  item.ItemTableId = 1;
  item.ItemAmount = 1000;
  ans.RewardItems = {item};
  // Sends the current record back unchanged, so a sample spin does not lower the count.
  // OnSpinAnswer then handles it like a server answer and writes the list to the mirror too.
  if (_buildingData) ans.datas = {*_buildingData};
  OnSpinAnswer(ans);
}

// ---- info board ----

void BuildingFountainInfoBoard::RemapReferences(const Engine::CloneMap& map) {
  // This override replaces the base version, so the shared references are remapped only through
  // this call.
  BuildingFountainBoardBase::RemapReferences(map);
  map.Remap(itemDesc);
}

// Needs no server record: the level alone picks the roulette row and fills both texts, so one
// board can be reused for level after level.
void BuildingFountainInfoBoard::UpdateUI(int buidingLevel) {
  _buildingLevel = buidingLevel;
  _rouletteData = RouletteOf(buidingLevel);
  if (SpinWheelBoard* wheel = spinWheel.Get(); wheel && _rouletteData) wheel->InitSpinWheel(_rouletteData->Id);
  Show(itemDesc, false);
  if (Engine::Text* t = titleInfo.Get())
    t->SetText(Localization::GetLocalString("Ranch/UI_Fountain_Roulette_Title_Lv", buidingLevel));
  if (Engine::Text* t = remainInfo.Get())
    t->SetText(Localization::GetLocalString("Ranch/UI_Fountain_Roulette_Info_Desc", buidingLevel));
  // A preview has no spins of its own, so the counter and cooldown parts that MakeBoard created
  // are hidden. Make gives info boards no spin button, and the null test below allows for that.
  if (UITimeCounterComponent* counter = timeComponent.Get()) counter->gameObject()->SetActive(false);
  Show(coolComponents, false);
  if (Drovane::DisableStateButton* button = spinStartBtn.Get()) button->gameObject()->SetActive(false);
}

// ---- window ----

Drovane::BaseUI* BuildingFountainUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<BuildingFountainUI>();
  Engine::Ref<BuildingFountainUI> self(ui);
  auto* control = MakeBoard<BuildingFountainControlBoard>(go, "controlBoard", ui);
  Engine::Ref<BuildingFountainControlBoard> controlRef = control;
  auto* spin = Child(control->gameObject(), "spinStartBtn")->AddComponent<Drovane::DisableStateButton>();
  // The bound action is empty because the two listeners below handle the clicks, one for each
  // state of the button.
  Drovane::ButtonBinding::Bind(spin, "OnClickRouletteStart", [] {});
  spin->OnClickNoraml().AddPersistentListener([controlRef] {
    if (BuildingFountainControlBoard* b = controlRef.Get()) b->OnClickRouletteStart();
  });
  spin->OnClickDisable().AddPersistentListener([controlRef] {
    if (BuildingFountainControlBoard* b = controlRef.Get()) b->OnClickDisable();
  });
  control->spinStartBtn = spin;
  ui->controlBoard = control;
  // Two previews are enough for any number of levels, as one slides in while the other slides out.
  // Going from level 4 to 5 to 6 uses one board, then the other, then the first again.
  for (int i = 0; i < 2; ++i) {
    auto* info = MakeBoard<BuildingFountainInfoBoard>(go, "infoBoard" + std::to_string(i), ui);
    info->itemDesc = Child(info->gameObject(), "itemDesc");
    info->gameObject()->SetActive(false);
    ui->infoBoards.push_back(info);
  }
  auto* left = Child(go, "leftBtn")->AddComponent<Engine::Button>();
  Drovane::ButtonBinding::Bind(left, "OnClickLeftButton", [self] {
    if (BuildingFountainUI* w = self.Get()) w->OnClickLeftButton();
  });
  ui->leftBtn = left;
  auto* right = Child(go, "rightBtn")->AddComponent<Engine::Button>();
  Drovane::ButtonBinding::Bind(right, "OnClickRightButton", [self] {
    if (BuildingFountainUI* w = self.Get()) w->OnClickRightButton();
  });
  ui->rightBtn = right;
  Drovane::ButtonBinding::Bind(Child(go, "closeBtn")->AddComponent<Engine::Button>(), "Close", [self] {
    if (BuildingFountainUI* w = self.Get()) w->Close();
  });
  return ui;
}

void BuildingFountainUI::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(leftBtn);
  map.Remap(rightBtn);
  map.Remap(controlBoard);
  for (auto& b : infoBoards) map.Remap(b);
  // The selection refers to one of the boards above, so it has to follow them to the clone.
  map.Remap(_selectedBoard);
}

void BuildingFountainUI::SetData(int buildingTableId) {
  _buildingTableId = buildingTableId;
  _selectedRouletteLevel = FountainLevel(buildingTableId);
  // Stays on the building's own level while _selectedRouletteLevel moves; its group index is the
  // lowest page OnClickLeftButton can reach.
  _rouletteTableData = RouletteOf(_selectedRouletteLevel);
  const Data::BuildingDailyRouletteTable* table = Roulettes();
  _lastRouletteGroupLevel = table ? table->GetLastRouletteDataGroupIndex() : 1;
  // Prepare and _Send look up and request by this id, so the control board needs it before the
  // info answer arrives.
  if (BuildingFountainControlBoard* board = controlBoard.Get()) board->SetTableId(buildingTableId);
}

void BuildingFountainUI::OnOpen() {
  RanchUI::OnOpen();
  // Hidden before the request goes out, so the window is not seen with undrawn boards; the info
  // answer shows it.
  Hide(true);
  SendInfo();
  if (BuildingFountainControlBoard* board = controlBoard.Get()) {
    board->ShowSpinBoard(true);
    _selectedBoard = board;
  }
  // Counts opening as a page turn, so a click within the first half second is dropped.
  _lastClickedTime = Engine::Time::realtimeSinceStartup();
  for (auto& info : infoBoards)
    if (BuildingFountainInfoBoard* b = info.Get()) b->ShowSpinBoard(false);
  // The window opens on the building's own level, the lowest page, so there is nothing to the
  // left. The right button appears only if the next level has a row.
  if (Engine::Button* b = leftBtn.Get()) b->gameObject()->SetActive(false);
  if (Engine::Button* b = rightBtn.Get()) b->gameObject()->SetActive(RouletteOf(_selectedRouletteLevel + 1) != nullptr);
}

// Serves both the opening and the renewal when the counter runs out. The callback ignores the
// packet's contents, because Prepare takes the record from the mirror.
void BuildingFountainUI::SendInfo() {
  Network::GameSession* session = Session();
  if (!session) return;
  auto req = std::make_unique<CG::CGBuildingFountainInfoReqPacket>();
  req->BuildingTableId = _buildingTableId;
  Engine::Ref<BuildingFountainUI> self = this;
  session->SendPacketAutoLockT<CG::GCBuildingFountainInfoAnsPacket>(
      std::move(req), PellowShare::Packet::CGPacketId::GC_BuildingFountainInfoAnsPacketId,
      std::function<void(CG::GCBuildingFountainInfoAnsPacket&)>([self](CG::GCBuildingFountainInfoAnsPacket&) {
        BuildingFountainUI* w = self.Get();
        if (!w) return;
        w->Hide(false);
        BuildingFountainControlBoard* board = w->controlBoard.Get();
        if (!board || !board->Prepare()) w->Close();
      }),
      [self](PellowBase::ContentsErrorCode) {
        if (BuildingFountainUI* w = self.Get()) w->Close();
      },
      true);
}

bool BuildingFountainUI::_TurnAllowed() {
  BuildingFountainControlBoard* board = controlBoard.Get();
  if (board && board->IsRouletteSpinOn()) return false;
  // Real time since start-up: a device clock set back cannot block the turns.
  const float now = Engine::Time::realtimeSinceStartup();
  // Measured from the last accepted turn, since a refused one does not move the time. After a turn
  // at 10.0 s, a click at 10.3 is dropped and one at 10.6 passes.
  if (now - _lastClickedTime <= PageTurnDebounce) return false;
  _lastClickedTime = now;
  return true;
}

// Gives the first info board that is not on display, or null if there is none. While the control
// board is selected, that is the first live entry.
BuildingFountainInfoBoard* BuildingFountainUI::_FreeInfoBoard() const {
  for (auto& info : infoBoards)
    if (BuildingFountainInfoBoard* b = info.Get(); b && b != _selectedBoard.Get()) return b;
  return nullptr;
}

// The board must not be null. Call it after the old board has been sent off, because it overwrites
// the only record of which board was showing. UpdateUI is virtual: an info board draws the given
// level, while the control board ignores it and redraws its own record.
void BuildingFountainUI::_Select(BuildingFountainBoardBase* board, int level) {
  _selectedBoard = board;
  board->gameObject()->SetActive(true);
  board->ShowSpinBoard(true);
  board->UpdateUI(level);
}

void BuildingFountainUI::OnClickRightButton() {
  if (!_TurnAllowed()) return;
  // Capped at the last group: with 5 as the last, 4 goes to 5 and 5 stays 5.
  _selectedRouletteLevel = std::min(_selectedRouletteLevel + 1, _lastRouletteGroupLevel);
  if (Engine::Button* b = leftBtn.Get()) b->gameObject()->SetActive(true);
  if (Engine::Button* b = rightBtn.Get()) b->gameObject()->SetActive(RouletteOf(_selectedRouletteLevel + 1) != nullptr);
  BuildingFountainInfoBoard* next = _FreeInfoBoard();
  if (!next) return;
  next->ShowFromRight();
  if (BuildingFountainBoardBase* current = _selectedBoard.Get()) current->MoveToLeft();
  _Select(next, _selectedRouletteLevel);
}

void BuildingFountainUI::OnClickLeftButton() {
  if (!_TurnAllowed()) return;
  const int own = _rouletteTableData ? _rouletteTableData->DailyRouletteRewardGroupIndex : 1;
  // Never goes below the building's own level. With own level 3, a step from 5 shows 4 on an info
  // board, and the next step reaches 3, brings back the control board and hides the left button.
  _selectedRouletteLevel = std::max(_selectedRouletteLevel - 1, own);
  if (Engine::Button* b = rightBtn.Get()) b->gameObject()->SetActive(true);
  BuildingFountainBoardBase* next = nullptr;
  if (_selectedRouletteLevel == own) {
    next = controlBoard.Get();
    if (Engine::Button* b = leftBtn.Get()) b->gameObject()->SetActive(false);
  } else {
    next = _FreeInfoBoard();
  }
  if (!next) return;
  next->ShowFromLeft();
  // If the control board is already on display, next and current are the same, and sending it off
  // would undo the slide-in just started.
  if (BuildingFountainBoardBase* current = _selectedBoard.Get(); current && current != next) current->MoveToRight();
  _Select(next, _selectedRouletteLevel);
}

// Changes only whether the buttons react, not whether they are visible, so the paging code's
// choice of shown buttons survives a spin.
void BuildingFountainUI::EnablePrevNextBtn(bool enable) {
  if (Engine::Button* b = leftBtn.Get()) b->SetInteractable(enable);
  if (Engine::Button* b = rightBtn.Get()) b->SetInteractable(enable);
}

void BuildingFountainUI::ShowRewardAnimation(const std::vector<PellowBase::SimpleRewardItem>& rewardItems) {
  Engine::Ref<BuildingFountainUI> self = this;
  // The callback closes the fountain window too, so a rewarded spin ends the visit even if spins
  // are left.
  GameItem::RewardUI::ShowReward(RewardLines(rewardItems), nullptr, [self](Drovane::BaseUI*) {
    if (BuildingFountainUI* w = self.Get()) w->Close();
  });
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
