/*
 * Runs the gacha card show as a state machine: SetGachaData turns rewards into cards, and SetState
 * takes them through ReadyStart, Shuffle, Spread and Open, with OpenAll and Skip as branches, to
 * Complete, which hands the rewards to the reward window. Timelines end their stages by signals
 * that reach the OnComplete and OnEnd methods; a timeline that cannot play has its end method
 * called directly. Card opening runs in coroutines, one at a time, that share _busy, _nowCard and
 * _state with clicks and Update. GetOrBuild creates the scene's objects in code when no manager
 * exists.
 */
#include "shop/gacha/GachaCutsceneManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/EquipmentTable.h"
#include "data/ItemTable.h"
#include "data/SimpleRewardItem.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/Wait.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/timeline/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "gameui/common/OptionSettings.h"
#include "gameui/item/ItemViewSupport.h"
#include "gameui/item/RewardUI.h"
#include "shop/gacha/UIGachaPage.h"

namespace VantrelPuzzle::Shop {

using Rarity = PellowBase::EquipmentRarityType;
using Drovane::AssetCacheType;

namespace {

constexpr int kSoundShuffle = 1;
constexpr int kSoundCardOpen = 4013;
constexpr int kSoundEnd = 19;
constexpr float kParkedHeight = -999.0f;

void PlaySound(int event, AssetCacheType cache) {
  if (auto* sound = Drovane::SoundManager::Instance.Get()) sound->PlaySound(event, cache, 0.0f, 1.0f, false);
}

void StopEffects() {
  if (auto* sound = Drovane::SoundManager::Instance.Get()) sound->StopEffectSounds(true);
}

void SetActive(const Engine::Ref<Engine::GameObject>& ref, bool on) {
  if (Engine::GameObject* go = ref.Get()) go->SetActive(on);
}

// Returns null when the tables are not there or the id has no row. Cards and CardData keep the
// returned pointer, and LoadCardIcons reads through it after waiting, so rows must stay where they
// are while a show runs.
const Data::EquipmentTableData* EquipmentRow(int32_t equipTableId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->equipmentTable ? tables->equipmentTable->FindEquipmentData(equipTableId) : nullptr;
}

Engine::GameObject* Child(Engine::Transform* parent, const std::string& name, bool ui = false) {
  Engine::GameObject* go = ui ? Engine::GameObject::CreateUI(name) : Engine::GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  return go;
}

void Present(const std::string& line) {
  if (auto& present = GachaCutsceneManager::OnPresent()) present(line);
}

Engine::Task<> LoadCardIcons(Engine::Ref<GachaCard> self, uint64_t generation, const Data::EquipmentTableData* row);

}  // namespace

// ---- card ----

Rarity GachaCard::rarity() const { return _equipData ? _equipData->Rarity : Rarity::None; }

// The state is reset before the row check, so a card without a row still counts as unopened and
// can be opened later; its rarity() is then None, and its text and images stay as they were.
void GachaCard::SetCardData(bool isNew, int32_t equipmentTableId) {
  _equipData = EquipmentRow(equipmentTableId);
  cardAnimation = isNew;
  _cardState = GachaCardState::READY;
  _lastTrigger.clear();
  if (!_equipData) {
    Engine::Log::Warningf("gacha: card equipment {} has no row", equipmentTableId);
    return;
  }
  LoadCardIcons(Engine::Ref<GachaCard>(this), ++_iconGeneration, _equipData).Forget();
  if (Engine::Text* name = itemName.Get()) name->SetText(_equipData->LocalizedName());
  _SetGradeObjects();
}

// Hides the objects of every rarity before showing one group, so a reused card does not keep its
// former grade, and an object listed under two rarities still ends up shown when the chosen one
// has it.
void GachaCard::_SetGradeObjects() {
  for (auto& [rarityKey, grade] : birthGradeObjects)
    for (auto& go : grade.objects) SetActive(go, false);
  if (birthGradeObjects.empty()) return;
  auto it = birthGradeObjects.find(rarity());
  // A rarity without its own objects shows the highest configured one's.
  if (it == birthGradeObjects.end()) it = std::prev(birthGradeObjects.end());
  for (auto& go : it->second.objects) SetActive(go, true);
}

// Marks the card opened even when no trigger is found, because IsEndCutscene waits for this state
// alone. With cardAnimation false the Normal trigger is used whatever the rarity: in a scene made
// by Build, a Legend card then gets the same trigger as a Normal one.
void GachaCard::OpenCard() {
  _cardState = GachaCardState::OPENED;
  auto it = animations.find(cardAnimation ? rarity() : Rarity::Normal);
  _lastTrigger = it == animations.end() ? std::string() : it->second;
  if (_lastTrigger.empty()) return;
  if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(_lastTrigger);
}

void GachaCard::Awake() { _animator = gameObject()->GetComponent<Engine::Animator>(); }

void GachaCard::OnClickCard() {
  if (GachaCutsceneManager* manager = GachaCutsceneManager::Instance.Get()) manager->OnClickCard(this);
}

void GachaCard::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(itemBG);
  map.Remap(itemIcon);
  map.Remap(heroSymbolIcon);
  map.Remap(itemName);
  map.Remap(_animator);
  for (auto& [key, grade] : birthGradeObjects)
    for (auto& go : grade.objects) map.Remap(go);
}

namespace {

// Loads background, symbol and icon one after the other. After each wait the card is fetched again
// and its row compared, since it may have been destroyed or given other equipment meanwhile; a
// late sprite is then dropped instead of drawn on the wrong card. A card dealt the same row again
// still accepts it, because the row leads to the same sprites.
Engine::Task<> LoadCardIcons(Engine::Ref<GachaCard> self, uint64_t generation, const Data::EquipmentTableData* row) {
  using Hero::GetGameUIAtlasPath;
  const auto atlas = GetGameUIAtlasPath::AtlasTypes::Common;
  auto bg = GameItem::ItemViewSupport::LoadSprite(GetGameUIAtlasPath::GetItemRarityBgSpriteName(atlas, row->Rarity),
                                                  AssetCacheType::OutGame);
  auto bgSprite = co_await bg;
  if (GachaCard* card = self.Get(); card && card->equipData() == row)
    if (Engine::Image* image = card->itemBG.Get()) image->sprite = std::move(bgSprite);
  auto symbol = GameItem::ItemViewSupport::LoadSprite(GetGameUIAtlasPath::GetHeroSymbolSpriteName(atlas, row->HeroId),
                                                      AssetCacheType::OutGame);
  auto symbolSprite = co_await symbol;
  if (GachaCard* card = self.Get(); card && card->equipData() == row)
    if (Engine::Image* image = card->heroSymbolIcon.Get()) image->sprite = std::move(symbolSprite);
  auto icon = GameItem::ItemViewSupport::LoadSprite(row->IconPath(), AssetCacheType::Overall);
  auto iconSprite = co_await icon;
  if (!iconSprite) {
    auto none = GameItem::ItemViewSupport::LoadSprite("CommonUI[icon_none]", AssetCacheType::Overall);
    iconSprite = co_await none;
  }
  (void)generation;
  if (GachaCard* card = self.Get(); card && card->equipData() == row)
    if (Engine::Image* image = card->itemIcon.Get()) image->sprite = std::move(iconSprite);
}

}  // namespace

// ---- deck ----

void GachaDecoDeck::HideAll() {
  SetActive(uniqueDeck, false);
  SetActive(nomalDeck, false);
}

void GachaDecoDeck::SetUnique(bool unique) {
  SetActive(uniqueDeck, unique);
  SetActive(nomalDeck, !unique);
}

void GachaDecoDeck::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(uniqueDeck);
  map.Remap(nomalDeck);
}

// ---- manager ----

Engine::Ref<GachaCutsceneManager> GachaCutsceneManager::Instance;

std::function<void(const std::string&)>& GachaCutsceneManager::OnPresent() {
  static std::function<void(const std::string&)> present;
  return present;
}

// Expands rewards to one entry per card: an amount of 3 gives the same id three times, an amount
// of 0 none. The results are still item ids; SetGachaData subtracts EquipmentItemMinID, so item id
// EquipmentItemMinID + 5 means equipment 5. Without an equipment table no lookup succeeds and the
// result is empty.
std::vector<int32_t> GachaCutsceneManager::Cards(const std::vector<PellowBase::SimpleRewardItem>& rewards) {
  std::vector<int32_t> cards;
  for (const auto& r : rewards) {
    const bool ranged =
        r.ItemTableId >= Data::ItemTable::EquipmentItemMinID && r.ItemTableId <= Data::ItemTable::EquipmentItemMaxID;
    if (!ranged || !EquipmentRow(r.ItemTableId - Data::ItemTable::EquipmentItemMinID)) {
      Engine::Log::Infof("gacha: reward {} is no equipment; it shows only in the reward window", r.ItemTableId);
      continue;
    }
    for (int64_t i = 0; i < r.ItemAmount; ++i) cards.push_back(r.ItemTableId);
  }
  return cards;
}

void GachaCutsceneManager::Awake() {
  Instance = Engine::Ref<GachaCutsceneManager>(this);
  _ResetValues();
}

void GachaCutsceneManager::OnDestroy() {
  if (Instance.Get() == this) Instance = {};
}

void GachaCutsceneManager::_SetTimelineShown(const Engine::Ref<Engine::PlayableDirector>& director, bool shown) {
  if (Engine::PlayableDirector* d = director.Get()) d->gameObject()->SetActive(shown);
}

// Returns flags, buttons and timelines to their idle state but leaves _state, the cards and
// _OnEndPlay alone. It runs from Awake, SetGachaData, _Init, Complete and Build, so whatever must
// survive it has to be read before or set after the call.
void GachaCutsceneManager::_ResetValues() {
  _busy = false;
  _reserveOpenAll = OptionSettings::Settings().gachaAutoOpen;
  _animationChainTime = chainTime;
  _soundOff = false;
  SetActive(openAllBtn, false);
  _SetTimelineShown(cardShuffleTimeline, false);
  _SetTimelineShown(cardSpreadTimeline, false);
  _SetTimelineShown(cardCutSceneTimeline, false);
  SetActive(skipBtn, false);
  // A speed set outside a live graph would be lost: only live ones take it.
  for (auto* ref : {&cardShuffleTimeline, &cardSpreadTimeline, &cardCutSceneTimeline, &skipTimeline})
    if (Engine::PlayableDirector* d = ref->Get()) d->SetRootSpeed(1.0);
}

// Starts a show. The full reward list is kept for the reward window, while only equipment becomes
// cards. SetState runs the preparation at once, so _gachaData and _cutsceneType have to be filled
// before that call.
void GachaCutsceneManager::SetGachaData(const std::vector<PellowBase::SimpleRewardItem>& rewardItems, CutsceneType type,
                                        std::function<void()> endCallback) {
  _ResetValues();
  _rewardItems = rewardItems;
  _OnEndPlay = std::move(endCallback);
  _cutsceneType = type;
  _gachaData = GachaData{type, {}};
  for (int32_t id : Cards(rewardItems)) {
    const int32_t equipId = id - Data::ItemTable::EquipmentItemMinID;
    _gachaData.cardData.push_back(CardData{equipId, false, EquipmentRow(equipId)});
  }
  SetState(GachaState::ReadyStart);
}

#ifdef VANTREL_DEV_TOOLS
void GachaCard::TEST_SetRandomData() { SetCardData(false, Engine::Random::Range(1, 7)); }

namespace {

// Count rewards of random equipment rows, as a draw would answer them.
std::vector<PellowBase::SimpleRewardItem> RandomEquipment(int count) {
  std::vector<PellowBase::SimpleRewardItem> rewards;
  Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->equipmentTable || tables->equipmentTable->datas.empty()) {
    Engine::Log::Warning("gacha: no equipment table; the test show has no cards");
    return rewards;
  }
  const auto& rows = tables->equipmentTable->datas;
  for (int i = 0; i < count; ++i) {
    const auto& row = rows[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(rows.size())))];
    PellowBase::SimpleRewardItem reward;
    // The inverse of the subtraction in SetGachaData, so the reward leads back to this row. Rows
    // are drawn independently and can repeat.
    reward.ItemTableId = Data::ItemTable::EquipmentItemMinID + row.Id;
    reward.ItemAmount = 1;
    rewards.push_back(reward);
  }
  return rewards;
}

}  // namespace

void GachaCutsceneManager::Gacha1() {
  Engine::Ref<GachaCutsceneManager> self(this);
  SetGachaData(RandomEquipment(1), CutsceneType::CARD1, [self] {
    if (GachaCutsceneManager* m = self.Get()) m->TEST_EndClose();
  });
}

void GachaCutsceneManager::Gacha10() {
  Engine::Ref<GachaCutsceneManager> self(this);
  SetGachaData(RandomEquipment(10), CutsceneType::CARD10, [self] {
    if (GachaCutsceneManager* m = self.Get()) m->TEST_EndClose();
  });
}

void GachaCutsceneManager::TEST_EndClose() {
  if (auto* manager = Drovane::UIManager::TryInstance())
    if (UIGachaPage* page = manager->GetUI<UIGachaPage>()) page->PageViewChage(true);
}

GachaCard* GachaCutsceneManager::_GetCard(CutsceneType type, size_t index) const {
  const auto& cards = type == CutsceneType::CARD10 ? _card10 : _card1;
  return index < cards.size() ? cards[index].Get() : nullptr;
}
#endif

// One card of Epic rarity or above makes the whole deck unique; cards without a row do not count,
// and an empty deal gives false.
bool GachaCutsceneManager::_IsInUniqueInDeck() const {
  return std::any_of(_gachaData.cardData.begin(), _gachaData.cardData.end(), [](const CardData& c) {
    return c.eqiupData && static_cast<int>(c.eqiupData->Rarity) >= static_cast<int>(Rarity::Epic);
  });
}

void GachaCutsceneManager::_PrepareUnique(bool unique) {
  if (GachaDecoDeck* deck = decoDeck.Get()) deck->SetUnique(unique);
  if (Engine::PlayableDirector* shuffle = cardShuffleTimeline.Get()) {
    shuffle->SetTrackMuted("Unique", !unique);
    shuffle->SetTrackMuted("Normal", unique);
  }
}

void GachaCutsceneManager::_SetCutData() {
  _nowCard = _cutsceneType == CutsceneType::CARD10 ? _card10 : _card1;
  // Fewer units than cards deal what there is; the rest stay parked.
  _dealt = std::min(_nowCard.size(), _gachaData.cardData.size());
  for (size_t i = 0; i < _dealt; ++i)
    if (GachaCard* card = _nowCard[i].Get()) {
      card->SetCardData(_gachaData.cardData[i].isNew, _gachaData.cardData[i].equipTableId);
      card->gameObject()->SetActive(true);
    }
  // Undealt units are dropped from the list: with 10 units and 3 cards, _dealt is 3 and
  // IsEndCutscene checks 3. Left in, the other 7 inactive units would count as unopened cards.
  _nowCard.resize(_dealt);
}

// _ResetValues hides the skip button, so it is shown after that call. Every card of both layouts
// is deactivated and moved to local y -999, so no card of the previous show stays active;
// _SetCutData must come later, as it activates the dealt ones.
void GachaCutsceneManager::_Init() {
  _ResetValues();
  if (Engine::Text* text = openAllText.Get()) text->SetText(Localization::GetLocalString("Shop/Gacha_Open_All"));
  SetActive(skipBtn, true);
  for (auto* set : {&_card1, &_card10})
    for (auto& ref : *set)
      if (GachaCard* card = ref.Get()) {
        card->gameObject()->SetActive(false);
        Engine::Vector3 at = card->transform()->localPosition();
        at.y = kParkedHeight;
        card->transform()->SetLocalPosition(at);
      }
}

// Plays a timeline from its start, or calls endSignal directly when there is no director or asset
// that could send the signal. That call happens inside _Play, so callers must already have set the
// state or flags that the end method checks or changes.
void GachaCutsceneManager::_Play(const Engine::Ref<Engine::PlayableDirector>& director,
                                 void (GachaCutsceneManager::*endSignal)()) {
  Engine::PlayableDirector* d = director.Get();
  if (!d || !d->playableAsset) {
    (this->*endSignal)();
    return;
  }
  d->Stop();
  d->Play();
  d->SetRootSpeed(1.0);
}

// Enters a state and runs its entry work. Calls may nest: ReadyStart enters Shuffle itself, and
// with no playable shuffle or spread timeline one call goes on through Shuffle and Spread to Open.
void GachaCutsceneManager::SetState(GachaState state) {
  // Stored before the work starts, because an end method called straight from _Play compares
  // _state; with the old value it would ignore its signal and the show would stop there.
  _state = state;
  switch (state) {
    case GachaState::None:
      break;
    case GachaState::ReadyStart: {
      _Init();
      _PrepareUnique(_IsInUniqueInDeck());
      _SetCutData();
      SetState(GachaState::Shuffle);
      break;
    }
    case GachaState::Shuffle:
      PlaySound(kSoundShuffle, AssetCacheType::OutGame);
      _SetTimelineShown(cardShuffleTimeline, true);
      _SetTimelineShown(cardSpreadTimeline, false);
      _SetTimelineShown(cardCutSceneTimeline, false);
      _SetTimelineShown(skipTimeline, false);
      _Play(cardShuffleTimeline, &GachaCutsceneManager::OnCompleteShuffleCutScene);
      break;
    case GachaState::Spread:
      if (GachaDecoDeck* deck = decoDeck.Get()) {
        deck->HideAll();
        deck->SetUnique(_IsInUniqueInDeck());
      }
      _SetTimelineShown(cardShuffleTimeline, false);
      _SetTimelineShown(cardSpreadTimeline, true);
      _SetTimelineShown(cardCutSceneTimeline, false);
      _SetTimelineShown(skipTimeline, false);
      if (Engine::PlayableDirector* spread = cardSpreadTimeline.Get()) {
        const bool ten = _cutsceneType == CutsceneType::CARD10;
        // Track 0 runs for a ten-card show and track 1 for a single card; the other one is muted.
        spread->SetTrackMuted(size_t{0}, !ten);
        spread->SetTrackMuted(size_t{1}, ten);
      }
      _Play(cardSpreadTimeline, &GachaCutsceneManager::OnCompleteSpreadCutSceneCard);
      break;
    case GachaState::Open:
      Present(std::to_string(_nowCard.size()) + (_nowCard.size() == 1 ? " card" : " cards") + " spread, " +
              (_IsInUniqueInDeck() ? "unique" : "normal") + " deck");
      _busy = false;
      _SetTimelineShown(cardShuffleTimeline, false);
      _SetTimelineShown(cardSpreadTimeline, false);
      _SetTimelineShown(cardCutSceneTimeline, true);
      _SetTimelineShown(skipTimeline, false);
      _ActivateOpenAllBtn(true);
      // Nothing dealt: nothing to open.
      if (_nowCard.empty()) SetState(GachaState::Complete);
      break;
    case GachaState::OpenAll:
      _busy = true;
      SetActive(openAllBtn, false);
      _OpenAll();
      break;
    case GachaState::Skip:
      Present("skip");
      StopEffects();
      _busy = true;
      if (GachaDecoDeck* deck = decoDeck.Get()) deck->HideAll();
      SetActive(openAllBtn, false);
      SetActive(skipBtn, false);
      _SetTimelineShown(cardShuffleTimeline, false);
      _SetTimelineShown(cardSpreadTimeline, false);
      _SetTimelineShown(cardCutSceneTimeline, false);
      _SetTimelineShown(skipTimeline, true);
      _Play(skipTimeline, &GachaCutsceneManager::OnEndSkipTimeline);
      // Comes after _Play, which puts the root speed back to 1.0; set earlier, the skip timeline
      // would run at normal speed.
      for (auto* ref : {&cardShuffleTimeline, &cardSpreadTimeline, &cardCutSceneTimeline, &skipTimeline})
        if (Engine::PlayableDirector* d = ref->Get()) d->SetRootSpeed(kSkipSpeed);
      break;
    case GachaState::Complete:
      Present("every card open");
      // _soundOff says that a skip locked the sound. It has to be tested before _ResetValues
      // clears it, or the lock would stay on into the reward window.
      if (_soundOff)
        if (auto* sound = Drovane::SoundManager::Instance.Get()) sound->Unlock();
      _ResetValues();
      StartCoroutine(_ShowRewardLater());
      break;
  }
}

// Waits in real time, so a zero time scale does not hold it up. The window gets all rewards,
// including those that had no card. The callback holds the manager through a Ref, as it may be
// destroyed before the window calls back.
Engine::Routine GachaCutsceneManager::_ShowRewardLater() {
  co_yield Engine::WaitForSecondsRealtime(0.5f);
  std::vector<Network::SimpleRewardItem> shown;
  for (const auto& r : _rewardItems) shown.push_back(Network::SimpleRewardItem{r.ItemAmount, r.ItemTableId});
  Engine::Ref<GachaCutsceneManager> self(this);
  GameItem::RewardUI::ShowReward(shown, nullptr, [self](Drovane::BaseUI*) {
    StopEffects();
    PlaySound(kSoundEnd, AssetCacheType::OutGame);
    GachaCutsceneManager* manager = self.Get();
    // std::exchange empties the member before the call, so the callback runs once and may itself
    // start a new show without wiping out that show's callback.
    if (manager && manager->_OnEndPlay) std::exchange(manager->_OnEndPlay, {})();
  });
}

// The state check drops a signal that arrives after a skip has already moved the show on.
void GachaCutsceneManager::OnCompleteShuffleCutScene() {
  if (_state == GachaState::Shuffle) SetState(GachaState::Spread);
}

void GachaCutsceneManager::OnCompleteSpreadCutSceneCard() {
  if (_state == GachaState::Spread) SetState(GachaState::Open);
}

void GachaCutsceneManager::OnCompleteCardCutScene() {
  _busy = false;
  SetActive(_riderActor, false);
}

void GachaCutsceneManager::OnCompleteGachaCutScene() { SetState(GachaState::Complete); }

// A missing card counts as opened, so it cannot block the end; an empty list gives true as well.
bool GachaCutsceneManager::IsEndCutscene() const {
  return std::all_of(_nowCard.begin(), _nowCard.end(), [](const Engine::Ref<GachaCard>& c) {
    const GachaCard* card = c.Get();
    return !card || card->opened();
  });
}

void GachaCutsceneManager::_ActivateOpenAllBtn(bool value) {
  SetActive(openAllBtn, value && _state == GachaState::Open && _cutsceneType == CutsceneType::CARD10);
}

// At most one card routine runs: a new one stops the one before it, which is how a skip cuts off
// opening that is under way.
void GachaCutsceneManager::_StartCardRoutine(Engine::Routine routine) {
  if (_cardRoutine.IsRunning()) StopCoroutine(_cardRoutine);
  _cardRoutine = StartCoroutine(std::move(routine));
}

// Opens one card and ends when its presentation is over; a routine that yields it waits that long.
// Cards up to Rare play a sound and wait _animationChainTime, higher ones play the cutscene
// timeline and wait for its end signal. The reference is taken by value because the coroutine goes
// on after the caller's statement has ended.
Engine::Routine GachaCutsceneManager::_OpenCardCorutine(Engine::Ref<GachaCard> ref) {
  GachaCard* card = ref.Get();
  if (!card || card->opened()) co_return;
  card->cardAnimation = true;
  card->OpenCard();
  const int rarity = static_cast<int>(card->rarity());
  if (rarity <= static_cast<int>(Rarity::Rare)) {
    PlaySound(kSoundCardOpen, AssetCacheType::Overall);
    co_yield Engine::WaitForSecondsRealtime(_animationChainTime);
    co_return;
  }
  // The track left on is the rarity's distance from Normal: a distance of 3 keeps track 3 and
  // mutes 0, 1 and 2.
  if (Engine::PlayableDirector* cutscene = cardCutSceneTimeline.Get()) {
    // Root tracks 0-3 are Normal to Legend; any other rarity mutes them all.
    for (int track = 0; track < 4; ++track)
      cutscene->SetTrackMuted(static_cast<size_t>(track), track != rarity - static_cast<int>(Rarity::Normal));
  }
  // Must be set before _Play. Without a playable timeline _Play calls OnCompleteCardCutScene at
  // once, which clears the flag and lets the loop below end immediately; set afterwards, the flag
  // would stay true and the wait would not end.
  _busy = true;
  _Play(cardCutSceneTimeline, &GachaCutsceneManager::OnCompleteCardCutScene);
  SetActive(openAllBtn, false);
  while (_busy) co_yield nullptr;
  _ActivateOpenAllBtn(true);
}

Engine::Routine GachaCutsceneManager::_OpenOneThenCheck(Engine::Ref<GachaCard> card) {
  co_yield _OpenCardCorutine(card);
  _busy = false;
  if (IsEndCutscene()) SetState(GachaState::Complete);
}

// Refuses clicks while another card is opening, while an automatic open-all is pending, and for
// cards outside the current deal. _busy is set before the routine starts, so a second click in the
// same frame is refused as well.
void GachaCutsceneManager::_OpenCard(GachaCard* card) {
  if (_state != GachaState::Open || _busy || _reserveOpenAll || IsEndCutscene() || !card || card->opened()) return;
  if (std::none_of(_nowCard.begin(), _nowCard.end(), [card](auto& c) { return c.Get() == card; })) return;
  _busy = true;
  _StartCardRoutine(_OpenOneThenCheck(Engine::Ref<GachaCard>(card)));
}

void GachaCutsceneManager::OnClickCard(GachaCard* card) { _OpenCard(card); }

Engine::Routine GachaCutsceneManager::_OpenAllRoutine() {
  // Iterates over a copy, as _nowCard can be refilled by SetGachaData while this coroutine is
  // suspended. Cards already opened by hand return at once from _OpenCardCorutine, without a sound
  // or a wait.
  const std::vector<Engine::Ref<GachaCard>> cards = _nowCard;
  for (const auto& card : cards) co_yield _OpenCardCorutine(card);
  _busy = false;
  if (IsEndCutscene()) SetState(GachaState::Complete);
}

void GachaCutsceneManager::_OpenAll() {
  if (IsEndCutscene()) return;
  _StartCardRoutine(_OpenAllRoutine());
}

void GachaCutsceneManager::OnSkipAnimation() {
  // The skip button is offered from the start until the skip or the end.
  if (_state == GachaState::None || _state == GachaState::Skip || _state == GachaState::Complete) return;
  _reserveOpenAll = false;
  _soundOff = true;
  SetState(GachaState::Skip);
  if (auto* sound = Drovane::SoundManager::Instance.Get()) sound->Lock();
}

// Opens all dealt cards in one go with the Normal trigger, including those that were open already,
// then leaves half a second of real time before the show completes.
Engine::Routine GachaCutsceneManager::_SkipOpenRoutine() {
  for (const auto& ref : std::vector<Engine::Ref<GachaCard>>(_nowCard))
    if (GachaCard* card = ref.Get()) {
      card->cardAnimation = false;
      card->OpenCard();
    }
  co_yield Engine::WaitForSecondsRealtime(0.5f);
  _busy = false;
  if (IsEndCutscene()) SetState(GachaState::Complete);
}

void GachaCutsceneManager::OnEndSkipTimeline() {
  if (_state != GachaState::Skip) return;
  _StartCardRoutine(_SkipOpenRoutine());
}

// Takes up a reserved open-all on the first frame where the state is Open and no card is opening.
// Until then the flag makes _OpenCard refuse clicks.
void GachaCutsceneManager::Update() {
  if (_state == GachaState::Open && _reserveOpenAll && !_busy) {
    _reserveOpenAll = false;
    SetState(GachaState::OpenAll);
  }
}

void GachaCutsceneManager::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(cardShuffleTimeline);
  map.Remap(cardSpreadTimeline);
  map.Remap(cardCutSceneTimeline);
  map.Remap(skipTimeline);
  map.Remap(decoDeck);
  map.Remap(openAllBtn);
  map.Remap(openAllText);
  map.Remap(skipBtn);
  map.Remap(_riderActor);
  for (auto& c : _card1) map.Remap(c);
  for (auto& c : _card10) map.Remap(c);
}

// ---- the scene's layout ----

GachaCutsceneManager* GachaCutsceneManager::GetOrBuild() {
  if (GachaCutsceneManager* manager = Instance.Get()) return manager;
  return Build(nullptr);
}

GachaCutsceneManager* GachaCutsceneManager::Build(Engine::Transform* parent) {
  Engine::GameObject* root = Engine::GameObject::Create("GachaCutsceneManager");
  if (parent) root->transform()->SetParent(parent, false);
  Engine::Transform* at = root->transform();
  Engine::GameObject* deckObject = Child(at, "GachaDecoDeck");
  auto* deck = deckObject->AddComponent<GachaDecoDeck>();
  deck->uniqueDeck = Child(deckObject->transform(), "uniqueDeck");
  deck->nomalDeck = Child(deckObject->transform(), "nomalDeck");
  // Cards and buttons exist before the manager wakes, so its reset finds them.
  std::vector<GachaCard*> cards;
  auto makeCard = [&](Engine::Transform* set, int index) {
    Engine::GameObject* go = Child(set, "Card" + std::to_string(index), true);
    // Added before GachaCard, whose Awake looks up the Animator on the same object.
    go->AddComponent<Engine::Animator>();
    auto* card = go->AddComponent<GachaCard>();
    card->itemBG = Child(go->transform(), "itemBG", true)->AddComponent<Engine::Image>();
    card->itemIcon = Child(go->transform(), "itemIcon", true)->AddComponent<Engine::Image>();
    card->heroSymbolIcon = Child(go->transform(), "heroSymbolIcon", true)->AddComponent<Engine::Image>();
    card->itemName = Child(go->transform(), "itemName", true)->AddComponent<Engine::Text>();
    // Trigger and grade object are named after the rarity's numeric value: a value of 3 gives the
    // trigger open_3 and the object grade3. The animator has to know triggers of these names.
    for (Rarity r : {Rarity::Normal, Rarity::Rare, Rarity::Epic, Rarity::Legend}) {
      card->animations[r] = "open_" + std::to_string(static_cast<int>(r));
      card->birthGradeObjects[r].objects.emplace_back(
          Child(go->transform(), "grade" + std::to_string(static_cast<int>(r)), true));
    }
    Engine::Ref<GachaCard> ref(card);
    Drovane::ButtonBinding::Bind(go->AddComponent<Engine::Button>(), "OnClickCard", [ref] {
      if (GachaCard* c = ref.Get()) c->OnClickCard();
    });
    go->SetActive(false);
    return card;
  };
  Engine::GameObject* set1 = Child(at, "Card1", true);
  Engine::GameObject* set10 = Child(at, "Card10", true);
  std::vector<GachaCard*> one{makeCard(set1->transform(), 0)};
  std::vector<GachaCard*> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(makeCard(set10->transform(), i));
  Engine::GameObject* openAll = Child(at, "openAllBtn", true);
  Engine::GameObject* skip = Child(at, "skipBtn", true);
  auto* openAllLabel = Child(openAll->transform(), "openAllText", true)->AddComponent<Engine::Text>();

  auto* manager = root->AddComponent<GachaCutsceneManager>();
  Engine::Ref<GachaCutsceneManager> self(manager);
  auto call = [self](void (GachaCutsceneManager::*method)()) {
    return [self, method] {
      if (GachaCutsceneManager* m = self.Get()) (m->*method)();
    };
  };
  Drovane::ButtonBinding::Bind(openAll->AddComponent<Engine::Button>(), "OnClickOpenAll",
                               call(&GachaCutsceneManager::OnClickOpenAll));
  Drovane::ButtonBinding::Bind(skip->AddComponent<Engine::Button>(), "OnSkipAnimation",
                               call(&GachaCutsceneManager::OnSkipAnimation));
  // The receiver sits on root because each director binds "Signals" to that object. The names must
  // match those the timelines send; without its signal, a stage that waits for one does not move
  // on.
  auto* receiver = root->AddComponent<Engine::SignalReceiver>();
  receiver->On("OnCompleteShuffleCutScene", call(&GachaCutsceneManager::OnCompleteShuffleCutScene));
  receiver->On("OnCompleteSpreadCutSceneCard", call(&GachaCutsceneManager::OnCompleteSpreadCutSceneCard));
  receiver->On("OnCompleteCardCutScene", call(&GachaCutsceneManager::OnCompleteCardCutScene));
  receiver->On("OnEndSkipTimeline", call(&GachaCutsceneManager::OnEndSkipTimeline));
  receiver->On("OnCompleteGachaCutScene", call(&GachaCutsceneManager::OnCompleteGachaCutScene));
  receiver->On("OnStartRandomAnimation", call(&GachaCutsceneManager::OnStartRandomAnimation));
  // When the timeline fails to load, the director is left without an asset and _Play calls the end
  // method directly, so the show goes on without that animation. The object starts inactive and
  // SetState activates it for its stage.
  auto director = [&](const char* timeline) {
    auto* d = Child(at, timeline)->AddComponent<Engine::PlayableDirector>();
    d->unscaledTime = true;
    try {
      d->playableAsset = Engine::TimelineAsset::Load(timeline);
    } catch (const std::exception& e) {
      Engine::Log::Errorf("gacha: timeline {} not loaded ({}); its end is taken at once", timeline, e.what());
    }
    d->SetGenericBinding("Signals", root);
    d->gameObject()->SetActive(false);
    return d;
  };
  manager->cardShuffleTimeline = director("GachaCardShuffle");
  manager->cardSpreadTimeline = director("GachaCardSpread");
  manager->cardCutSceneTimeline = director("GachaCardCutScene");
  manager->skipTimeline = director("GachaSkip");
  manager->decoDeck = deck;
  manager->openAllBtn = openAll;
  manager->openAllText = openAllLabel;
  manager->skipBtn = skip;
  for (GachaCard* c : one) manager->_card1.emplace_back(c);
  for (GachaCard* c : ten) manager->_card10.emplace_back(c);
  // Runs after the references above are set, so that it reaches the buttons and timelines; the
  // reset in Awake can come before these assignments.
  manager->_ResetValues();
  deck->HideAll();
  return manager;
}

}  // namespace VantrelPuzzle::Shop
