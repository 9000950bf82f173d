/*
 * Runs the search area screen: it shows an area's points and capture mission, sends the refresh,
 * level and reward requests, and plays the sequence in which new points appear. SetData loads an
 * area in a fixed order, _UpdateMapInfo first, because later steps read the rows and records it
 * stores. Search results from the server go into the ServerDataContainer mirror, and the screen
 * redraws from there. The appear sequence is a coroutine governed by _cancellationTokenSource,
 * through which skipping, restarting, disabling and destroying the screen stop it. Delayed
 * callbacks reach the screen through a Ref.
 */
#include "stage/search/SearchAreaUI.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "data/DefsValue.h"
#include "data/GameTime.h"
#include "data/NeighbourEnums.h"
#include "data/SearchTables.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/OperationCanceled.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/core/TimerManager.h"
#include "framework/core/Utils.h"
#include "framework/core/UtilsScreen.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/GameObjectSelector.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/CostIndicator.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/WindowParts.h"
#include "gameui/item/SearchItemComponent.h"
#include "gameui/item/UIMaxStack.h"
#include "gameui/presentation/WorldMapCloudUI.h"
#include "lobby/UIContentsUnlock.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/AttractEffect.h"
#include "stage/search/SearchAreaTargetMountSlot.h"
#include "stage/search/SearchInfoPopup.h"
#include "stage/search/SearchPointPopup.h"
#include "stage/search/SearchPoints.h"
#include "stage/search/UIChargeTicket.h"
#include "stage/worldmap/CaptureMissionRewardBox.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Search {

namespace CG = PellowShare::Packet::CGPacket;
using Drovane::UIInputLockManager;
using Network::ServerDataContainer;
using PellowShare::Packet::CGPacketId;
using WindowParts::Child;

namespace {

// A particle of a point's effect: hidden and still until the effect is switched on.
Engine::Ref<Engine::ParticleSystem> AddParticle(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = WindowParts::Child(parent, name);
  auto* particle = go->AddComponent<Engine::ParticleSystem>();
  // Switched off as well as the object itself, so that activating the object later doesn't start
  // the particle on its own.
  particle->main.playOnAwake = false;
  go->SetActive(false);
  return Engine::Ref<Engine::ParticleSystem>(particle);
}

// The point's effects: a normal and a strong one per element, the special one, and its decoration.
void BuildPointEffects(SearchPointItem* point) {
  Engine::GameObject* spot = point->gameObject();
  using E = PellowBase::CharacterElementType;
  // Five elements in two strengths make ten holders. The pairs carry pointers to the point's own
  // two dictionaries, so the assignment in the loop fills FxNormal and FxStrong in place.
  for (E element : {E::Fire, E::Ice, E::Wind, E::Light, E::Dark}) {
    for (auto [name, fxs] : {std::pair{"fxNormal_", &point->FxNormal}, std::pair{"fxStrong_", &point->FxStrong}}) {
      Engine::GameObject* holder = WindowParts::Child(spot, name + PellowBase::ToString(element));
      auto* value = holder->AddComponent<SearchPointItemFxDictionaryValue>();
      value->fxCast = AddParticle(holder, "fxCast");
      value->fxLoop = AddParticle(holder, "fxLoop");
      (*fxs)[element] = value;
    }
  }
  Engine::GameObject* special = WindowParts::Child(spot, "fxSpecial");
  auto* fx = special->AddComponent<SearchPointItemFxSpecial>();
  fx->fxCast = AddParticle(special, "fxCast");
  fx->fxLoopBack = AddParticle(special, "fxLoopBack");
  point->FxSpecial = fx;
  point->fxFrontObj = WindowParts::Child(spot, "fxFrontObj");
  point->fxBackObj = WindowParts::Child(spot, "fxBackObj");
}

// Both lock keys are made once and shared by all instances of this screen, while _uiClosingKey is
// made for each screen in Awake.
const std::string kPointPopupKey = Drovane::Utils::AutoKeyGen();
const std::string kSearchInfoKey = Drovane::Utils::AutoKeyGen();

const Data::DataTable* Tables() { return Data::DataTable::Instance(); }
ServerDataContainer* Mirror() { return ServerDataContainer::TryInstance(); }

// Null when there is no controller or it has no session; the senders below then return without
// sending.
Network::GameSession* Session() {
  auto* controller = Network::NetworkController::Instance();
  return controller ? controller->GetGameSession() : nullptr;
}

// A missing table or key reads as 0, so a caller can't tell it from a configured 0.
int32_t SearchConfig(Data::SearchConfigKey key) {
  const Data::DataTable* tables = Tables();
  if (!tables || !tables->searchConfigTable) return 0;
  auto it = tables->searchConfigTable->keyValues.find(key);
  return it == tables->searchConfigTable->keyValues.end() ? 0 : it->second;
}

const Data::SearchGroupData* GroupRow(int32_t id) {
  const Data::DataTable* tables = Tables();
  return tables && tables->searchGroupTable ? tables->searchGroupTable->GetSearchGroupData(id) : nullptr;
}

// Uses FindMountData, whose result is tested for null, and not GetMountData, which raises an error
// for an unknown id. A bad id in a group row therefore doesn't stop the points from being laid
// out.
const Data::MountTableData* MountRow(int32_t id) {
  const Data::DataTable* tables = Tables();
  return tables && tables->mountTable ? tables->mountTable->FindMountData(id) : nullptr;
}

// Logs the id before looking for the manager, so the log shows the sound even where no
// SoundManager exists.
void Sound(int id) {
  SearchLog::Add("sound " + std::to_string(id));
  if (Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(id, Drovane::AssetCacheType::OutGame, 0.0f, 1.0f, false);
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->SetText(value);
}

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
  if (go) Drovane::Utils::SetObjectActive(go.Get(), on);
}

// Waits game time under the sequence's token and logs the wait.
// Touches stay locked until the popup's card and picture have loaded.
Engine::Task<> FillPointPopup(Engine::Ref<SearchPointPopup> popup, int32_t mapId, uint8_t spotIndex) {
  // An exception ends here because the lock must be released whether or not the popup filled;
  // otherwise touches would stay blocked.
  try {
    if (SearchPointPopup* p = popup.Get()) co_await p->SetSelectedSpotInfo(mapId, spotIndex);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("search: the point popup did not fill: ") + e.what());
  }
  UIInputLockManager::CancelLock(kPointPopupKey);
}

// Takes milliseconds and passes seconds to Delay, so 500 becomes 0.5. Cancelling the token ends
// the wait with OperationCanceled, which _PlaySearchPointAppear catches.
Engine::Task<> Wait(int32_t ms, Engine::CancellationToken token) {
  SearchLog::Add("wait " + std::to_string(ms));
  co_await Engine::Task<>::Delay(static_cast<float>(ms) / 1000.0f, std::move(token));
}

// A spot whose group row is missing counts as an item, so it is sorted with the rewards and not
// with the mounts.
bool IsItem(const PellowBase::SearchSpotData& spot) {
  const Data::SearchGroupData* row = GroupRow(spot.SearchGroupId);
  return !row || row->IsRewardSpot();
}

}  // namespace

// The hash is the key under which _animClipLength holds this state's clip length, so OnEnable and
// the appear sequence must use the same one.
const int SearchAreaUI::_AnimationStateType1 = Engine::Animator::StringToHash(SearchAreaUI::ScreenStateType1);
const int SearchAreaUI::_AnimationStateType2 = Engine::Animator::StringToHash(SearchAreaUI::ScreenStateType2);

// ---- TargetMountSlot ----

std::string TargetMountSlot::GoalText() const {
  if (Complete()) return Localization::GetLocalString("SystemInfo/Button_Complet");
  return Engine::Format::Composite("{0}/{1}", captured, max);
}

float TargetMountSlot::Fill() const {
  // A goal of zero or less gives a full bar and keeps the division below from having a zero
  // divisor. With 2 of 8 captured the result is 0.25.
  if (Complete() || max <= 0) return 1.0f;
  return static_cast<float>(captured) / static_cast<float>(max);
}

// ---- layout ----

Drovane::BaseUI* SearchAreaUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<SearchAreaUI>();
  Engine::Ref<SearchAreaUI> self(ui);
  // Shared by the buttons whose handlers take no arguments. The Ref is tested at the touch, so a
  // handler that outlives the screen does nothing.
  auto bind = [self](Engine::Button* button, const char* handler, void (SearchAreaUI::*call)()) {
    Drovane::ButtonBinding::Bind(button, handler, [self, call] {
      if (SearchAreaUI* s = self.Get()) (s->*call)();
    });
  };
  ui->stageName = WindowParts::AddText(go, "stageName");
  ui->stageSearchLevel = WindowParts::AddText(go, "stageSearchLevel");
  ui->stageSearchLevelFxObj = Child(go, "stageSearchLevelFxObj");
  Engine::GameObject* hud = Child(go, "remainTimeHud");
  ui->remainTimeHud = hud;
  ui->remainTime = WindowParts::AddText(hud, "remainTime");
  ui->serachInfoIconSprite = Engine::Sprite::Create("Search/SearchInfoIcon", {0, 0, 128, 128});
  ui->locatorRoot = Child(go, "locatorRoot");
  // The template for the points. _InitInstance switches it off and clones it once for each place
  // the locator gives, so a part added here appears on each point.
  Engine::GameObject* spot = Child(ui->locatorRoot.Get(), "spotPrefab");
  spot->AddComponent<Drovane::ButtonEx>();
  auto* point = spot->AddComponent<SearchPointItem>();
  BuildPointEffects(point);
  point->rewardItemComponent = Child(spot, "rewardItemComponent")->AddComponent<GameItem::SearchItemComponent>();
  point->rewardText = WindowParts::AddText(spot, "reward");
  point->dimmedObjects = {Child(spot, "dimmed")};
  point->notDimmedObjects = {Child(spot, "notDimmed")};
  auto* clearState = Child(spot, "clearStateSelector")->AddComponent<Drovane::GameObjectSelector>();
  // The order fixes the selector's indices: 0 open, 1 clear, 2 fail. It is the same order as the
  // spot's Clear values, where 1 is set on collecting and 2 selects the failure message.
  for (const char* state : {"open", "clear", "fail"})
    clearState->selectObjects.emplace_back(Child(clearState->gameObject(), state));
  point->clearStateSelector = clearState;
  point->newMark = Child(spot, "newMark");
  point->collectionMark = Child(spot, "collectionMark");
  point->rewardAttract = Ranch::Building::UI::AttractEffect::Build(Child(spot, "rewardAttract"));
  ui->spotPrefab = point;
  // The target mounts' box, 600 wide, slid in from the left edge.
  Engine::GameObject* targetBox = Child(go, "targetMountBox");
  targetBox->rectTransform()->SetSizeDelta({600.0f, 240.0f});
  // The same position OnClickShowOrHideTargetMountBox computes for a hidden box 600 wide, so the
  // first slide starts from where a hide would end.
  targetBox->rectTransform()->SetAnchoredPosition({SearchAreaUI::TargetMountBoxPeek - 600.0f, 0.0f});
  ui->targetMountBox = targetBox->rectTransform();
  ui->targetMountSlotGridRectTr = Child(targetBox, "targetMountSlotGridRectTr")->rectTransform();
  // Made unbound because it is only a template; UpdateTargetMountInfo binds each copy after
  // cloning it.
  ui->originTargetMountSlot = SearchAreaTargetMountSlot::Make(targetBox, false);
  ui->originTargetMountSlot->gameObject()->SetActive(false);
  for (bool show : {true, false}) {
    auto* button = WindowParts::AddButton(targetBox, show ? "showTargetBoxBtnObj" : "hideTargetBoxBtnObj");
    Drovane::ButtonBinding::Bind(button, "OnClickShowOrHideTargetMountBox", [self, show] {
      if (SearchAreaUI* s = self.Get()) s->OnClickShowOrHideTargetMountBox(show);
    });
    (show ? ui->showTargetBoxBtnObj : ui->hideTargetBoxBtnObj) = button->gameObject();
  }

  Engine::GameObject* menus = Child(go, "bottomMenus");
  ui->bottomMenus = menus;
  // Index 0 is left and 1 is right throughout: here, in levelArrowBtns and in the side argument
  // used by _SetSearchLevelChangeArrowBtn.
  const char* arrows[2] = {"OnClickLeftLevelChange", "OnClickRightLevelChange"};
  void (SearchAreaUI::*arrowCalls[2])() = {&SearchAreaUI::OnClickLeftLevelChange,
                                           &SearchAreaUI::OnClickRightLevelChange};
  for (int i = 0; i < 2; ++i) {
    Engine::GameObject* arrow = Child(menus, i == 0 ? "levelArrowLeft" : "levelArrowRight");
    bind(arrow->AddComponent<Drovane::ButtonEx>(), arrows[i], arrowCalls[i]);
    ui->levelArrowBtns[i] = arrow;
    auto& looks = i == 0 ? ui->leftArrowImgs : ui->rightArrowImgs;
    // Slot 0 holds the locked look and slot 1 the open look; _SetSearchLevelChangeArrowBtn
    // switches them by these indices.
    looks[0] = Child(arrow, "locked");
    looks[1] = Child(arrow, "open");
  }
  Engine::GameObject* cost = Child(menus, "costIndicatorOneShot");
  auto* indicator = cost->AddComponent<CostIndicator>();
  indicator->textCost = WindowParts::AddText(cost, "textCost");
  auto* search = WindowParts::AddButton<Drovane::DisableStateButton>(menus, "searchButton");
  // The named binding does nothing itself. The work sits in the two listeners below, one for the
  // normal touch and one for the disabled touch, so a single touch doesn't run it twice.
  Drovane::ButtonBinding::Bind(search, "OnSearchOne", [] {});
  search->OnClickNoraml().AddPersistentListener([self] {
    if (SearchAreaUI* s = self.Get()) s->OnSearchOne();
  });
  search->OnClickDisable().AddPersistentListener([self] {
    if (SearchAreaUI* s = self.Get()) s->ClickSearchStaminaNotEnough();
  });
  // The search button's disabled touch, reachable by its own name while the tickets fall short.
  auto* notEnough = WindowParts::AddButton(menus, "searchNotEnough");
  bind(notEnough, "ClickSearchStaminaNotEnough", &SearchAreaUI::ClickSearchStaminaNotEnough);
  ui->searchNotEnough = notEnough->gameObject();
  indicator->linkedButton = search;
  ui->searchButton = search;
  ui->costIndicatorOneShot = indicator;
  auto* toggle = WindowParts::AddButton(menus, "toggleAutoCollect");
  ui->toggleAutoCollectMark = WindowParts::AddText(toggle->gameObject(), "mark");
  // Reads the cached value at the time of the touch and passes its opposite, so the button needs
  // no state of its own.
  Drovane::ButtonBinding::Bind(toggle, "OnClickToggleAutoCollect", [self] {
    if (SearchAreaUI* s = self.Get()) s->OnClickToggleAutoCollect(!s->_autoCollectToggleCache);
  });
  bind(WindowParts::AddButton(menus, "infoButton"), "OnClickSearchInfo", &SearchAreaUI::OnClickSearchInfo);
  bind(WindowParts::AddButton(menus, "backButton"), "OnClickBack", &SearchAreaUI::OnClickBack);
  Engine::GameObject* boxObject = Child(menus, "searchRewardBtnObj");
  auto* box = boxObject->AddComponent<Stage::CaptureMissionRewardBox>();
  box->searchRewardBtnObj = boxObject;
  box->searchRewardReadyBoxImgObj = Child(boxObject, "ready");
  box->searchRewardOpenedBoxImgObj = Child(boxObject, "opened");
  bind(boxObject->AddComponent<Drovane::ButtonEx>(), "OnClickRequestSearchAreaReward",
       &SearchAreaUI::OnClickRequestSearchAreaReward);
  ui->rewardBox = box;
  Engine::GameObject* skip = Child(go, "skipAppear");
  bind(skip->AddComponent<Drovane::ButtonEx>(), "ClickSkipSearchAppear", &SearchAreaUI::ClickSkipSearchAppear);
  ui->skipAppear = skip;
  // Hidden until the appear sequence shows it, as there is nothing to skip before that.
  skip->SetActive(false);
  return ui;
}

// ---- lifecycle ----

void SearchAreaUI::Awake() {
  BaseUI::Awake();
  const float s = Drovane::UtilsScreen::GetScreenScale();
  const float r = Drovane::UtilsScreen::GetScreenScale(1080.0f, 2508.0f);
  float k = 1.0f;
  // Below 1 the scale is inverted: s = 0.8 gives k = 1.25. Above 1/r the excess is kept: s = 1.2
  // and r = 0.9 give 1.2 / 1.111, about 1.08. In between, k stays 1. The test r > 0 guards the
  // division.
  if (s < 1.0f)
    k = 1.0f / s;
  else if (r > 0.0f && s > 1.0f / r)
    k = s / (1.0f / r);
  _contentScale = {k, k, 1.0f};
  SetActive(stageSearchLevelFxObj, false);
  // A key of its own lets this screen's closing lock be checked and released without touching
  // other locks.
  _uiClosingKey = Drovane::Utils::AutoKeyGen();
}

void SearchAreaUI::OnEnable() {
  BaseUI::OnEnable();
  if (ServerDataContainer* mirror = Mirror()) {
    Engine::Ref<SearchAreaUI> self(this);
    // A change in search tickets redraws the cost while the screen is enabled. The registration is
    // kept in _ticketCallback, which OnDisable needs to remove it.
    mirror->RegistTicketUpdateCallback(PellowBase::TicketType::Search, _ticketCallback, [self] {
      if (SearchAreaUI* s = self.Get()) s->_DrawCost();
    });
    // Remembered because the mirror may be missing here; OnDisable then has nothing to unregister.
    _ticketRegistered = true;
  }
  // The screen's clips; the built-in lengths when it carries none of its own.
  _animClipLength = Drovane::Utils::GetAnimationClipLengthMilisconds(gameObject()->GetComponent<Engine::Animator>());
  // The appear sequence divides this length among the points. With no entry it would read 0 and
  // flash them with no pause between.
  if (_animClipLength.empty()) _animClipLength[_AnimationStateType1] = SearchClips::ScreenType1Ms;
  // Restores the resting look, since a sequence cut off by OnDisable stops without showing the
  // menus again.
  SetActive(bottomMenus, true);
  SetActive(skipAppear, false);
}

void SearchAreaUI::OnDisable() {
  // A sequence still running must not touch the screen again.
  _CancelAppear();
  if (_ticketRegistered)
    if (ServerDataContainer* mirror = Mirror())
      mirror->UnRegistTicketUpdateCallback(PellowBase::TicketType::Search, _ticketCallback);
  _ticketRegistered = false;
  // These point at records held elsewhere, so they are dropped while the screen is off and not
  // kept until they might have been replaced.
  _searchData = nullptr;
  _searchMapData = nullptr;
  // Releases the lock taken by Close, so a screen that is enabled again can be closed again.
  UIInputLockManager::CancelLock(_uiClosingKey);
  BaseUI::OnDisable();
}

void SearchAreaUI::OnDestroy() {
  _CancelAppear();
  // SetData reads this value back as 1 or 0, so the toggle outlasts the screen. It is stored here
  // and not at each touch.
  Engine::PlayerPrefs::SetInt(AutoCollectKey, _autoCollectToggleCache ? 1 : 0);
  // Destroyed explicitly because the locator is put under locatorRoot only when that root exists;
  // without a root it would outlive the screen.
  if (SearchPointLocator* locator = _locator.Get()) Engine::GameObject::Destroy(locator->gameObject());
  if (_searchRemainTimer)
    if (auto* timers = Drovane::TimerManager::TryInstance()) timers->Despawn(_searchRemainTimer);
  _searchRemainTimer = {};
  BaseUI::OnDestroy();
}

void SearchAreaUI::_CancelAppear() {
  if (!_cancellationTokenSource) return;
  // The member is emptied before Cancel. The stopped coroutine then finds that its source is no
  // longer the current one and doesn't run _ForceEndSearchPointAppear on a screen that is closing
  // or restarting.
  auto source = std::move(_cancellationTokenSource);
  source->Cancel();
}

// ---- set-up ----

void SearchAreaUI::SetData(int areaId, std::function<void()> onLoadComplete) {
  // Returns before loading has finished; the caller learns of the end through onLoadComplete,
  // which isn't called if the screen goes away first.
  _SetDataAsync(Engine::Ref<SearchAreaUI>(this), areaId, std::move(onLoadComplete)).Forget();
}

Engine::Task<> SearchAreaUI::_SetDataAsync(Engine::Ref<SearchAreaUI> self, int areaId,
                                           std::function<void()> onLoadComplete) {
  SearchAreaUI* ui = self.Get();
  if (!ui) co_return;
  ui->_searchMapId = areaId;
  // Has to come before UpdateTargetMountInfo, which builds its slots from the mission row and the
  // level found here.
  ui->_UpdateMapInfo();
  ui->UpdateTargetMountInfo(true);
  // Goes through the touch handler so the cached value and the on/off mark are set together; a
  // setting never saved reads as 0, which is off.
  ui->OnClickToggleAutoCollect(Engine::PlayerPrefs::GetInt(AutoCollectKey, 0) != 0);
  co_await ui->_InitInstance();
  // Taken again after the wait, because the screen may have been destroyed in the meantime.
  ui = self.Get();
  if (!ui) co_return;
  // Needs the instances made by _InitInstance. If no locator was found the list is empty and the
  // loops over it do nothing.
  ui->_InitSearchPoint();
  ui->_SetSearchLevelChangeArrowBtn();
  // Gives the new objects one frame before the caller and the dialogue trigger are told that the
  // area is open.
  co_await Engine::Task<>::NextFrame();
  if (!self.Get()) co_return;
  if (onLoadComplete) onLoadComplete();
  if (auto* dialogue = Story::DialogueManager::TryInstance()) dialogue->TriggerOpenSearchMap(areaId);
}

// Reads the tables and the mirror afresh into the members the rest of the screen uses. Each source
// may be missing, in which case its member becomes null, empty or a default instead of keeping the
// previous area's value.
void SearchAreaUI::_UpdateMapInfo() {
  ServerDataContainer* mirror = Mirror();
  const Data::DataTable* tables = Tables();
  _searchData = mirror ? mirror->GetSearchDataByMapId(_searchMapId) : nullptr;
  // An area with no search record yet counts as level 1.
  _searchLevel = _searchData ? _searchData->SearchLevel : 1;
  _searchMapData = tables && tables->searchMapTable ? tables->searchMapTable->GetData(_searchMapId) : nullptr;
  // Cleared first so that a table without rows for this area doesn't leave the last area's levels
  // in place, which the arrows would then use.
  _searchLevelDataList.clear();
  _currentSearchLevelData = nullptr;
  if (tables && tables->searchLevelTable) {
    if (const auto* rows = tables->searchLevelTable->GetSearchLevelDatas(_searchMapId)) _searchLevelDataList = *rows;
    _currentSearchLevelData = tables->searchLevelTable->GetSearchLevelData(_searchMapId, _searchLevel);
  }
  // Depends on _currentSearchLevelData, since the level row names its capture mission; without
  // that row there is no mission and no slot.
  _searchCaptureMissionTableData = nullptr;
  if (_currentSearchLevelData && tables && tables->searchCaptureMissionTable)
    _searchCaptureMissionTableData =
        tables->searchCaptureMissionTable->GetData(_currentSearchLevelData->CaptureMission);
  _searchCaptureMissionServerData = mirror ? mirror->GetSearchCaptureMissionData(_searchMapId, _searchLevel) : nullptr;
  _searchCaptureMissionRewardServerData = mirror ? mirror->GetSearchCaptureMissionRewardData(_searchMapId) : nullptr;
  // With no record the end is set to now. _InitSearchPoint asks for an end strictly in the future,
  // so it hides the points and the timer.
  _endUtcTime = _searchData ? _searchData->ExpireTime : GameTime::UtcNow();
  SetText(stageName, _searchMapData ? _searchMapData->LocalizedName() : std::string());
  SetText(stageSearchLevel, Localization::GetLocalString("Common/UI_Level_Dot", _searchLevel));
  _CheckIsSearchAreaLevelUp();
  _InitTargetMountReward();
  _DrawCost();
  // Rows for this area and level, from which _SetStageSpot draws the rewards shown on points that
  // have no data.
  _searchDataForFakeRewards.clear();
  if (_searchMapData && tables && tables->searchGroupTable)
    if (const auto* rows = tables->searchGroupTable->GetSearchGroupData(_searchMapData->SearchGroupId, _searchLevel))
      _searchDataForFakeRewards = *rows;
}

void SearchAreaUI::_CheckIsSearchAreaLevelUp() {
  SetActive(stageSearchLevelFxObj, false);
  ServerDataContainer* mirror = Mirror();
  if (!mirror) return;
  // Two separate notices are possible. A pending level-up opens the unlock window and returns;
  // otherwise, a cleared capture mission whose stage condition is still unmet brings a toast
  // naming that stage.
  const int32_t c = _searchLevel;
  if (mirror->IsSearchAreaLevelUpOn(_searchMapId)) {
    const Data::DataTable* tables = Tables();
    // A row for the next level decides the wording. At level 2 with a level 3 row the text names
    // 3; with no such row it uses the other message and names 2.
    const bool next = tables && tables->searchLevelTable &&
                      tables->searchLevelTable->GetSearchLevelData(_searchMapId, c + 1) != nullptr;
    const std::string text = next ? Localization::GetLocalString("World/UnlcokNextSearchAreaLevel", c + 1)
                                  : Localization::GetLocalString("World/UnlcokNextSearchAreaRewardLevel", c);
    Engine::Ref<SearchAreaUI> self(this);
    SearchLog::Add("level-up notice " + text);
    // The window opens 0.2 seconds later, so both this callback and the window's own closure test
    // the Ref. The effect on the level text is switched on from that closure.
    Drovane::TimerManager::Instance()->CallAfterDelay(0.2, [self, text] {
      SearchAreaUI* s = self.Get();
      if (!s) return;
      Lobby::UIContentsUnlock::ShowContentsUnlock(s->serachInfoIconSprite, text, [self] {
        if (SearchAreaUI* screen = self.Get()) SetActive(screen->stageSearchLevelFxObj, true);
      });
    });
    return;
  }
  if (_currentSearchLevelData && mirror->CheckSearchCaptureMissonClear(_searchMapId, c) &&
      !mirror->CheckStageClear(_currentSearchLevelData->LevelUpCondition)) {
    const Data::DataTable* tables = Tables();
    const Data::StageData* stage =
        tables && tables->stage ? tables->stage->FindStageData(_currentSearchLevelData->LevelUpCondition) : nullptr;
    // The stage's name is left empty when its row can't be found, so the toast still appears.
    UIToastMessage::Show(Localization::GetLocalString("Search/Alarm_SeachRewardStageCondition",
                                                      stage ? stage->LocalizedName() : std::string()));
  }
}

void SearchAreaUI::_InitTargetMountReward() {
  ServerDataContainer* mirror = Mirror();
  if (Stage::CaptureMissionRewardBox* box = rewardBox.Get())
    box->Show(mirror ? mirror->GetSearchCaptureMissionRewardData(_searchMapId) : nullptr);
}

void SearchAreaUI::_DrawCost() {
  ServerDataContainer* mirror = Mirror();
  // Looked up again instead of using _searchData, because the ticket callback can call this at a
  // time when that member is out of date.
  const PellowBase::SearchData* data = mirror ? mirror->GetSearchDataByMapId(_searchMapId) : nullptr;
  const int32_t n = data ? data->SearchRefreshCount : 0;
  // The first price applies while the refresh count is below the configured number. With a limit
  // of 3, counts 0 to 2 use SearchTicketConsume1 and count 3 onward uses SearchTicketConsume2.
  _cost = n < SearchConfig(Data::SearchConfigKey::SearchTicketCount)
              ? SearchConfig(Data::SearchConfigKey::SearchTicketConsume1)
              : SearchConfig(Data::SearchConfigKey::SearchTicketConsume2);
  const int32_t have = mirror ? mirror->GetTicketCount(PellowBase::TicketType::Search) : 0;
  if (CostIndicator* cost = costIndicatorOneShot.Get()) cost->SetCostText(std::to_string(_cost), have >= _cost);
  // Appears exactly when the cost is shown as not affordable; holding just as many tickets as the
  // cost is enough.
  SetActive(searchNotEnough, have < _cost);
}

std::vector<TargetMountSlot> SearchAreaUI::MissionSlots(const Data::SearchCaptureMissionTableData* mission,
                                                        const PellowBase::SearchCaptureMissionData* progress,
                                                        const PellowBase::SearchCaptureMissionRewardTimeData* reward,
                                                        int32_t level) {
  std::vector<TargetMountSlot> slots;
  if (!mission) return slots;
  // The two arrays are paired by index, so reading stops at the shorter one. Three mounts with two
  // counts give two slots.
  const size_t n = std::min(mission->MountId_array.size(), mission->Count_array.size());
  if (mission->MountId_array.size() != mission->Count_array.size())
    Engine::Log::Warning("search: capture mission " + std::to_string(mission->Id) +
                         " lists unequal mounts and counts; the shorter is used");
  for (size_t i = 0; i < n; ++i) {
    TargetMountSlot slot;
    slot.mountId = mission->MountId_array[i];
    slot.max = mission->Count_array[i];
    // The empty iterator only gives `it` a type when there is no progress; the test below checks
    // progress first, so it is never compared.
    auto it = progress ? progress->CaptureMountMap.find(slot.mountId) : decltype(progress->CaptureMountMap.end()){};
    if (progress && it != progress->CaptureMountMap.end())
      slot.captured = it->second;
    else
      slot.captured = reward && reward->RewardSearchLevel >= level ? slot.max : 0;
    slots.push_back(slot);
  }
  return slots;
}

// Rebuilds the mission slots from scratch. The mission row itself isn't read again, so
// _UpdateMapInfo must run first whenever the area or level has changed.
void SearchAreaUI::UpdateTargetMountInfo(bool isInit) {
  ServerDataContainer* mirror = Mirror();
  if (SearchAreaTargetMountSlot* origin = originTargetMountSlot.Get()) origin->gameObject()->SetActive(false);
  // A capture notify calls this alone: the records are taken again, since the
  // mirror may have replaced them.
  _searchCaptureMissionServerData = mirror ? mirror->GetSearchCaptureMissionData(_searchMapId, _searchLevel) : nullptr;
  _searchCaptureMissionRewardServerData = mirror ? mirror->GetSearchCaptureMissionRewardData(_searchMapId) : nullptr;
  for (auto it = _currentTargetMountSlotList.rbegin(); it != _currentTargetMountSlotList.rend(); ++it)
    if (SearchAreaTargetMountSlot* slot = it->Get()) Engine::GameObject::Destroy(slot->gameObject());
  _currentTargetMountSlotList.clear();
  // The grid holds the mission's slots alone: whatever else was put in it goes too.
  if (Engine::RectTransform* grid = targetMountSlotGridRectTr.Get())
    for (int i = grid->childCount() - 1; i >= 0; --i) Engine::GameObject::Destroy(grid->GetChild(i)->gameObject());
  _targetMountSlots = MissionSlots(_searchCaptureMissionTableData, _searchCaptureMissionServerData,
                                   _searchCaptureMissionRewardServerData, _searchLevel);
  Engine::RectTransform* grid = targetMountSlotGridRectTr.Get();
  SearchAreaTargetMountSlot* origin = originTargetMountSlot.Get();
  if (grid && origin)
    for (const TargetMountSlot& slot : _targetMountSlots) {
      Engine::GameObject* go = Engine::GameObject::Instantiate(origin->gameObject(), grid);
      auto* made = go->GetComponent<SearchAreaTargetMountSlot>();
      // The template is inactive and a copy starts out the same, so each copy is switched on here.
      go->SetActive(true);
      // The template is unbound: each copy binds its own button.
      made->BindButton();
      made->SetMount(slot.mountId, slot.captured, slot.max);
      _currentTargetMountSlotList.emplace_back(made);
    }
  // A capture update passes false and leaves the box where the player put it; opening an area or
  // changing level passes true and slides it in.
  if (!isInit) return;
  _SlideInTargetMountBox(Engine::Ref<SearchAreaUI>(this)).Forget();
}

Engine::Task<> SearchAreaUI::_SlideInTargetMountBox(Engine::Ref<SearchAreaUI> self) {
  // Waits a frame so the slide starts after the slots have been created and not within the same
  // call.
  co_await Engine::Task<>::NextFrame();
  if (SearchAreaUI* s = self.Get()) s->OnClickShowOrHideTargetMountBox(true);
}

void SearchAreaUI::OnClickShowOrHideTargetMountBox(bool isShow) {
  Engine::RectTransform* box = targetMountBox.Get();
  if (!box) return;
  // Stops a slide still running; otherwise two tweens would pull the box towards different places
  // when the buttons are touched quickly.
  Engine::Tweens::Kill(box);
  // Set at once and not at the end of the slide, so the button on show is always the one for the
  // opposite move.
  SetActive(showTargetBoxBtnObj, !isShow);
  SetActive(hideTargetBoxBtnObj, isShow);
  // Shown, the left offset is 0. Hidden, it is the peek width minus the box's width, which leaves
  // a strip of TargetMountBoxPeek in sight.
  const float x = isShow ? 0.0f : TargetMountBoxPeek - box->sizeDelta().x;
  Engine::Tweens::AnchorPos(box, {x, box->anchoredPosition().y}, TargetMountBoxSlideSeconds)
      .SetEase(Engine::Ease::InSine)
      .SetTarget(box);
}

// ---- points ----

Engine::Task<> SearchAreaUI::_InitInstance() {
  Engine::Ref<SearchAreaUI> self(this);
  // An area without a row asks for an empty path. With no locator the function logs and returns
  // before any point is made.
  SearchPointLocator* locator = SearchPointLocator::Load(_searchMapData ? _searchMapData->PrefabPath : std::string());
  if (!locator) {
    Engine::Log::Error("search: area " + std::to_string(_searchMapId) + " has no locator; no points are shown");
    co_return;
  }
  _locator = locator;
  Engine::GameObject* root = locatorRoot.Get();
  if (root) locator->transform()->SetParent(root->transform(), false);
  // The locator is scaled as a whole, while the points are its siblings under the root; their
  // positions are multiplied by the same factor below to stay in line with it.
  locator->transform()->SetLocalScale(_contentScale);
  locator->PrepareOnSearchMapAreaEntered();
  SearchPointItem* prefab = spotPrefab.Get();
  // Points are made once for the life of the screen. Later searches and level changes reset and
  // refill these same instances.
  if (_spotInstance.empty() && prefab && root) {
    Drovane::Utils::SetObjectActive(prefab->gameObject(), false);
    int index = 0;
    for (const Engine::Vector2& at : locator->GetAllLocate()) {
      Engine::GameObject* go = Engine::GameObject::Instantiate(prefab->gameObject(), root->transform());
      go->SetName("spot" + std::to_string(index));
      go->transform()->SetLocalPosition({at.x * _contentScale.x, at.y * _contentScale.y, 0.0f});
      auto* point = go->GetComponent<SearchPointItem>();
      // Numbered from 0 in the order of GetAllLocate. _SetStageSpot relies on this order when it
      // turns a server point number into an index.
      point->instanceIndex = index++;
      Engine::Ref<SearchPointItem> pointRef(point);
      if (Drovane::ButtonEx* b = point->SearchPointButton())
        Drovane::ButtonBinding::Bind(b, "OnClick_PointPopup", [self, pointRef] {
          if (SearchAreaUI* s = self.Get())
            if (SearchPointItem* p = pointRef.Get()) s->OnClick_PointPopup(p);
        });
      point->ResetData();
      // Kept off until _SetStageSpot activates them, so an area whose search has expired shows no
      // empty points.
      go->SetActive(false);
      _spotInstance.push_back(point);
    }
  }
  co_return;
}

void SearchAreaUI::_InitSearchPoint() {
  // Chooses between a running search and an expired one. A running search is shown in its final
  // state at once, without the appear sequence.
  if (_endUtcTime > GameTime::UtcNow()) {
    _ShowRemainTimeHud();
    _SearchPointUpdateImmediately();
    return;
  }
  _EraseRemainTimeHud();
  for (SearchPointItem* point : _spotInstance) Drovane::Utils::SetObjectActive(point->gameObject(), false);
}

// Lays the server's spots onto the point instances in three passes: order the spots, give each its
// instance, then put a made-up reward on those left over. _sortedSpotPointList ends up in the
// order in which the appear sequence reveals the points.
void SearchAreaUI::_SetStageSpot() {
  _spotPointData.clear();
  const PellowBase::SearchData* data = _searchData;
  if (data) {
    // Items come first, in server order, so that the first mount can then be placed among them.
    for (const auto& spot : data->ClearList)
      if (IsItem(spot)) _spotPointData.push_back(spot);
    bool first = true;
    for (const auto& spot : data->ClearList) {
      if (IsItem(spot)) continue;
      if (first) {
        first = false;
        const int count = static_cast<int>(_spotPointData.size());
        // The upper bound is excluded. With 5 items the first mount is inserted at 0 to 4, always
        // ahead of at least one item; without items it goes to 0. Further mounts are added at the
        // end.
        const int at = count > 0 ? Engine::Random::Range(0, count) : 0;
        _spotPointData.insert(_spotPointData.begin() + at, spot);
      } else {
        _spotPointData.push_back(spot);
      }
    }
  }
  for (SearchPointItem* point : _spotInstance) {
    Drovane::Utils::SetObjectActive(point->gameObject(), true);
    // Clears data from the previous search. Below, a point without SpotData is taken as free for a
    // made-up reward, so stale data would keep the old reward on show.
    point->ResetData();
  }
  _sortedSpotPointList.clear();
  const int instances = static_cast<int>(_spotInstance.size());
  bool firstSpecial = true;
  for (const PellowBase::SearchSpotData& spot : _spotPointData) {
    const Data::SearchGroupData* row = GroupRow(spot.SearchGroupId);
    const Data::MountTableData* mount = row && !row->IsRewardSpot() ? MountRow(row->RewardMountId) : nullptr;
    // Server numbers start at 1 and instances at 0, so spot 7 uses instance 6.
    int index = spot.SpotIndex - 1;
    Defs::SearchEffectType effect = Defs::SearchEffectType::Normal;
    if (mount && mount->CharEffectType == Defs::CharEffectType::Special) {
      // A special mount ignores its server number and goes to a landmark: the first one to
      // LandmarkIndex1 with the Special effect, the next to LandmarkIndex2 with Strong. The appear
      // sequence picks the landmark animation by that effect.
      index = firstSpecial ? SearchPointLocator::LandmarkIndex1 : SearchPointLocator::LandmarkIndex2;
      effect = firstSpecial ? Defs::SearchEffectType::Special : Defs::SearchEffectType::Strong;
      firstSpecial = false;
    }
    if (index < 0 || index >= instances) {
      // A point number from the server that no locator holds would index past the points.
      Engine::Log::Warning("search: area " + std::to_string(_searchMapId) + " point " + std::to_string(spot.SpotIndex) +
                           " has no place; skipped");
      continue;
    }
    SearchPointItem* point = _spotInstance[static_cast<size_t>(index)];
    point->SearchEffectType = effect;
    point->SetData(spot, row, mount);
    // If two spots land on the same instance, the later data stays and the point is listed once,
    // at its later place, so it isn't revealed twice.
    std::erase(_sortedSpotPointList, point);
    _sortedSpotPointList.push_back(point);
  }
  if (_searchDataForFakeRewards.empty()) return;
  for (SearchPointItem* point : _spotInstance) {
    // Points holding a real spot are left alone; only the others get a random row from this area
    // and level.
    if (point->SpotData()) continue;
    // The upper bound is excluded, so the pick is always a valid index into the list, which was
    // found not to be empty above.
    const int pick = Engine::Random::Range(0, static_cast<int>(_searchDataForFakeRewards.size()));
    const Data::SearchGroupData* d = _searchDataForFakeRewards[static_cast<size_t>(pick)];
    if (!d) continue;
    // The id shown is shifted by the kind of row: a baby id of 12 is passed as 4000012 and a mount
    // id of 12 as 2000012, while an item id goes through unchanged.
    if (d->IsRewardSpot())
      point->SetFakeReward(d->RewardMountBabyId >= 1 ? d->RewardMountBabyId + 4000000 : d->RewardItemId,
                           d->RewardItemAmount);
    else
      point->SetFakeReward(d->RewardMountId + 2000000, d->RewardItemAmount);
  }
}

void SearchAreaUI::_SearchPointUpdateImmediately() {
  _SetStageSpot();
  for (SearchPointItem* point : _spotInstance) point->SetFinialSpotState();
}

// ---- remaining time ----

void SearchAreaUI::_ShowRemainTimeHud() {
  auto* timers = Drovane::TimerManager::Instance();
  // Removes a timer still running before starting another, so calling this twice doesn't leave two
  // of them updating the text.
  if (_searchRemainTimer) timers->Despawn(_searchRemainTimer);
  _searchRemainTimer = {};
  const double seconds = (_endUtcTime - GameTime::UtcNow()).TotalSeconds();
  SetText(remainTime, GameTime::ConvertRemainSecondsToText(seconds));
  Engine::Ref<SearchAreaUI> self(this);
  _searchRemainTimer = timers->SpawnTimerPerSec(
      std::max(seconds, 0.0),
      [self] {
        if (SearchAreaUI* s = self.Get()) {
          // The timer has finished, so the handle is dropped before _OnSearchTimeEnd, whose calls
          // would otherwise try to despawn it.
          s->_searchRemainTimer = {};
          s->_OnSearchTimeEnd();
        }
      },
      [self](Drovane::BaseTimer*) {
        if (SearchAreaUI* s = self.Get()) s->_OnSearchTimeUpdate();
      });
  SetActive(remainTimeHud, true);
}

void SearchAreaUI::_OnSearchTimeUpdate() {
  // Computed from the end time at each tick and not counted down, so a late tick doesn't add up to
  // a wrong display.
  SetText(remainTime, GameTime::ConvertRemainSecondsToText((_endUtcTime - GameTime::UtcNow()).TotalSeconds()));
}

void SearchAreaUI::_OnSearchTimeEnd() {
  // The clock decides, not the timer. If the timer ends while time is left, the display starts
  // again for the remainder.
  if ((_endUtcTime - GameTime::UtcNow()).TotalSeconds() > 0.0) {
    _ShowRemainTimeHud();
    return;
  }
  _EraseRemainTimeHud();
  UIToastMessage::Show(Localization::GetLocalString("Search/UI_SearchTimeout"));
  for (SearchPointItem* point : _spotInstance) point->PlaySpotEnd().Forget();
}

void SearchAreaUI::_EraseRemainTimeHud() {
  SetActive(remainTimeHud, false);
  SetText(remainTime, {});
  if (_searchRemainTimer)
    if (auto* timers = Drovane::TimerManager::TryInstance()) timers->Despawn(_searchRemainTimer);
  _searchRemainTimer = {};
}

// ---- search, level ----

bool SearchAreaUI::CheckRemainSearchReward() const {
  ServerDataContainer* mirror = Mirror();
  // Read from the mirror and not from _searchData, so the answer reflects rewards collected since
  // the area was loaded.
  const PellowBase::SearchData* data = mirror ? mirror->GetSearchDataByMapId(_searchMapId) : nullptr;
  // An expired search has nothing left to lose, so no confirmation is needed for it.
  if (!data || !(data->ExpireTime > GameTime::UtcNow())) return false;
  return std::any_of(data->ClearList.begin(), data->ClearList.end(),
                     [](const PellowBase::SearchSpotData& s) { return s.Clear == 0; });
}

void SearchAreaUI::OnSearchOne() {
  // A refresh replaces the current points, so the player is asked first while an open point
  // remains in an unexpired search.
  if (!CheckRemainSearchReward()) {
    _SendRefresh();
    return;
  }
  Engine::Ref<SearchAreaUI> self(this);
  UIMessageBox::ShowYesCancel(
      Localization::GetLocalString("Search/SearchRefresh"),
      [self] {
        if (SearchAreaUI* s = self.Get()) s->_SendRefresh();
      },
      "[!]");
}

void SearchAreaUI::_SendRefresh() {
  Network::GameSession* session = Session();
  if (!session) {
    Engine::Log::Warning("search: no game session; area " + std::to_string(_searchMapId) + " is not searched");
    return;
  }
  // Only after a session is found: without one the old search stays on screen with its timer still
  // running.
  _EraseRemainTimeHud();
  ServerDataContainer* mirror = Mirror();
  auto req = std::make_unique<CG::CGSearchRefreshReqPacket>();
  req->SearchMapId = _searchMapId;
  // Takes the level from the mirror and not from _searchLevel, with 1 when there is no mirror.
  req->SearchLevel = mirror ? mirror->GetSearchLevel(_searchMapId) : 1;
  Engine::Ref<SearchAreaUI> self(this);
  session->SendPacketAutoLockT<CG::GCSearchRefreshAnsPacket>(std::move(req), CGPacketId::GC_SearchRefreshAnsPacketId,
                                                             [self](CG::GCSearchRefreshAnsPacket& ans) {
                                                               // The mirror is updated even if the screen has gone,
                                                               // so the result isn't lost. It must also come before
                                                               // the sequence, whose _UpdateMapInfo reads the new
                                                               // points from the mirror.
                                                               if (ServerDataContainer* m = Mirror())
                                                                 m->SetSearchData(ans);
                                                               if (self.Get())
                                                                 _PlaySearchPointAppear(self, ans.SearchMapId).Forget();
                                                             });
}

void SearchAreaUI::ClickSearchStaminaNotEnough() {
  if (auto* ui = Drovane::UIManager::TryInstance())
    ui->Show<UIChargeTicket>([](UIChargeTicket* w) { w->Init(PellowBase::TicketType::Search); });
}

bool SearchAreaUI::_CheckCanLevelChangeCondition(const Data::SearchLevelData* row) const {
  ServerDataContainer* mirror = Mirror();
  if (!row || !mirror) return false;
  // A condition of 0 or less means that no stage is required.
  if (row->LevelUpCondition > 0 && !mirror->CheckStageClear(row->LevelUpCondition)) return false;
  // Level 1 needs no earlier mission. Level 3 needs the mission of level 2 cleared, as well as the
  // stage named in its own row.
  return row->SearchLevel == 1 || mirror->CheckSearchCaptureMissonClear(_searchMapId, row->SearchLevel - 1);
}

void SearchAreaUI::_SetSearchLevelChangeArrowBtn() {
  const Data::DataTable* tables = Tables();
  auto rowOf = [&](int32_t level) -> const Data::SearchLevelData* {
    return tables && tables->searchLevelTable ? tables->searchLevelTable->GetSearchLevelData(_searchMapId, level)
                                              : nullptr;
  };
  const int32_t c = _searchLevel;
  // Uses the last row of the list as the highest level, so the rows are expected in rising order.
  const int32_t last = _searchLevelDataList.empty() ? c : _searchLevelDataList.back()->SearchLevel;
  auto look = [&](int side, int32_t level) {
    // A level without a row counts as closed and gets the locked look.
    const bool open = _CheckCanLevelChangeCondition(rowOf(level));
    auto& imgs = side == 0 ? leftArrowImgs : rightArrowImgs;
    SetActive(imgs[0], !open);
    SetActive(imgs[1], open);
  };
  // An arrow is hidden at its end of the range and otherwise shown, locked or open, by the
  // condition of the level it leads to. At level 2 of 3, the left arrow looks at 1 and the right
  // one at 3.
  if (c == 1) {
    SetActive(levelArrowBtns[0], false);
    SetActive(levelArrowBtns[1], true);
    look(1, 2);
  } else if (c == last) {
    SetActive(levelArrowBtns[0], true);
    SetActive(levelArrowBtns[1], false);
    look(0, c - 1);
  } else {
    SetActive(levelArrowBtns[0], true);
    SetActive(levelArrowBtns[1], true);
    look(0, c - 1);
    look(1, c + 1);
  }
}

void SearchAreaUI::OnClickLeftLevelChange() {
  const Data::DataTable* tables = Tables();
  // Locked arrows can be touched too: _DoLevelChangeCondition tests the condition again and
  // answers with a toast.
  _DoLevelChangeCondition(tables && tables->searchLevelTable ? tables->searchLevelTable->GetSearchLevelData(
                                                                   _searchMapId, std::max(_searchLevel - 1, 0))
                                                             : nullptr);
}

void SearchAreaUI::OnClickRightLevelChange() {
  const Data::DataTable* tables = Tables();
  const int32_t last = _searchLevelDataList.empty() ? _searchLevel : _searchLevelDataList.back()->SearchLevel;
  // Capped at the highest level, so the lookup doesn't ask for a level beyond the list.
  _DoLevelChangeCondition(tables && tables->searchLevelTable ? tables->searchLevelTable->GetSearchLevelData(
                                                                   _searchMapId, std::min(_searchLevel + 1, last))
                                                             : nullptr);
}

void SearchAreaUI::_DoLevelChangeCondition(const Data::SearchLevelData* target) {
  if (!target || !_CheckCanLevelChangeCondition(target)) {
    UIToastMessage::Show(Localization::GetLocalString("Search/Alarm_SeachRewardCondition"));
    return;
  }
  // The number is copied out so that the message box callback doesn't have to keep the row
  // pointer.
  const int32_t level = target->SearchLevel;
  if (!CheckRemainSearchReward()) {
    _SendLevelChange(level);
    return;
  }
  Engine::Ref<SearchAreaUI> self(this);
  UIMessageBox::ShowYesCancel(
      Localization::GetLocalString("Search/SearchRefresh"),
      [self, level] {
        if (SearchAreaUI* s = self.Get()) s->_SendLevelChange(level);
      },
      "[!]");
}

void SearchAreaUI::_SendLevelChange(int32_t level) {
  Network::GameSession* session = Session();
  if (!session) return;
  auto req = std::make_unique<CG::CGChangeSearchLevelReqPacket>();
  req->SearchMapId = _searchMapId;
  req->SearchLevel = level;
  Engine::Ref<SearchAreaUI> self(this);
  session->SendPacketAutoLockT<CG::GCChangeSearchLevelAnsPacket>(
      std::move(req), CGPacketId::GC_ChangeSearchLevelAnsPacketId, [self](CG::GCChangeSearchLevelAnsPacket& ans) {
        // Stored before the redraw, since UpdateAfterLevelChange reads the new level and its
        // points back from the mirror.
        if (ServerDataContainer* m = Mirror()) m->SetSearchDataByChangeLevel(ans);
        if (SearchAreaUI* s = self.Get()) s->UpdateAfterLevelChange();
      });
}

void SearchAreaUI::UpdateAfterLevelChange() {
  _UpdateMapInfo();
  UpdateTargetMountInfo(true);
  // Existing instances are reused, so their old data goes first; if the new level has no running
  // search, _InitSearchPoint only hides them.
  for (SearchPointItem* point : _spotInstance) point->ResetData();
  _InitSearchPoint();
  _SetSearchLevelChangeArrowBtn();
}

// ---- touches ----

void SearchAreaUI::OnClick_PointPopup(SearchPointItem* point) {
  if (!point || !point->SpotData()) return;
  // Copied because the steps below go on using it while the point's own record may be replaced.
  const PellowBase::SearchSpotData spot = *point->SpotData();
  const Data::SearchGroupData* row = point->SpotTableData();
  const bool item = !row || row->IsRewardSpot();
  // 0 is still open. A value of 2 gives the failure message, while another non-zero value gives
  // one of two texts, for an item or for a mount.
  if (spot.Clear != 0) {
    const char* key = spot.Clear == 2 ? "Search/Cannot_Enter_Fail"
                      : item          ? "Search/Cannot_Reward_Again"
                                      : "Search/Cannot_Enter_Clear";
    UIMessageBox::ShowOK(Localization::GetLocalString(key));
    point->PlayTouch(false);
    return;
  }
  // A mount opens its popup. An item continues below and is collected directly.
  if (!item) {
    _OpenPointPopup(Engine::Ref<SearchAreaUI>(this), spot.SpotIndex).Forget();
    return;
  }
  Engine::Ref<SearchAreaUI> self(this);
  Engine::Ref<SearchPointItem> pointRef(point);
  const int32_t mapId = row->MapId != 0 ? row->MapId : _searchMapId;
  const uint8_t index = spot.SpotIndex;
  GameItem::UIMaxStack::CheckMaxStack(
      GameItem::MaxStackUIType::ForceEnter, row->RewardItemId, row->RewardItemAmount, [self, pointRef, mapId, index] {
        Network::GameSession* session = Session();
        if (!session) return;
        auto req = std::make_unique<CG::CGReceiveSearchRewardReqPacket>();
        req->SearchMapId = mapId;
        req->Index = index;
        session->SendPacketAutoLockT<CG::GCReceiveSearchRewardAnsPacket>(
            std::move(req), CGPacketId::GC_ReceiveSearchRewardAnsPacketId,
            [pointRef, mapId, index](CG::GCReceiveSearchRewardAnsPacket&) {
              if (Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get())
                sound->PlaySound(4200, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
              SearchLog::Add("sound 4200");
              // The mirror is marked first so that the point can be refilled from it just below. A
              // point that has gone in the meantime skips its visuals, but the collection is still
              // recorded.
              if (ServerDataContainer* m = Mirror()) m->UpdateSearchData(mapId, index, 1);
              if (SearchPointItem* p = pointRef.Get()) {
                p->EmitRewardAttract();
                if (const auto* now = Mirror() ? Mirror()->GetSearchPointData(mapId, index) : nullptr)
                  p->SetData(*now, p->SpotTableData(), nullptr);
                p->UpdateClear();
                p->PlayTouch(true);
              }
            });
      });
}

void SearchAreaUI::_AutoCollectAll() {
  _autoCollectSpots.clear();
  _autoCollectReward.clear();
  // Picks out reward points still open and lists what each would give. Both lists belong to the
  // screen and are cleared first, so a second call doesn't add the same points again.
  for (SearchPointItem* point : _sortedSpotPointList) {
    const Data::SearchGroupData* row = point->SpotTableData();
    if (!point->SpotData() || point->SpotData()->Clear != 0 || !row || !row->IsRewardSpot()) continue;
    _autoCollectSpots.push_back(point);
    PellowBase::SimpleRewardItem reward;
    reward.ItemTableId = row->RewardItemId;
    reward.ItemAmount = row->RewardItemAmount;
    _autoCollectReward.push_back(reward);
  }
  // With nothing to collect, neither the stack check nor the request is started.
  if (_autoCollectSpots.empty()) return;
  // The request callbacks get Refs, not the raw pointers, because the points may be destroyed
  // before the answer comes.
  std::vector<Engine::Ref<SearchPointItem>> refs(_autoCollectSpots.begin(), _autoCollectSpots.end());
  const int32_t mapId = _searchMapId;
  GameItem::UIMaxStack::CheckMaxStack(GameItem::MaxStackUIType::ForceEnter, _autoCollectReward, [refs, mapId] {
    Network::GameSession* session = Session();
    if (!session) return;
    auto req = std::make_unique<CG::CGReceiveSearchRewardAllReqPacket>();
    req->SearchMapId = mapId;
    session->SendPacketAutoLockT<CG::GCReceiveSearchRewardAllAnsPacket>(
        std::move(req), CGPacketId::GC_ReceiveSearchRewardAllAnsPacketId,
        [refs, mapId](CG::GCReceiveSearchRewardAllAnsPacket&) {
          for (const auto& ref : refs) {
            SearchPointItem* p = ref.Get();
            if (!p || !p->SpotData()) continue;
            const uint8_t index = p->SpotData()->SpotIndex;
            p->EmitRewardAttract();
            if (ServerDataContainer* m = Mirror()) m->UpdateSearchData(mapId, index, 1);
            // A copy is changed and handed back, so SetData isn't given a reference to the record
            // it is about to replace.
            PellowBase::SearchSpotData spot = *p->SpotData();
            spot.Clear = 1;
            p->SetData(spot, p->SpotTableData(), nullptr);
            p->PlayTouch(true);
          }
        });
  });
}

void SearchAreaUI::OnClickToggleAutoCollect(bool value) {
  // Sets the choice only; collecting happens when the next appear sequence ends, and a search
  // already on screen stays as it is.
  _autoCollectToggleCache = value;
  SetText(toggleAutoCollectMark, value ? "on" : "off");
}

void SearchAreaUI::OnClickRequestSearchAreaReward() {
  ServerDataContainer* mirror = Mirror();
  Stage::CaptureMissionRewardBox* box = rewardBox.Get();
  // The box must be ready as well as have a record, so a touch at another time sends nothing.
  if (!mirror || !mirror->GetSearchCaptureMissionRewardData(_searchMapId) || !box || !box->IsReady()) return;
  Engine::Ref<SearchAreaUI> self(this);
  Stage::CaptureMissionRewardBox::Request(_searchMapId, [self] {
    // Redraws the box alone, from the mirror's current record.
    if (SearchAreaUI* s = self.Get()) s->_InitTargetMountReward();
  });
}

void SearchAreaUI::OnClickSearchInfo() {
  // The lock holds from the request until the popup has opened or failed, so a second touch can't
  // open another one.
  if (UIInputLockManager::IsLock(kSearchInfoKey)) return;
  _OpenSearchInfo(Engine::Ref<SearchAreaUI>(this)).Forget();
}

Engine::Task<> SearchAreaUI::_OpenSearchInfo(Engine::Ref<SearchAreaUI> self) {
  auto* ui = Drovane::UIManager::TryInstance();
  if (!ui) co_return;
  UIInputLockManager::StartLock(kSearchInfoKey, -1.0f, true);
  const int32_t mapId = self->_searchMapId;
  const int32_t level = self->_searchLevel;
  ui->Show<SearchInfoPopup>(
      [mapId, level](SearchInfoPopup* popup) {
        UIInputLockManager::CancelLock(kSearchInfoKey);
        popup->SetData(mapId, level);
      },
      nullptr, false,
      [] {
        Engine::Log::Error("search: the information popup did not open");
        // Released on failure as well, or the information button would stay dead until the program
        // ends.
        UIInputLockManager::CancelLock(kSearchInfoKey);
      });
  co_return;
}

Engine::Task<> SearchAreaUI::_OpenPointPopup(Engine::Ref<SearchAreaUI> self, uint8_t spotIndex) {
  auto* ui = Drovane::UIManager::TryInstance();
  if (!ui || UIInputLockManager::IsLock(kPointPopupKey)) co_return;
  UIInputLockManager::StartLock(kPointPopupKey, -1.0f, true);
  const int32_t mapId = self->_searchMapId;
  ui->Show<SearchPointPopup>(
      [mapId, spotIndex](SearchPointPopup* popup) {
        // The lock isn't released here but at the end of FillPointPopup, once the contents have
        // loaded; only the failure callback below releases it directly.
        FillPointPopup(Engine::Ref<SearchPointPopup>(popup), mapId, spotIndex).Forget();
      },
      nullptr, false,
      [] {
        Engine::Log::Error("search: the point popup did not open");
        UIInputLockManager::CancelLock(kPointPopupKey);
      });
  co_return;
}

// ---- appear sequence ----

Engine::Task<> SearchAreaUI::_PlaySearchPointAppear(Engine::Ref<SearchAreaUI> self, int searchMapId) {
  SearchAreaUI* ui = self.Get();
  if (!ui) co_return;
  // Stops an earlier sequence first. It finds its source replaced and ends without touching the
  // screen, so two sequences never drive the points together.
  ui->_CancelAppear();
  auto source = std::make_shared<Engine::CancellationTokenSource>();
  ui->_cancellationTokenSource = source;
  Engine::CancellationToken token = source->Token();
  Sound(4726);
  SetActive(ui->bottomMenus, false);
  SetActive(ui->skipAppear, true);
  SearchLog::Add("bottomMenus hidden, skipAppear shown");
  // Taken from the answer, then the area is read again, so that the level, cost and points below
  // are those of the new search.
  ui->_searchMapId = searchMapId;
  ui->_UpdateMapInfo();
  ui->_SetStageSpot();
  try {
    if (SearchPointLocator* locator = ui->_locator.Get()) {
      locator->PlayAnim_LandmarkDeactive1();
      locator->PlayAnim_LandmarkDeactive2();
    }
    int32_t d = 0;
    for (SearchPointItem* point : ui->_spotInstance)
      d = point->PlayAnimation(point->IsMountItem() ? "Stage_Search_Mount_Start" : "Stage_Search_Item_Start");
    co_await Wait(d, token);
    Sound(4727);
    SearchLog::Add(std::string("screen play ") + ScreenStateType1 + " layer 0 time 0");
    // The clip's events flash the instances in turn.
    const int count = static_cast<int>(self->_spotInstance.size());
    const auto clip = self->_animClipLength.find(_AnimationStateType1);
    const int32_t length = clip == self->_animClipLength.end() ? 0 : clip->second;
    // The clip's time is shared out evenly in whole milliseconds: 1500 over 10 points is 150 each,
    // and over 7 points 214. Without points the full length is waited once.
    const int32_t step = count > 0 ? length / count : length;
    for (int i = 0; i < std::max(count, 1); ++i) {
      if (count > 0) self->OnAnimationEventSpot(i);
      co_await Wait(step, token);
      if (!self.Get()) co_return;
    }
    co_await Wait(100, token);
    // Reveals the points in the order set by _SetStageSpot. The Ref is tested in the loop
    // condition, before the list is read, because each pass ends with a wait.
    for (size_t i = 0; self.Get() && i < self->_sortedSpotPointList.size(); ++i) {
      SearchPointItem* point = self->_sortedSpotPointList[i];
      SearchPointLocator* locator = self->_locator.Get();
      if (locator && (point->SearchEffectType == Defs::SearchEffectType::Special ||
                      point->SearchEffectType == Defs::SearchEffectType::Strong)) {
        // The point is hidden while its landmark plays, then shown again, so the two aren't seen
        // together. The length comes in seconds, and 1.5 is waited as 1500 ms.
        Drovane::Utils::SetObjectActive(point->gameObject(), false);
        const float seconds = point->SearchEffectType == Defs::SearchEffectType::Special
                                  ? locator->PlayAnim_LandmarkAppear1(false)
                                  : locator->PlayAnim_LandmarkAppear2(false);
        co_await Wait(static_cast<int32_t>(seconds * 1000.0f), token);
        if (!self.Get()) co_return;
        Drovane::Utils::SetObjectActive(point->gameObject(), true);
      }
      point->PlaySpotSelect();
      // The fourth point is held for a full second, the others for half of one.
      co_await Wait(i == 3 ? 1000 : 500, token);
    }
    co_await Wait(100, token);
    if (SearchAreaUI* s = self.Get()) {
      s->_OnAppearEnd();
      // Collecting waits for _OnAppearEnd, so the points are already in their final state when
      // rewards fly out of them.
      if (s->_autoCollectToggleCache) s->_AutoCollectAll();
    }
  } catch (const Engine::OperationCanceled&) {
    // Only the screen's current sequence may end itself.
    SearchAreaUI* s = self.Get();
    // A skip cancels the source but leaves it in the member, so it matches and the sequence is
    // ended here. _CancelAppear empties the member first, so nothing matches and the screen is
    // left alone.
    if (s && s->_cancellationTokenSource == source) s->_ForceEndSearchPointAppear();
  }
}

void SearchAreaUI::ClickSkipSearchAppear() {
  if (Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get()) sound->StopEffectSounds(true);
  SearchLog::Add("skip");
  // With a sequence running, cancelling is enough, as its catch block calls
  // _ForceEndSearchPointAppear. Calling that here as well would end the sequence twice and could
  // collect twice.
  if (_cancellationTokenSource)
    _cancellationTokenSource->Cancel();
  else
    _ForceEndSearchPointAppear();
}

void SearchAreaUI::_ForceEndSearchPointAppear() {
  SearchLog::Add("fade out 0.5 then in 0.1");
  if (auto* ui = Drovane::UIManager::TryInstance())
    if (auto* fade = ui->fadeOutUI.Get()) fade->StartFadeOut(0.5f, [](Drovane::FadeOutUI* f) { f->StartFadeIn(0.1f); });
  // Called once the fade-out has been started and without waiting for it, so the final state is
  // set while the screen darkens.
  _OnAppearEnd();
  SetActive(skipAppear, false);
  if (_autoCollectToggleCache) _AutoCollectAll();
}

void SearchAreaUI::_OnAppearEnd() {
  Sound(4728);
  // Sets each point directly to its final look, so the result is the same whether the sequence ran
  // through or was skipped halfway.
  for (SearchPointItem* point : _spotInstance) point->SetFinialSpotState();
  SetActive(bottomMenus, true);
  _ShowRemainTimeHud();
  // Marks that no sequence is running. The coroutine still holds its own shared pointer, so the
  // source isn't destroyed under it.
  _cancellationTokenSource.reset();
  SetActive(skipAppear, false);
  SearchLog::Add("bottomMenus shown, skipAppear hidden");
}

void SearchAreaUI::_Flash(int spot, float seconds) {
  // An index outside the instances is ignored, so a clip with more flashes than the area has
  // points does no harm.
  if (spot < 0 || spot >= static_cast<int>(_spotInstance.size())) return;
  _spotInstance[static_cast<size_t>(spot)]->PlayFlash(seconds);
}

// ---- closing ----

void SearchAreaUI::Close() {
  // A second close while the cloud is still covering the screen is dropped; the lock is released
  // by OnDisable.
  if (UIInputLockManager::IsLock(_uiClosingKey)) return;
  if (Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get()) sound->StopEffectSounds(true);
  _EraseRemainTimeHud();
  UIInputLockManager::StartLock(_uiClosingKey, -1.0f, true);
  _CloseAsync(Engine::Ref<SearchAreaUI>(this)).Forget();
}

Engine::Task<> SearchAreaUI::_CloseAsync(Engine::Ref<SearchAreaUI> self) {
  try {
    co_await WorldMapCloudUI::OpenAsync();
  } catch (...) {
    Engine::Log::Warning("search: the cloud did not cover the closing area");
  }
  co_await Engine::Task<>::Delay(0.6f);
  co_await Engine::Task<>::Delay(0.2f);
  // Named with its base class on purpose: a plain Close would call this screen's own version,
  // which returns at once because the closing lock is held.
  if (SearchAreaUI* s = self.Get()) s->BaseUI::Close();
  // Runs even if the screen has already gone, so the cloud isn't left covering what lies behind.
  co_await WorldMapCloudUI::CloseAsync(false);
}

}  // namespace VantrelPuzzle::Search
