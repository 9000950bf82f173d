/*
 * Runs the total war window: it works out the season state, asks the server to enter, and fills
 * the view for that state. LoadingTotalWarInfo is the full path, ending with the input lock
 * released and the window shown; ReloadTotalWarView repeats just the fill with the state kept from
 * the last load. Fills are numbered by _generation, which the sprite loads compare before they
 * touch the view. Click handlers take the input lock under LockKey and hand its release to the
 * popup they open.
 */
#include "stage/totalwar/UITotalWar.h"

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "PellowGameRequestsA.h"
#include "data/ConfigTables.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/MonsterTable.h"
#include "data/TotalWarTables.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/OperationCanceled.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/Utils.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/GameObjectSelector.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/WindowParts.h"
#include "hero/CharacterRenderWindowContoller.h"
#include "lobby/RankingSlot.h"
#include "lobby/UIRankingPopUp.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "scenenav/GameSceneShotCut.h"
#include "stage/totalwar/TotalWarCommon.h"
#include "stage/totalwar/UITotalWarDifficultSelectorPopup.h"
#include "stage/totalwar/UITotalWarEnter.h"
#include "stage/totalwar/UITotalWarRewardPopup.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Stage {

namespace CG = PellowShare::Packet::CGPacket;
using Drovane::UIInputLockManager;
using Network::ServerDataContainer;
using PellowShare::Packet::CGPacketId;
using WindowParts::Child;
using WindowParts::SetShown;
using WindowParts::SetText;

// ---- UITotalWarElementEffect ----

void UITotalWarElementEffect::ShowEffect(PellowBase::CharacterElementType element) {
  // Looks the element up before hiding anything: an element without an entry leaves the effects as
  // they are.
  const ElementEffectData* found = nullptr;
  for (const ElementEffectData& entry : effectData)
    if (entry.elementType == element) {
      found = &entry;
      break;
    }
  if (!found) return;
  // Hides the objects of all entries first and shows the match afterwards, so an object listed
  // under two elements still ends up visible.
  for (const ElementEffectData& entry : effectData)
    for (const auto& go : entry.gos) SetShown(go, false);
  for (const auto& go : found->gos) SetShown(go, true);
}

void UITotalWarElementEffect::RemapReferences(const Engine::CloneMap& map) {
  for (ElementEffectData& entry : effectData)
    for (auto& go : entry.gos) map.Remap(go);
}

// ---- UITotalWarView ----

void UITotalWarView::Awake() {
  // An effect assigned beforehand is kept; the children are searched just when there is none.
  if (!effectUI.IsAssigned()) effectUI = gameObject()->GetComponentInChildren<UITotalWarElementEffect>(true);
}

// Expects the start-of-fill reset in UpdateUIAsync, which also replaces a missing season with the
// no-season state, so its calls here pass a season. The period shown is the reward time, not the
// challenge time.
void UITotalWarView::_ShowRewardTakeTime(const Data::TotalWarSeasonData* season) {
  SetShown(uiTotalWarMvpEmptyRanking, false);
  SetShown(panelRewardTakeTime, true);
  if (!season) return;
  SetText(tmpRewardTakeTime,
          Localization::GetLocalString("TotalWar/SeasonPeriod", TotalWarCommon::LocalTime(season->StartRewardTime),
                                       TotalWarCommon::LocalTime(season->EndRewardTime)));
}

// Without a next season the panel stays hidden, as UpdateUIAsync left it at the start of the fill.
void UITotalWarView::_ShowNextSeason() {
  const Data::TotalWarSeasonData* next = TotalWarCommon::NextSeason();
  if (!next) return;
  SetShown(panelNextSeasonStartTime, true);
  SetText(tmpNextSeasonStartTime, TotalWarCommon::LocalTime(next->StartTime));
}

// Fills the boss part of the challenge state and returns the boss, whose element the caller needs
// for the icon and the effect. The boss comes from the Normal row of the season's battle group,
// whatever difficulty the player has chosen. Null means that no such row exists; the monster
// look-up itself throws for an unknown id, which ends in the catch of UpdateUIAsync.
const Data::MonsterData* UITotalWarView::_ShowChallengeBoss(const Data::TotalWarSeasonData& season) {
  if (auto* dialogue = Dialogue::DialogueManager::TryInstance()) dialogue->Trigger열림_총력전전투_전투준비();
  // The index follows the order in which Make adds the state objects: 0 challenge, 1 ranking
  // count, 2 reward time, 3 no season.
  if (auto* selector = stateSelector.Get()) selector->Select(0);
  const Data::TotalWarBattleData* battle =
      TotalWarCommon::BattleRow(season.BattleGroupId, PellowBase::TotalWarDifficult::Normal);
  const Data::MonsterData* boss = battle ? TotalWarCommon::Monster(battle->BossId) : nullptr;
  _bossId = battle ? battle->BossId : 0;
  Engine::Ref<UITotalWarView> self(this);
  // Started before the boss check and not awaited, so the background appears even for a season
  // without a boss and does not hold up the texts.
  if (!season.BossBg.empty()) _LoadBg(self, season.BossBg, _generation).Forget();
  if (!boss) {
    Engine::Log::Errorf("totalwar: season {} has no normal battle or boss (group {})", season.SeasonId,
                        season.BattleGroupId);
    return nullptr;
  }
  SetShown(monsterRenderTexture, true);
  if (auto* render = Hero::CharacterRenderWindowContoller::Instance()) render->LoadTotalwarCharacter(boss->Id).Forget();
  SetShown(panelMonsterName, true);
  SetText(tmpMonsterName, boss->LocalizedName());
  // Hidden until _LoadElementIcon has set the new sprite; otherwise the former boss's element
  // could show beside the new name.
  SetShown(monsterElementalIcon, false);
  return boss;
}

void UITotalWarView::_ShowChallengeTimes(const Data::TotalWarSeasonData& season) {
  SetShown(panelChallengeTime, true);
  SetText(tmpChallengeTime,
          Localization::GetLocalString("TotalWar/SeasonPeriod", TotalWarCommon::LocalTime(season.StartTime),
                                       TotalWarCommon::LocalTime(season.EndTime)));
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // Without server data or a top ranker the ranking button goes to its disabled state, which
  // answers with a toast, and the empty panel takes the place of the slot.
  const bool topRanker = mirror && mirror->TotalWarTopRankerData.has_value();
  if (auto* button = btnRanking.Get()) button->SetDisableState(!topRanker);
  SetShown(uiTotalWarMvpRanking, topRanker);
  if (topRanker)
    if (Lobby::RankingSlot* slot = uiTotalWarMvpRanking.Get())
      slot->SetRankingSlot(PellowBase::RankingType::TotalWar, &*mirror->TotalWarTopRankerData, false);
  SetShown(uiTotalWarMvpEmptyRanking, !topRanker);
  // With 5 tries a day and 3 played the text gets 2 and 5. With 5 played nothing remains, and
  // since 0 is below 1 the ready button goes to its disabled state. Missing server info counts as
  // 0 played.
  const int32_t tries = TotalWarCommon::DailyTries();
  const int32_t played = mirror && mirror->TotalWarInfo ? mirror->TotalWarInfo->PlayCount : 0;
  const int32_t remaining = tries - played;
  SetText(remainTryCount, Localization::GetLocalString("TotalWar/TodayRemainChallengeCount", remaining, tries));
  if (auto* button = btnReadyToWar.Get()) button->SetDisableState(remaining < 1);
}

// Fills the view for one state. The reset below hides the panels that depend on the state, so a
// branch has to show just what it needs. The challenge branch is the one that waits, for the
// element icon; after that wait the view is reached through self, since it may have been
// destroyed.
Engine::Task<> UITotalWarView::UpdateUIAsync(UISeasonState state) {
  Engine::Ref<UITotalWarView> self(this);
  _uiSeasonState = state;
  _bossId = 0;
  // Gives this fill its own number. Sprite loads still running for an earlier fill carry a lower
  // one and drop their result.
  ++_generation;
  const Data::TotalWarSeasonData* season = TotalWarCommon::CurrentSeason();
  SetShown(monsterRenderTexture, false);
  SetShown(panelRewardTakeTime, false);
  SetShown(panelNextSeasonStartTime, false);
  SetShown(panelMonsterName, false);
  SetShown(panelChallengeTime, false);
  // A state without its season (the dates moved on since the load) shows as no season.
  if (!season && state != UISeasonState::NoSeason) {
    Engine::Log::Warning("totalwar: no current season for the view; showing no season");
    state = UISeasonState::NoSeason;
  }
  // The table look-ups can throw, for instance on an unknown boss id. Catching here keeps what was
  // already filled and lets LoadingTotalWarInfo go on to release the lock and show the window.
  try {
    switch (state) {
      case UISeasonState::ChallengeTime: {
        // A local copy, because a second fill may raise _generation during the wait; comparing the
        // two afterwards reveals it.
        const uint64_t generation = _generation;
        if (const Data::MonsterData* boss = _ShowChallengeBoss(*season)) {
          const PellowBase::CharacterElementType element = boss->ElementType;
          // The element icon is in before the rest of the view is filled.
          co_await _LoadElementIcon(
              self,
              Hero::GetGameUIAtlasPath::GetElementSpriteName(Hero::GetGameUIAtlasPath::AtlasTypes::Common, element),
              generation);
          UITotalWarView* view = self.Get();
          // Gone, or filled again meanwhile: the newer fill shows its own view.
          if (!view || view->_generation != generation) co_return;
          if (UITotalWarElementEffect* effect = view->effectUI.Get()) effect->ShowEffect(element);
        }
        // Also reached when no boss was found: the challenge period, the ranking and the remaining
        // tries are shown all the same.
        UITotalWarView* view = self.Get();
        // The tables may have been loaded again while the icon came in.
        const Data::TotalWarSeasonData* now = TotalWarCommon::CurrentSeason();
        if (view && now) view->_ShowChallengeTimes(*now);
        break;
      }
      case UISeasonState::RankingCounting:
        if (auto* selector = stateSelector.Get()) selector->Select(1);
        SetShown(panelNextSeasonStartTime, false);
        SetShown(uiTotalWarMvpRanking, false);
        _ShowRewardTakeTime(season);
        break;
      case UISeasonState::RewardTakeTime: {
        if (auto* selector = stateSelector.Get()) selector->Select(2);
        _ShowNextSeason();
        // The slot stays visible here even without a top ranker. It then gets null and a true
        // flag, where the challenge state would switch to the empty panel; _ShowRewardTakeTime
        // hides that panel.
        const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
        const bool topRanker = mirror && mirror->TotalWarTopRankerData.has_value();
        SetShown(uiTotalWarMvpRanking, true);
        if (Lobby::RankingSlot* slot = uiTotalWarMvpRanking.Get())
          slot->SetRankingSlot(PellowBase::RankingType::TotalWar, topRanker ? &*mirror->TotalWarTopRankerData : nullptr,
                               !topRanker);
        _ShowRewardTakeTime(season);
        break;
      }
      // Takes NoSeason and any state value without a branch of its own.
      default:
        if (auto* selector = stateSelector.Get()) selector->Select(3);
        SetShown(uiTotalWarMvpRanking, false);
        SetShown(uiTotalWarMvpEmptyRanking, false);
        _ShowNextSeason();
        break;
    }
  } catch (const std::exception& e) {
    Engine::Log::Errorf("totalwar: the season view could not be filled: {}", e.what());
  }
  co_return;
}

// Static and with its arguments by value, as the view can be destroyed during the load. A missing
// sprite or an outdated generation leaves the current background in place.
Engine::Task<> UITotalWarView::_LoadBg(Engine::Ref<UITotalWarView> self, std::string address, uint64_t generation) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  auto sprite = co_await assets->LoadAssetAsync<Engine::Sprite>(address, Drovane::AssetCacheType::OutGame);
  UITotalWarView* view = self.Get();
  if (!view || view->_generation != generation || !sprite) co_return;
  if (Engine::Image* image = view->monsterBg.Get()) image->sprite = sprite;
}

// Shows the icon in the same step that sets its sprite. If the load yields nothing, the icon stays
// hidden and the awaiting fill still continues.
Engine::Task<> UITotalWarView::_LoadElementIcon(Engine::Ref<UITotalWarView> self, std::string address,
                                                uint64_t generation) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  auto sprite = co_await assets->LoadAssetAsync<Engine::Sprite>(address, Drovane::AssetCacheType::Overall);
  UITotalWarView* view = self.Get();
  if (!view || view->_generation != generation || !sprite) co_return;
  if (Engine::Image* image = view->monsterElementalIcon.Get()) {
    image->sprite = sprite;
    SetShown(view->monsterElementalIcon, true);
  }
}

// A clone must use its own children, so a reference field added to the view needs a line here as
// well; without it the clone would go on changing the source's object.
void UITotalWarView::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(uiTotalWarMvpEmptyRanking);
  map.Remap(uiTotalWarMvpRanking);
  map.Remap(stateSelector);
  map.Remap(monsterBg);
  map.Remap(monsterRenderTexture);
  map.Remap(monsterElementalIcon);
  map.Remap(panelNextSeasonStartTime);
  map.Remap(panelRewardTakeTime);
  map.Remap(panelMonsterName);
  map.Remap(panelChallengeTime);
  map.Remap(tmpNextSeasonStartTime);
  map.Remap(tmpRewardTakeTime);
  map.Remap(tmpMonsterName);
  map.Remap(tmpChallengeTime);
  map.Remap(remainTryCount);
  map.Remap(btnRanking);
  map.Remap(btnReadyToWar);
  map.Remap(btnReward);
  map.Remap(effectUI);
}

// ---- UITotalWar ----

Drovane::BaseUI* UITotalWar::Make(Engine::GameObject* go, const nlohmann::json&) {
  // Builds the window and connects its parts in code. The button handlers capture self, a Ref, and
  // so do nothing once the window is gone.
  auto* ui = go->AddComponent<UITotalWar>();
  Engine::Ref<UITotalWar> self(ui);
  ui->totalwarEnergy = WindowParts::AddText(go, "totalwarEnergy");
  Engine::GameObject* body = Child(go, "uiTotalWarView");
  auto* view = body->AddComponent<UITotalWarView>();
  Engine::GameObject* states = Child(body, "stateSelector");
  auto* selector = states->AddComponent<Drovane::GameObjectSelector>();
  // The order is fixed by the Select calls of the view, which pass 0 to 3; swapping two names
  // would show the wrong state.
  for (const char* name : {"ChallengeTime", "RankingCounting", "RewardTakeTime", "NoSeason"})
    selector->selectObjects.emplace_back(Child(states, name));
  view->stateSelector = selector;
  view->uiTotalWarMvpEmptyRanking = Child(body, "uiTotalWarMvpEmptyRanking");
  view->uiTotalWarMvpRanking = Lobby::RankingSlot::Build(Child(body, "uiTotalWarMvpRanking"));
  view->monsterBg = WindowParts::AddImage(body, "monsterBg");
  view->monsterRenderTexture = WindowParts::AddImage(body, "monsterRenderTexture");
  // Creates a panel with its text beneath it and stores both in the view, so hiding the panel
  // hides the text too.
  auto panel = [body](const char* name, const char* text, Engine::Ref<Engine::GameObject>& panelRef,
                      Engine::Ref<Engine::Text>& textRef) {
    Engine::GameObject* p = Child(body, name);
    panelRef = p;
    textRef = WindowParts::AddText(p, text);
  };
  panel("panelNextSeasonStartTime", "tmpNextSeasonStartTime", view->panelNextSeasonStartTime,
        view->tmpNextSeasonStartTime);
  panel("panelRewardTakeTime", "tmpRewardTakeTime", view->panelRewardTakeTime, view->tmpRewardTakeTime);
  panel("panelMonsterName", "tmpMonsterName", view->panelMonsterName, view->tmpMonsterName);
  panel("panelChallengeTime", "tmpChallengeTime", view->panelChallengeTime, view->tmpChallengeTime);
  // Placed under the monster name panel, which must exist by now, so the icon disappears together
  // with the name.
  view->monsterElementalIcon = WindowParts::AddImage(view->panelMonsterName.Get(), "monsterElementalIcon");
  view->remainTryCount = WindowParts::AddText(body, "remainTryCount");
  auto* effects = Child(body, "effectUI")->AddComponent<UITotalWarElementEffect>();
  // One entry with one hidden object for each listed element. The object's name ends in the enum's
  // number, so renumbering the enum would change the names that Child is given.
  for (auto element : {PellowBase::CharacterElementType::Fire, PellowBase::CharacterElementType::Ice,
                       PellowBase::CharacterElementType::Wind, PellowBase::CharacterElementType::Light,
                       PellowBase::CharacterElementType::Dark}) {
    UITotalWarElementEffect::ElementEffectData entry;
    entry.elementType = element;
    Engine::GameObject* fx = Child(effects->gameObject(), "effect" + std::to_string(static_cast<int>(element)));
    fx->SetActive(false);
    entry.gos.emplace_back(fx);
    effects->effectData.push_back(std::move(entry));
  }
  view->effectUI = effects;
  // Takes one handler for each of the button's two states: a press while disabled is not lost but
  // explains itself with a toast.
  view->btnRanking = TotalWarCommon::BindStateButton(
      body, "btnRanking", "OnClickRanking",
      [self] {
        if (UITotalWar* w = self.Get()) w->OnClickRanking();
      },
      [self] {
        if (UITotalWar* w = self.Get()) w->OnClickRankingDisabled();
      });
  view->btnReadyToWar = TotalWarCommon::BindStateButton(
      body, "btnReadyToWar", "OnClickBattleReady",
      [self] {
        if (UITotalWar* w = self.Get()) w->OnClickBattleReady();
      },
      [self] {
        if (UITotalWar* w = self.Get()) w->OnClickBattleReadyDisabled();
      });
  view->btnReward = TotalWarCommon::BindStateButton(
      body, "btnReward", "OnClickReward",
      [self] {
        if (UITotalWar* w = self.Get()) w->OnClickReward();
      },
      [self] {
        if (UITotalWar* w = self.Get()) w->OnClickRewardDisabled();
      });
  ui->uiTotalWarView = view;
  Drovane::ButtonBinding::Bind(WindowParts::AddButton(go, "closeButton"), "Close", [self] {
    if (UITotalWar* w = self.Get()) w->Close();
  });
  return ui;
}

// Turns missing tables and unreadable dates into NoSeason, so the load can go on and still end
// with a filled window.
UISeasonState UITotalWar::_GetNewUIState() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->totalWarSeasonTable) return UISeasonState::NoSeason;
  try {
    return tables->totalWarSeasonTable->GetCurrentSeasonState();
  } catch (const std::exception& e) {
    Engine::Log::Errorf("totalwar: season dates unreadable: {}; no season", e.what());
    return UISeasonState::NoSeason;
  }
}

// The full load. With hide set, the window is out of sight until the view is filled. An end
// without a season state, a session or a good answer from the server is not an error for the
// caller: the view shows no season and onLoadComplete still runs, provided the window lives.
Engine::Task<> UITotalWar::LoadingTotalWarInfo(std::function<void()> onLoadComplete, bool hide) {
  Engine::Ref<UITotalWar> self(this);
  if (hide) Hide(true);
  // Cleared first so that an old ticket count is not shown during the request; it stays empty if
  // no successful answer comes.
  SetText(totalwarEnergy, "");
  UISeasonState state = _GetNewUIState();
  if (state != UISeasonState::NoSeason) {
    auto* controller = Network::NetworkController::Instance();
    Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
    if (!session) {
      Engine::Log::Warning("totalwar: no game session for the state; showing no season");
      state = UISeasonState::NoSeason;
    } else {
      // Turns the packet's two callbacks into one awaitable result: true from the answer, false
      // from an error code. The handlers hold their own copy of the source, and they reach the
      // window through self because it may be closed before the answer arrives.
      Engine::TaskCompletionSource<bool> answered;
      session->SendPacket<CG::GCEnterTotalWarAnsPacket>(
          std::make_unique<CG::CGEnterTotalWarReqPacket>(), CGPacketId::GC_EnterTotalWarAnsPacketId,
          [self, answered](CG::GCEnterTotalWarAnsPacket& ans) mutable {
            if (UITotalWar* w = self.Get()) SetText(w->totalwarEnergy, std::to_string(ans.RemainTotlaWarTicket));
            answered.TrySetResult(true);
          },
          [answered](PellowBase::ContentsErrorCode) mutable { answered.TrySetResult(false); });
      bool ok = false;
      try {
        ok = co_await answered.task();
      } catch (const Engine::OperationCanceled&) {
        // A cancelled wait counts like a refused entry, so the view falls back to no season even
        // though the table has one.
        ok = false;
      }
      if (!ok) state = UISeasonState::NoSeason;
    }
  }
  // The window may have been destroyed during the wait, so it is looked up again here and once
  // more after the view's fill.
  UITotalWar* window = self.Get();
  if (!window) co_return;
  if (UITotalWarView* view = window->uiTotalWarView.Get()) {
    Engine::Ref<UITotalWarView> viewRef(view);
    co_await view->UpdateUIAsync(state);
  }
  window = self.Get();
  if (!window) co_return;
  // Kept for ReloadTotalWarView. The lock release, the showing of the window and the callback
  // follow in that order, so the callback meets a visible window.
  window->_prevSeasonState = state;
  UIInputLockManager::CancelLock(LockKey);
  window->Hide(false);
  if (onLoadComplete) onLoadComplete();
}

// Fills the view again without asking the server: the state is the one of the last load, and the
// ticket text stays as it is. Play count and ranking are read anew from the local server data.
void UITotalWar::ReloadTotalWarView() {
  if (UITotalWarView* view = uiTotalWarView.Get()) view->UpdateUIAsync(_prevSeasonState).Forget();
}

void UITotalWar::OnClickRanking() {
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  if (!ui) return;
  // Taken after the null check, so a missing UI manager leaves no lock behind. Both callbacks
  // given to Show cancel it, whichever of them runs.
  UIInputLockManager::StartLock(LockKey, -1.0f, true);
  ui->Show<Lobby::UIRankingPopUp>(
      [](Lobby::UIRankingPopUp* popup) {
        UIInputLockManager::CancelLock(LockKey);
        popup->Init(1);
      },
      {}, false, [] { UIInputLockManager::CancelLock(LockKey); });
}

void UITotalWar::OnClickRankingDisabled() {
  UIToastMessage::Show(Localization::GetLocalString("TotalWar/RankingCountingToast"));
}

void UITotalWar::OnClickReward() {
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  if (!ui) return;
  UIInputLockManager::StartLock(LockKey, -1.0f, true);
  ui->Show<UITotalWarRewardPopup>(
      [](UITotalWarRewardPopup* popup) {
        // The lock ends before the popup loads its content, unlike the entry and selector popups,
        // which are prepared first and unlocked afterwards.
        UIInputLockManager::CancelLock(LockKey);
        popup->LoadingAsync().Forget();
      },
      {}, false, [] { UIInputLockManager::CancelLock(LockKey); });
}

void UITotalWar::OnClickBattleReady() {
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  if (!ui) return;
  UIInputLockManager::StartLock(LockKey, -1.0f, true);
  // Server info with a SelectDifficult other than 1 leads straight to the entry popup. The value
  // 1, or no info at all, leads to the difficulty selector.
  if (mirror && mirror->TotalWarInfo && mirror->TotalWarInfo->SelectDifficult != 1) {
    ui->Show<UITotalWarEnter>([](UITotalWarEnter* enter) { TotalWarCommon::OpenEnterThenUnlock(enter).Forget(); }, {},
                              false, [] { UIInputLockManager::CancelLock(LockKey); });
    return;
  }
  // Outside a season the selector shows season 1's difficulties; a start there is the server's to refuse.
  const Data::TotalWarSeasonData* season = TotalWarCommon::CurrentSeason();
  const int32_t seasonId = season ? season->SeasonId : 1;
  ui->Show<UITotalWarDifficultSelectorPopup>(
      [seasonId](UITotalWarDifficultSelectorPopup* popup) {
        TotalWarCommon::OpenSelectorThenUnlock(popup, seasonId).Forget();
      },
      {}, false, [] { UIInputLockManager::CancelLock(LockKey); });
}

void UITotalWar::OnClickBattleReadyDisabled() {
  UIToastMessage::Show(Localization::GetLocalString("TotalWar/NoTicketNoDiaCantReward"));
}

// Releases the lock first, so it does not outlast the window, and then closes all UI. The map
// selection is entered one frame later, by a function that captures nothing and so does not depend
// on this window still existing.
void UITotalWar::Close() {
  UIInputLockManager::CancelLock(LockKey);
  if (Drovane::UIManager* ui = Drovane::UIManager::TryInstance()) ui->CloseAllUI();
  TotalWarCommon::NextFrame([] { Drovane::GameSceneShotCut::EnterMapSelectWindow(); });
}

void UITotalWar::OnEnable() {
  if (Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(EnableSound, Drovane::AssetCacheType::OutGame, 0.0f, 1.0f, false);
}

// Runs the full load again, as the new day can change the season state and the tries left. The
// window stays visible, so the lock keeps input out until LoadingTotalWarInfo cancels it at its
// end.
void UITotalWar::_OnChangedDay() {
  UIInputLockManager::StartLock(LockKey, -1.0f, true);
  LoadingTotalWarInfo({}, false).Forget();
}

}  // namespace VantrelPuzzle::Stage
