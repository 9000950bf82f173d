/*
 * Shows the points of the search map, with their effects, flashes, rewards and landmark positions.
 * SearchPointItem is filled by SetData, revealed by PlaySpotSelect or SetFinialSpotState, and
 * emptied by ResetData, which PlaySpotEnd calls once its wait is over. PlayAnimation records the
 * state name, writes a log line and returns a length in milliseconds that a caller can wait for.
 * Sounds, animations and locator calls all write to the one shared SearchLog, so their order can
 * be read back from it.
 */
#include "stage/search/SearchPoints.h"

#include <utility>

#include "data/MountTable.h"
#include "data/SearchTables.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Wait.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/ui/GrayOutEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Utils.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/GameObjectSelector.h"
#include "gameui/item/SearchItemComponent.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/AttractEffect.h"

namespace VantrelPuzzle::Search {

// ---- SearchLog ----

std::vector<std::string>& SearchLog::Lines() {
  // One list for the whole program, created on first use. It is returned by reference, so a caller
  // can also change it.
  static std::vector<std::string> lines;
  return lines;
}

void SearchLog::Add(const std::string& line) {
  Lines().push_back("f" + std::to_string(Engine::Time::frameCount()) + " " + line);
}

// Drops everything up to the first space, so \"f120 sound 4722\" becomes \"sound 4722\" and
// sequences can be compared without frame numbers. A line with no space is kept whole.
std::vector<std::string> SearchLog::Plain() {
  std::vector<std::string> out;
  for (const std::string& line : Lines()) {
    const size_t space = line.find(' ');
    out.push_back(space == std::string::npos ? line : line.substr(space + 1));
  }
  return out;
}

namespace {

void Sound(int id) {
  // Logged before the manager is looked up, so the cue is recorded even when nothing can play it.
  SearchLog::Add("sound " + std::to_string(id));
  if (Drovane::SoundManager* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(id, Drovane::AssetCacheType::OutGame, 0.0f, 1.0f, false);
}

// Whether the player already has the mount: owned, waiting in a taming slot or in training.
bool HasMount(int32_t mountTableId) {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  // With no server mirror, no mount counts as owned, so SetData shows the new mark.
  if (!mirror) return false;
  if (mirror->GetMountData(mountTableId)) return true;
  for (const auto& slot : mirror->MountReadySlotDatas)
    if (slot.MountTableId == mountTableId) return true;
  for (const auto& slot : mirror->MountTrainingDatas)
    if (slot.MountTableId == mountTableId) return true;
  return false;
}

}  // namespace

// ---- effect holders ----

namespace {

void ShowParticle(const Engine::Ref<Engine::ParticleSystem>& fx, bool shown) {
  if (Engine::ParticleSystem* p = fx.Get()) Drovane::Utils::SetObjectActive(p->gameObject(), shown);
}

void PlayParticle(const Engine::Ref<Engine::ParticleSystem>& fx, bool play) {
  Engine::ParticleSystem* p = fx.Get();
  if (!p) return;
  if (play)
    p->Play();
  else
    p->Stop();
}

}  // namespace

void SearchPointItemFxDictionaryValue::SetActiveFx(bool active) {
  // Stopping both systems first makes a running effect start over when it is activated again. The
  // objects are switched on before Play, so that it is not called on an inactive object.
  PlayParticle(fxCast, false);
  PlayParticle(fxLoop, false);
  ShowParticle(fxCast, active);
  ShowParticle(fxLoop, active);
  PlayParticle(fxCast, active);
  PlayParticle(fxLoop, active);
}

void SearchPointItemFxDictionaryValue::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(fxCast);
  map.Remap(fxLoop);
}

void SearchPointItemFxSpecial::SetActiveFx(bool active) {
  ShowParticle(fxCast, active);
  ShowParticle(fxLoopBack, active);
  PlayParticle(fxCast, active);
  PlayParticle(fxLoopBack, active);
}

void SearchPointItemFxSpecial::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(fxCast);
  map.Remap(fxLoopBack);
}

// ---- SearchPointItem ----

void SearchPointItem::Awake() {
  _DeactiveFx();
  _SelectClearState(0);
}

void SearchPointItem::_SelectClearState(int state) {
  if (Drovane::GameObjectSelector* selector = clearStateSelector.Get()) selector->Select(state);
}

// Reads the clip lengths once and keeps them, keyed by the hash of the state name. The separate
// flag marks the read as done, and RemapReferences clears it so that a copied point reads its own
// animator.
const std::map<int, int>& SearchPointItem::AnimClipTimes() {
  if (!_animClipTimesTaken) {
    _animClipTimesTaken = true;
    _animClipTimes = Drovane::Utils::GetAnimationClipLengthMilisconds(gameObject()->GetComponent<Engine::Animator>());
    // Without clips of its own the point runs on the built-in lengths.
    if (_animClipTimes.empty()) {
      for (const char* kind : {"Mount", "Item"}) {
        const std::string prefix = std::string("Stage_Search_") + kind + "_";
        _animClipTimes[Engine::Animator::StringToHash(prefix + "Start")] = SearchClips::PointStartMs;
        _animClipTimes[Engine::Animator::StringToHash(prefix + "End")] = SearchClips::PointEndMs;
      }
    }
  }
  return _animClipTimes;
}

void SearchPointItem::RemapReferences(const Engine::CloneMap& map) {
  for (auto& [element, fx] : FxNormal) map.Remap(fx);
  for (auto& [element, fx] : FxStrong) map.Remap(fx);
  map.Remap(FxSpecial);
  map.Remap(fxFrontObj);
  map.Remap(fxBackObj);
  for (auto& gray : skillGrayEffects) map.Remap(gray);
  map.Remap(rewardItemComponent);
  map.Remap(rewardText);
  for (auto& go : dimmedObjects) map.Remap(go);
  for (auto& go : notDimmedObjects) map.Remap(go);
  map.Remap(clearStateSelector);
  map.Remap(newMark);
  map.Remap(collectionMark);
  map.Remap(rewardAttract);
  // The copy takes its own object's button and clips on first use.
  _button = {};
  _animClipTimes.clear();
  _animClipTimesTaken = false;
}

// Looked up on first use and kept. While no button is found the search is repeated on each call,
// so callers must accept null.
Drovane::ButtonEx* SearchPointItem::SearchPointButton() {
  if (!_button) _button = gameObject()->GetComponent<Drovane::ButtonEx>();
  return _button.Get();
}

// Normal and Strong effects are chosen by _MountElement, which SetData assigns for mount points.
// The result is null when the element has no entry or the type has no effect, and PlaySpotSelect
// then plays none.
ISearchPointItemFx* SearchPointItem::_GetFxFromEffectType(Defs::SearchEffectType type) {
  auto find = [this](SearchPointItemFxDictionary& fxs) -> ISearchPointItemFx* {
    auto it = fxs.find(_MountElement);
    return it == fxs.end() ? nullptr : it->second.Get();
  };
  switch (type) {
    case Defs::SearchEffectType::Normal:
      // Ordinary effects belong to mount points only.
      if (!_row || _row->IsRewardSpot()) return nullptr;
      return find(FxNormal);
    case Defs::SearchEffectType::Strong:
      return find(FxStrong);
    case Defs::SearchEffectType::Special:
      return FxSpecial.Get();
    default:
      return nullptr;
  }
}

void SearchPointItem::_DeactiveFx() {
  if (SearchPointItemFxSpecial* special = FxSpecial.Get()) special->SetActiveFx(false);
  for (auto& [element, fx] : FxStrong)
    if (SearchPointItemFxDictionaryValue* value = fx.Get()) value->SetActiveFx(false);
  for (auto& [element, fx] : FxNormal)
    if (SearchPointItemFxDictionaryValue* value = fx.Get()) value->SetActiveFx(false);
  _effectOn = false;
}

// The front and back effect objects go the opposite way to the gray effect: graying a point hides
// them.
void SearchPointItem::_SetGrayEffect(bool on) {
  _gray = on;
  for (auto& gray : skillGrayEffects)
    if (Engine::GrayOutEffect* effect = gray.Get()) effect->SetEnabled(on);
  if (fxFrontObj) Drovane::Utils::SetObjectActive(fxFrontObj.Get(), !on);
  if (fxBackObj) Drovane::Utils::SetObjectActive(fxBackObj.Get(), !on);
}

// SetData gives the effect its item, and does so for reward points only, so it has to run before
// this.
void SearchPointItem::EmitRewardAttract() {
  Ranch::Building::UI::AttractEffect* effect = rewardAttract.Get();
  if (!effect) return;
  effect->Emit(1.0f);
  SearchLog::Add("spray " + std::to_string(instanceIndex) + " " + std::to_string(effect->TableId()));
}

bool SearchPointItem::IsShown() const { return gameObject()->activeSelf(); }

void SearchPointItem::_SetDimmed(bool on) {
  _dimmed = on;
  for (auto& go : dimmedObjects)
    if (go) Drovane::Utils::SetObjectActive(go.Get(), on);
  for (auto& go : notDimmedObjects)
    if (go) Drovane::Utils::SetObjectActive(go.Get(), !on);
}

void SearchPointItem::_Show(int32_t itemId, int32_t amount) {
  _shownItemId = itemId;
  _shownAmount = amount;
  if (GameItem::SearchItemComponent* picture = rewardItemComponent.Get()) picture->SetItem(itemId, amount);
  if (Engine::Text* text = rewardText.Get()) text->SetText(std::to_string(itemId) + " x" + std::to_string(amount));
}

// Returns the point to a blank, dimmed state with its button off. The object itself stays active;
// PlaySpotEnd hides it afterwards, and SetFinialSpotState turns the button back on.
void SearchPointItem::ResetData() {
  _spot.reset();
  _row = nullptr;
  _SetDimmed(true);
  _SelectClearState(0);
  if (collectionMark) Drovane::Utils::SetObjectActive(collectionMark.Get(), false);
  _animating = false;
  _DeactiveFx();
  _SetGrayEffect(false);
  _lastState.clear();
  // A blank point has nothing to flash.
  _StopFlash();
  _shownItemId = 0;
  _shownAmount = 0;
  SearchEffectType = Defs::SearchEffectType::None;
  _MountElement = {};
  if (newMark) Drovane::Utils::SetObjectActive(newMark.Get(), false);
  if (Drovane::ButtonEx* b = SearchPointButton()) b->SetInteractable(false);
}

void SearchPointItem::SetData(const PellowBase::SearchSpotData& spot, const Data::SearchGroupData* row,
                              const Data::MountTableData* mount) {
  _spot = spot;
  _row = row;
  // Runs before the row is tested, so the collected look is right even when the group row is
  // missing. The picture and amount then stay as they were.
  UpdateClear();
  if (!row) return;
  if (!row->IsRewardSpot()) {
    _Show(row->RewardMountId + 2000000, row->RewardItemAmount);
    if (newMark) Drovane::Utils::SetObjectActive(newMark.Get(), !HasMount(row->RewardMountId));
    _MountElement =
        mount ? static_cast<PellowBase::CharacterElementType>(mount->ElementType) : PellowBase::CharacterElementType{};
    return;
  }
  // A baby mount takes precedence over a plain item: RewardMountBabyId 12 gives item 4000012,
  // while 0 falls back to RewardItemId.
  const int32_t itemId = row->RewardMountBabyId >= 1 ? row->RewardMountBabyId + 4000000 : row->RewardItemId;
  _Show(itemId, row->RewardItemAmount);
  if (Ranch::Building::UI::AttractEffect* effect = rewardAttract.Get()) effect->InitItem(itemId);
  if (newMark) Drovane::Utils::SetObjectActive(newMark.Get(), false);
}

// Changes only what is displayed; the point's record and group row stay as SetData left them.
void SearchPointItem::SetFakeReward(int32_t itemId, int32_t amount) { _Show(itemId, amount); }

// A Clear value of 1 means collected: the point turns gray and counts as no longer animating.
// Other values just pick a selector state, and a point without a record uses state 0.
void SearchPointItem::UpdateClear() {
  _SelectClearState(_spot ? _spot->Clear : 0);
  _SetGrayEffect(_spot && _spot->Clear == 1);
  if (_gray) _animating = false;
}

// Gives names such as \"Stage_Search_Mount_Start\". They must match the keys built in
// AnimClipTimes, because PlayAnimation finds the length by hashing this name.
std::string SearchPointItem::_State(const char* suffix) const {
  return std::string(IsMountItem() ? "Stage_Search_Mount_" : "Stage_Search_Item_") + suffix;
}

// The returned length is that of the Start clip, whichever state is asked for, and 0 if that clip
// is unknown. A collected point logs \"still\" and keeps its last state, but the length is
// returned all the same.
int32_t SearchPointItem::PlayAnimation(const std::string& state) {
  if (_spot && _spot->Clear == 1) {
    // A collected point never animates.
    _animating = false;
    SearchLog::Add("point " + std::to_string(instanceIndex) + " still");
  } else {
    _animating = true;
    _lastState = state;
    SearchLog::Add("point " + std::to_string(instanceIndex) + " play " + state);
  }
  const std::map<int, int>& clips = AnimClipTimes();
  auto it = clips.find(Engine::Animator::StringToHash(_State("Start")));
  return it == clips.end() ? 0 : it->second;
}

// SearchEffectType must be set before this call, since ResetData leaves it at None, which selects
// no effect.
void SearchPointItem::PlaySpotSelect() {
  _SetDimmed(false);
  PlayAnimation(_State(_spot && _spot->Clear == 1 ? "Selected_Idle" : "Select"));
  if (ISearchPointItemFx* fx = _GetFxFromEffectType(SearchEffectType)) {
    fx->SetActiveFx(true);
    _effectOn = true;
  }
  Sound(IsMountItem() ? 4722 : 4725);
}

void SearchPointItem::SetFinialSpotState() {
  // A flash still waiting would dim the point again after PlaySpotSelect has lit it.
  _StopFlash();
  if (_spot) {
    Drovane::Utils::SetObjectActive(gameObject(), true);
    PlaySpotSelect();
  } else {
    Drovane::Utils::SetObjectActive(gameObject(), false);
  }
  if (Drovane::ButtonEx* b = SearchPointButton()) b->SetInteractable(true);
}

void SearchPointItem::PlayFlash(float duration) {
  // Without this, the older flash would end first and dim the point in the middle of the new one.
  _StopFlash();
  SearchLog::Add("flash " + std::to_string(instanceIndex) + " " + std::to_string(static_cast<int>(duration * 1000)));
  _dimmedAniRoutine = StartCoroutine(_Flash(duration));
}

void SearchPointItem::_StopFlash() {
  if (_dimmedAniRoutine.IsSet()) StopCoroutine(_dimmedAniRoutine);
  _dimmedAniRoutine = {};
}

Engine::Routine SearchPointItem::_Flash(float duration) {
  _SetDimmed(false);
  co_yield Engine::WaitForSeconds(duration);
  _SetDimmed(true);
  // Clears the handle so that _StopFlash does not try to stop a routine that has already finished.
  _dimmedAniRoutine = {};
}

// A hidden point is reset at once. A shown one is reset and hidden after the wait, provided it
// still exists, which is why the code after the wait goes through the reference and not through
// this.
Engine::Task<> SearchPointItem::PlaySpotEnd() {
  Engine::Ref<SearchPointItem> self(this);
  if (!IsShown()) {
    ResetData();
    co_return;
  }
  // The wait is the start clip's length, as PlayAnimation reports it.
  const int32_t ms = PlayAnimation(_State("End"));
  co_await Engine::Task<>::Delay(static_cast<float>(ms) / 1000.0f);
  if (SearchPointItem* point = self.Get()) {
    point->ResetData();
    Drovane::Utils::SetObjectActive(point->gameObject(), false);
  }
}

// On a collected point this only logs \"still\", as PlayAnimation refuses to animate it.
void SearchPointItem::PlayTouch(bool received) { PlayAnimation(_State(received ? "Receive" : "Receive_Touch")); }

// ---- SearchPointLocator ----

SearchPointLocator* SearchPointLocator::Load(const std::string& prefabPath) {
  // An empty path means there is no locator, so callers must check for null.
  if (prefabPath.empty()) return nullptr;
  Engine::GameObject* go = Engine::GameObject::CreateUI(prefabPath);
  auto* locator = go->AddComponent<SearchPointLocator>();
  // Two rows of four around the middle, two more below, landmarks at the top.
  locator->locate8EA = {{-360, 600}, {-120, 680}, {120, 680}, {360, 600}, {-360, 0}, {-120, 80}, {120, 80}, {360, 0}};
  locator->landmarkLocate2 = {-240, -600};
  locator->landmarkLocate1 = {240, 1000};
  return locator;
}

void SearchPointLocator::PrepareOnSearchMapAreaEntered() { SearchLog::Add("locator prepared"); }
void SearchPointLocator::PlayAnim_LandmarkDeactive1() {
  SearchLog::Add(std::string("locator play ") + KeywordDeactive1 + " layer 0");
}
void SearchPointLocator::PlayAnim_LandmarkDeactive2() {
  SearchLog::Add(std::string("locator play ") + KeywordDeactive2 + " layer 1");
}

// skipAnim changes only the logged start time, 1 in place of 0. The returned length is the same,
// so a caller that skips must decide for itself whether to wait.
float SearchPointLocator::PlayAnim_LandmarkAppear1(bool skipAnim) {
  SearchLog::Add(std::string("locator play ") + KeywordActive1 + " layer 0 time " + (skipAnim ? "1" : "0"));
  return SearchClips::LandmarkAppearSeconds;
}

float SearchPointLocator::PlayAnim_LandmarkAppear2(bool skipAnim) {
  SearchLog::Add(std::string("locator play ") + KeywordActive2 + " layer 1 time " + (skipAnim ? "1" : "0"));
  return SearchClips::LandmarkAppearSeconds;
}

// Landmark 2 comes before landmark 1. With the eight positions set in Load, indexes 0 to 7 are
// ordinary points, 8 is landmark 2 and 9 is landmark 1.
std::vector<Engine::Vector2> SearchPointLocator::GetAllLocate() const {
  std::vector<Engine::Vector2> all = locate8EA;
  all.push_back(landmarkLocate2);
  all.push_back(landmarkLocate1);
  return all;
}

// ---- SearchSpot ----

void SearchSpot::_Select(int state) {
  if (Drovane::GameObjectSelector* selector = stateSelector.Get()) selector->Select(state);
}

void SearchSpot::SetNormal() { _Select(StateNormal); }

// Each flash takes a new number, and only the newest may restore the normal state. If a second
// flash starts 0.05 seconds after the first, the first wakes at 0.1, sees a newer number and
// leaves the state alone; the second restores it at about 0.15.
void SearchSpot::PlayFlash() { StartCoroutine(_Flash(++_flashGeneration)); }

Engine::Routine SearchSpot::_Flash(uint64_t generation) {
  _Select(StateFlash);
  co_yield Engine::WaitForSeconds(0.1f);
  // A newer flash ends itself.
  if (generation == _flashGeneration) _Select(StateNormal);
}

// The index is not checked here, so it must lie within mountIcons.
void SearchSpot::_ShowIcon(int index) {
  _shownIcons.push_back(index);
  if (Engine::Image* image = imageMountSlotMachine.Get()) image->sprite = mountIcons[static_cast<size_t>(index)];
}

// Shows SlotRounds icons, one per step, and leaves the spot in the slot machine state, so the
// caller has to select what follows. With no icons it returns before changing the state.
Engine::Task<> SearchSpot::PlayMountSlot(Engine::CancellationToken token) {
  if (mountIcons.empty()) co_return;
  Engine::Ref<SearchSpot> self(this);
  _Select(StateSlotMachine);
  const int count = static_cast<int>(mountIcons.size());
  int previous = 0;
  for (int round = 0; round < SlotRounds; ++round) {
    SearchSpot* spot = self.Get();
    // The spot may be destroyed during a step, so it is looked up again in each round.
    if (!spot) co_return;
    int next = count > 1 ? Engine::Random::Range(0, count) : 0;
    // Avoids showing the same icon twice in a row: drawing 2 after 2 gives 1, and drawing 0 after
    // 0 gives 1. As previous starts at 0, the first icon shown is not icon 0 unless it is the only
    // one.
    if (count > 1 && next == previous) next = previous == 0 ? 1 : previous - 1;
    spot->_ShowIcon(next);
    previous = next;
    co_await Engine::Task<>::Delay(SlotStepSeconds, token);
  }
}

// A new reference to a scene object must be added here too, or a copied spot would go on using the
// object of the spot it was copied from.
void SearchSpot::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(stateSelector);
  map.Remap(complexItem);
  map.Remap(imageMountSlotMachine);
}

}  // namespace VantrelPuzzle::Search
