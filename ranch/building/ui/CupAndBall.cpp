/*
 * Runs a shell game with cups: shows a prize in the cups, shuffles them with growing speed, then
 * lets the player pick one. A shuffle is one long coroutine that hands each movement to a
 * coroutine on the cup itself and waits out the same duration to stay in step. The state goes from
 * READY through SHUFFLE to SELECT, and a pick moves it to REWARD. What the picked cup reveals
 * comes from the owner window's answer, not from the prizes dealt before the shuffle.
 */
#include "ranch/building/ui/CupAndBall.h"

#include <cmath>
#include <exception>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Wait.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"
#include "gameui/item/ComplexItemComponent.h"
#include "ranch/building/ui/BuildingPubUI.h"
#include "ranch/building/ui/MiniGameSound.h"

namespace VantrelPuzzle::Ranch::Building::UI {

// ---- cup ----

void CupAndBallGameCup::Start() { TestInit(); }

void CupAndBallGameCup::TestInit() { SetItem(testItemId, 100); }

void CupAndBallGameCup::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(itemIcon);
  map.Remap(cupAnimator);
}

void CupAndBallGameCup::_Trigger(const char* name) {
  if (Engine::Animator* a = cupAnimator.Get()) a->SetTrigger(name);
}

void CupAndBallGameCup::SetItem(int32_t itemId, int64_t amount) {
  if (GameItem::ComplexItemComponent* icon = itemIcon.Get()) icon->SetItem(itemId, amount);
}

Engine::Task<> CupAndBallGameCup::SetItemAsync(int32_t itemId, int64_t amount, std::function<void()> completeCallback) {
  Engine::Ref<CupAndBallGameCup> self = this;
  if (GameItem::ComplexItemComponent* icon = itemIcon.Get()) {
    Engine::Task<> load = icon->SetItemAsync(itemId, amount);
    co_await load;
  }
  // The await may outlast this cup, so the callback runs only if it still exists. Without an icon
  // nothing is awaited and the callback runs at once.
  if (self.IsAssigned() && completeCallback) completeCallback();
}

Engine::Routine CupAndBallGameCup::MoveCupOnCurve(Engine::Vector3 target, float targetTime, float yAmount) {
  Engine::Transform* t = transform();
  const Engine::Vector3 start = t->position();
  float elapsed = 0.0f;
  // Cups going left arc by +yAmount behind their siblings, and the others arc by -yAmount in
  // front, so two swapping cups pass on opposite sides. With yAmount 40, halfway (ratio 0.5, sine
  // 1) they are at y +40 and -40.
  const float direction = start.x - target.x > 0.0f ? 1.0f : -1.0f;
  if (direction > 0.0f)
    t->SetAsFirstSibling();
  else
    t->SetAsLastSibling();
  while (elapsed < targetTime) {
    const float ratio = elapsed / targetTime;
    const Engine::Vector3 p = Engine::Vector3::SlerpUnclamped(start, target, ratio);
    // Height is built on target.y, not on the interpolated point, so start and target should lie
    // on the same row or the cup jumps vertically on the first step.
    t->SetPosition({p.x, target.y + std::sin(ratio * Engine::Mathf::PI) * yAmount * direction, p.z});
    elapsed += Engine::Time::deltaTime();
    co_yield nullptr;
  }
  // The loop ends without drawing ratio 1, so this lands the cup exactly; later moves read their
  // targets from live positions. A targetTime of zero jumps straight here.
  t->SetPosition(target);
}

void CupAndBallGameCup::StartMove(Engine::Vector3 target, float targetTime, float yAmount) {
  StartCoroutine(MoveCupOnCurve(target, targetTime, yAmount));
}

// ---- game ----

void CupAndBallGame::Start() {
  _state = GameState::READY;
  currentMoveInterval = initialMoveInterval;
  InitPosition();
}

void CupAndBallGame::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(ownerUI);
  for (auto& p : cupPositions) map.Remap(p);
  for (auto& c : cups) map.Remap(c);
}

Engine::Vector3 CupAndBallGame::_Anchor(int index) const {
  if (index < 0 || index >= static_cast<int>(cupPositions.size())) return Engine::Vector3::zero();
  const Engine::Transform* anchor = cupPositions[index].Get();
  return anchor ? anchor->position() : Engine::Vector3::zero();
}

void CupAndBallGame::InitPosition() {
  for (size_t i = 0; i < cups.size() && i < suffleArray.size(); ++i)
    if (CupAndBallGameCup* cup = cups[i].Get()) cup->transform()->SetPosition(_Anchor(suffleArray[i]));
}

// The prizes from SetItems must be in place before the coroutine deals them, half a second in.
// Shuffles share currentMove and the cups, so one must end before the next starts.
void CupAndBallGame::StartMove() {
  _state = GameState::SHUFFLE;
  currentMove = 0;
  currentMoveInterval = initialMoveInterval;
  StartCoroutine(ShuffleCups());
}

void CupAndBallGame::SetItems(std::vector<Data::RewardPackageInfoData> dataPakages) {
  _serverDataPakages = std::move(dataPakages);
}

void CupAndBallGame::OpenCup(CupAndBallGameCup* cup) {
  if (_state != GameState::SELECT || !cup) return;
  // Leaving SELECT before asking for the reward makes further picks do nothing while the answer is
  // pending.
  _state = GameState::REWARD;
  Engine::Ref<CupAndBallGame> self = this;
  Engine::Ref<CupAndBallGameCup> picked = cup;
  auto reveal = [self, picked](int32_t itemId, int64_t amount) {
    if (CupAndBallGame* game = self.Get()) game->Reveal(picked.Get(), itemId, amount);
  };
  if (BuildingPubUI* owner = ownerUI.Get())
    owner->Open연출(reveal);
  else
    Engine::Log::Error("cup and ball: the game has no pub window to ask for the reward");
}

void CupAndBallGame::Reveal(CupAndBallGameCup* picked, int32_t itemId, int64_t amount) {
  for (auto& ref : cups) {
    CupAndBallGameCup* cup = ref.Get();
    if (cup && cup != picked) cup->ResetItem();
  }
  if (!picked) return;
  Engine::Ref<CupAndBallGameCup> cup = picked;
  picked
      ->SetItemAsync(itemId, amount,
                     [cup] {
                       // The cup opens only once its icon has loaded, so the reward is already in
                       // place when it is uncovered.
                       if (CupAndBallGameCup* c = cup.Get()) c->OpenCup();
                     })
      .Forget();
}

// Deals the first package plus up to two with a different Id, in random order. From Ids 5, 7, 5, 9
// the cups get 5, 7 and 9. With fewer distinct packages, the remaining cups are given nothing.
void CupAndBallGame::_UpdateItems() {
  if (_serverDataPakages.empty()) return;
  _selectedItem = _serverDataPakages.front();
  const Data::RewardPackageInfoData& won = _selectedItem;
  std::vector<Data::RewardPackageInfoData> others = _serverDataPakages;
  // Shuffles a copy, since the front of _serverDataPakages decides the selected item on the next
  // deal too.
  Shuffle(others);
  std::vector<Data::RewardPackageInfoData> dealt;
  for (const auto& p : others) {
    if (dealt.size() == 2) break;
    if (p.Id != won.Id) dealt.push_back(p);
  }
  dealt.push_back(won);
  Shuffle(dealt);
  for (size_t j = 0; j < dealt.size() && j < cups.size(); ++j)
    if (CupAndBallGameCup* cup = cups[j].Get()) cup->SetItem(dealt[j].RewardItemID, dealt[j].RewardItemCount);
}

void CupAndBallGame::_PlaySound(float timeSpeed) {
  // Faster moves get another sound: 0.2 seconds or more plays 4218, and 0.1 up to 0.2 plays 4219.
  const int sound = timeSpeed < 0.1f ? 4220 : (timeSpeed < 0.2f ? 4219 : 4218);
  MiniGameSound::Play(sound, Drovane::AssetCacheType::Overall);
}

void CupAndBallGame::_onComplteShuffle() {
  _state = GameState::SELECT;
  for (auto& ref : cups)
    if (CupAndBallGameCup* cup = ref.Get()) cup->ShowArrow();
}

Engine::Routine CupAndBallGame::ShuffleCups() {
  auto cupAt = [this](int index) -> CupAndBallGameCup* {
    if (index < 0 || index >= static_cast<int>(cups.size())) return nullptr;
    return cups[index].Get();
  };
  auto position = [](CupAndBallGameCup* cup) { return cup ? cup->transform()->position() : Engine::Vector3::zero(); };
  auto move = [](CupAndBallGameCup* cup, Engine::Vector3 target, float seconds, float arc) {
    if (cup) cup->StartMove(target, seconds, arc);
  };
  currentMoveSecond = moveTimeSecond;
  for (auto& ref : cups)
    if (CupAndBallGameCup* cup = ref.Get()) cup->ResetItem();
  co_await Engine::WaitForSeconds(0.5f);
  _UpdateItems();
  for (auto& ref : cups)
    if (CupAndBallGameCup* cup = ref.Get()) cup->ShowItem();
  co_await Engine::WaitForSeconds(2.5f);
  CupAndBallGameCup* cup1 = nullptr;
  CupAndBallGameCup* cup2 = nullptr;
  CupAndBallGameCup* cup3 = nullptr;
  while (currentMove < maxMoves) {
    isMoving = true;
    Shuffle(suffleArray);
    cup1 = cupAt(suffleArray[0]);
    cup2 = cupAt(suffleArray[1]);
    const double r = 1.0 - static_cast<double>(currentMove) / static_cast<double>(maxMoves);
    // With maxMoves 10, moves 0 to 4 give r from 1.0 to 0.6 and swap two cups; from move 5, r is
    // 0.5 or less and three cups rotate in a ring.
    if (r > 0.5) {
      move(cup1, position(cup2), currentMoveSecond, 구면보간량);
      // cup1 has already been started here, but its first step has ratio 0 and keeps its old x, so
      // cup2 still heads for the place cup1 is leaving.
      move(cup2, position(cup1), currentMoveSecond, 구면보간량);
    } else {
      cup3 = cupAt(suffleArray[2]);
      move(cup1, position(cup2), currentMoveSecond, 구면보간량);
      move(cup2, position(cup3), currentMoveSecond, 구면보간량);
      move(cup3, position(cup1), currentMoveSecond, 구면보간량);
    }
    currentMove += 1;
    _PlaySound(currentMoveSecond);
    co_await Engine::WaitForSeconds(currentMoveSecond);
    // Each move takes 80% of the previous time, down to 0.1 seconds: 0.5, 0.4, 0.32 and so on. The
    // pause between moves shrinks separately, by speedIncrease down to minMoveInterval.
    currentMoveSecond = std::max(currentMoveSecond * 0.8f, 0.1f);
    currentMoveInterval =
        currentMoveInterval - speedIncrease > minMoveInterval ? currentMoveInterval - speedIncrease : minMoveInterval;
    co_await Engine::WaitForSeconds(currentMoveInterval);
  }
  cup1 = cupAt(suffleArray[0]);
  cup2 = cupAt(suffleArray[1]);
  cup3 = cupAt(suffleArray[2]);
  // All cups gather flat on the middle anchor, then spread out to one anchor each. If the last
  // move left suffleArray as 2, 0, 1, cup 2 ends on anchor 0, cup 0 on anchor 1 and cup 1 on
  // anchor 2.
  for (CupAndBallGameCup* cup : {cup1, cup2, cup3}) move(cup, _Anchor(1), currentMoveSecond, 0.0f);
  _PlaySound(currentMoveSecond);
  co_await Engine::WaitForSeconds(currentMoveSecond);
  Shuffle(suffleArray);
  move(cup1, _Anchor(0), currentMoveSecond, 0.0f);
  move(cup2, _Anchor(1), currentMoveSecond, 0.0f);
  move(cup3, _Anchor(2), currentMoveSecond, 0.0f);
  _PlaySound(currentMoveSecond);
  co_await Engine::WaitForSeconds(currentMoveSecond);
  isMoving = false;
  _onComplteShuffle();
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
