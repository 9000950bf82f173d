/*
 * Builds a roulette wheel from table data and turns it until a chosen segment reaches the zero
 * angle. InitSpinWheel reads the row and its box, then clones one template segment per cell and
 * files the clones by package id. Spins look up their goal in that map, so the wheel must be built
 * first. A plain spin, a bonus chain and a finger twist all end in the same routine, which cruises
 * at maxSpeed, brakes evenly and lights the goal segment.
 */
#include "ranch/building/ui/SpinWheel.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "data/ItemTable.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Wait.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchSelectable.h"
#include "gameui/item/ComplexItemComponent.h"
#include "ranch/building/ui/MiniGameSound.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace {

constexpr int kSoundSpinStart = 4210;
constexpr int kSoundSpinStop = 4211;
constexpr int kSoundBonus = 4209;

// Index of a board size's background and highlight shape; -1 for a size the
// wheel has none for.
int SizeIndex(SpinWheelBoard::CellType type) {
  switch (type) {
    case SpinWheelBoard::CellType::C8:
      return 0;
    case SpinWheelBoard::CellType::C12:
      return 1;
    case SpinWheelBoard::CellType::C16:
      return 2;
    default:
      return -1;
  }
}

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active) {
  if (Engine::GameObject* g = go.Get()) g->SetActive(active);
}

}  // namespace

// ---- board ----

void SpinWheelBoard::Awake() {
  if (Engine::TouchSelectable* finger = leanFiger.Get()) finger->SetEnabled(_dragSpin);
  _HookFinger();
}

// Awake and SetDragSpin both come here, and _hookedFinger keeps the same finger from getting the
// listeners twice. The listeners hold a Ref, so a finger that outlives the board calls nothing.
void SpinWheelBoard::_HookFinger() {
  Engine::TouchSelectable* finger = leanFiger.Get();
  if (!finger || _hookedFinger.Get() == finger) return;
  _hookedFinger = finger;
  Engine::Ref<SpinWheelBoard> self(this);
  finger->onTwist.AddListener([self](float angle) {
    if (SpinWheelBoard* board = self.Get()) board->OnChangeAngle(angle);
  });
  finger->onTwistEnd.AddListener([self] {
    if (SpinWheelBoard* board = self.Get()) board->SpinDrag();
  });
}

void SpinWheelBoard::RemapReferences(const Engine::CloneMap& map) {
  for (CellTypeObject& bg : BGs) {
    map.Remap(bg.BG);
    map.Remap(bg.frame);
  }
  map.Remap(cellTypeSegment);
  map.Remap(wheel);
  map.Remap(segments);
  map.Remap(fxBonus);
  map.Remap(leanFiger);
}

void SpinWheelBoard::SetDragSpin(bool value) {
  _dragSpin = value;
  _HookFinger();
  if (Engine::TouchSelectable* finger = leanFiger.Get()) finger->SetEnabled(value);
}

void SpinWheelBoard::InitSpinWheel(int buildingDailyRouletteTableId) {
  if (buildingDailyRouletteTableId == BuildingDailyRouletteTableId) return;
  // The id is stored before anything is read, so a wheel that failed to build is not tried again
  // until a different id is asked for.
  BuildingDailyRouletteTableId = buildingDailyRouletteTableId;
  _serverData.clear();
  _cellType = CellType::None;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::BuildingDailyRouletteData* row =
      tables && tables->buildingDailyRouletteTable
          ? tables->buildingDailyRouletteTable->GetRouletteData(buildingDailyRouletteTableId)
          : nullptr;
  if (row) {
    _cellType = static_cast<CellType>(row->RouletteBoardType);
    if (tables->itemTable) {
      try {
        for (const Data::RewardPackageInfoData* p : tables->itemTable->GetBoxPackageInfos(row->RewardItemID))
          _serverData.push_back({p->Id, p->RewardItemID, p->RewardItemCount});
      } catch (const std::exception& e) {
        // A box that cannot be read leaves the list empty, so the checks below build no wheel.
        Engine::Log::Errorf("spin wheel: the box {} of roulette {} cannot be read: {}", row->RewardItemID,
                            buildingDailyRouletteTableId, e.what());
        _serverData.clear();
      }
    }
  }
  // Resetting before the checks means a failed build shows no segments rather than those of the
  // previous roulette.
  _Reset();
  if (!row)
    Engine::Log::Errorf("spin wheel: no roulette row {}; the wheel has no segments", buildingDailyRouletteTableId);
  else if (SizeIndex(_cellType) < 0)
    Engine::Log::Errorf("spin wheel: roulette {} has board type {}, not 8, 12 or 16; the wheel has no segments",
                        buildingDailyRouletteTableId, static_cast<int>(_cellType));
  else if (_serverData.empty())
    Engine::Log::Errorf("spin wheel: the box {} of roulette {} has no packages; the wheel has no segments",
                        row->RewardItemID, buildingDailyRouletteTableId);
  else
    MakeSpinWheel();
}

void SpinWheelBoard::_Reset() {
  _items.clear();
  if (Engine::Transform* parent = segments.Get()) {
    // DestroyImmediate removes a child at once, so counting down keeps the remaining indices
    // valid. Everything under segments goes, so the template must live elsewhere.
    for (int i = parent->childCount() - 1; i >= 0; --i)
      Engine::Object::DestroyImmediate(parent->GetChild(i)->gameObject());
  }
  // Copies take over the template's active state, so it is switched on before cloning;
  // MakeSpinWheel hides it again afterwards.
  if (SpinWheelSegmentItem* t = cellTypeSegment.Get()) t->gameObject()->SetActive(true);
}

void SpinWheelBoard::MakeSpinWheel() {
  SpinWheelSegmentItem* templ = cellTypeSegment.Get();
  if (!templ) return;
  for (CellTypeObject& bg : BGs) {
    SetActive(bg.BG, false);
    SetActive(bg.frame, false);
  }
  // InitSpinWheel has already ruled out an index of -1 and an empty package list, which the
  // indexing and the modulo below rely on.
  const int index = SizeIndex(_cellType);
  if (index < static_cast<int>(BGs.size())) {
    SetActive(BGs[index].BG, true);
    SetActive(BGs[index].frame, true);
  }
  // The template is set up before the loop so that each copy inherits its fill, angle and
  // highlight shape.
  templ->SetSegmentView(_cellType);
  templ->EnableIdText(false);
  const int n = static_cast<int>(_cellType);
  // The cell type's value is the number of cells: 8 cells give steps of 45 degrees, or -45 when
  // clockwise.
  const float step = (_clockwiseDir ? -360.0f : 360.0f) / static_cast<float>(n);
  const int k = static_cast<int>(_serverData.size());
  // Too few packages are repeated under new ids that count on from the last one. With ids 1, 2, 3
  // and 8 cells, the added ids 4 to 8 carry the items of 1, 2, 3, 1, 2. With more packages than
  // cells, only the first n get a segment.
  for (int j = 0; k + j < n; ++j) {
    const WheelData& from = _serverData[j % k];
    _serverData.push_back({_serverData[k - 1].id + j + 1, from.itemId, from.itemCount});
  }
  for (int i = 0; i < n; ++i) {
    const WheelData& data = _serverData[i];
    Engine::GameObject* copy = Engine::GameObject::Instantiate(templ->gameObject(), segments.Get(), false);
    auto* segment = copy->GetComponent<SpinWheelSegmentItem>();
    segment->SetItem(data.itemId, data.itemCount);
    Engine::Transform* t = copy->transform();
    t->SetLocalPosition(Engine::Vector3::zero());
    t->SetLocalScale(Engine::Vector3::one());
    t->SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(i) * step});
    // Keeps the signed angle for _Spin, for example -315 for the last of 8 clockwise cells.
    segment->rotationDegrees = static_cast<float>(i) * step;
    segment->SetText(std::to_string(data.id));
    _items[data.id] = segment;
  }
  templ->gameObject()->SetActive(false);
}

bool SpinWheelBoard::_HasSegment(int32_t id) const {
  auto it = _items.find(id);
  return it != _items.end() && it->second.IsAssigned();
}

void SpinWheelBoard::_HighlightOffAll() {
  for (auto& [id, segment] : _items)
    if (SpinWheelSegmentItem* s = segment.Get()) s->Highlight(false);
}

void SpinWheelBoard::SpinOff(bool highlightOff, Callback OnEnd) {
  // Without a segment for the goal nothing starts and OnEnd is not called.
  if (!_HasSegment(_goalId)) return;
  if (highlightOff) _HighlightOffAll();
  // A spin stopped here never runs its own OnEnd. The finger it disabled is enabled again when the
  // new spin ends.
  if (_wheelspin.IsRunning()) StopCoroutine(_wheelspin);
  _wheelspin = StartCoroutine(_Spin(std::move(OnEnd)));
}

void SpinWheelBoard::SpinOffBonus(Callback OnEnd, std::vector<int32_t> ids) {
  // The chain shares the _wheelspin handle, so a later SpinOff stops all of it, including its
  // final callback.
  _wheelspin = StartCoroutine(_Bonus(std::move(OnEnd), std::move(ids)));
}

Engine::Routine SpinWheelBoard::_Spin(Callback OnEnd) {
  MiniGameSound::Play(kSoundSpinStart, Drovane::AssetCacheType::Overall);
  if (_dragSpin) {
    if (Engine::TouchSelectable* finger = leanFiger.Get()) finger->SetEnabled(false);
  }
  Engine::Transform* w = wheel.Get();
  const float a = w ? w->localEulerAngles().z : 0.0f;
  // How far the wheel already stands turned, measured in the spin direction.
  _dirtyDistance = _clockwiseDir ? -a : a;
  // at() throws for an unknown id; SpinOff and _Bonus both check _HasSegment first.
  const float g = _items.at(_goalId)->rotationDegrees;
  // The start angle cancels out, so the wheel ends at 720 - |g| plus whole turns. Clockwise with g
  // = -90 from rest, it travels 630 and stops at -630, which equals 90 and brings the segment to
  // zero.
  _targetDistance = (360.0f - std::abs(g)) + 360.0f - _dirtyDistance;
  // Braking from maxSpeed 400 at 160 takes 2.5 seconds and 500 degrees. A target of 630 leaves 130
  // for cruising, while 450 would first gain a full turn so that cruiseTime cannot be negative.
  // Both speed and deceleration must be above zero.
  const float brakeTime = maxSpeed / deceleration;
  const float brakeDistance = maxSpeed * brakeTime * 0.5f;
  while (_targetDistance < brakeDistance) _targetDistance += 360.0f;
  const float cruiseTime = (_targetDistance - brakeDistance) / maxSpeed;
  const float sign = _clockwiseDir ? -1.0f : 1.0f;
  float t = 0.0f;
  for (;;) {
    t += Engine::Time::deltaTime();
    if (t >= cruiseTime + brakeTime) break;
    float s = t * maxSpeed;
    if (t >= cruiseTime) {
      const float b = t - cruiseTime;
      // Meets the cruise distance at b = 0 and reaches _targetDistance exactly at b = brakeTime,
      // so the motion has no jump.
      s = cruiseTime * maxSpeed + b * maxSpeed - 0.5f * deceleration * b * b;
    }
    // The wheel is fetched again each frame because it may be destroyed between frames; the spin
    // still runs to its end and calls OnEnd.
    if ((w = wheel.Get())) w->SetLocalEulerAngles({0.0f, 0.0f, sign * (s + _dirtyDistance)});
    co_yield nullptr;
  }
  // Frames rarely land on the exact end time, so the final angle is set outright.
  if ((w = wheel.Get())) w->SetLocalEulerAngles({0.0f, 0.0f, sign * (_targetDistance + _dirtyDistance)});
  // The wheel may have been rebuilt while it turned: highlight only a segment still there.
  if (auto it = _items.find(_goalId); it != _items.end())
    if (SpinWheelSegmentItem* goal = it->second.Get()) goal->Highlight(true);
  if (_dragSpin) {
    if (Engine::TouchSelectable* finger = leanFiger.Get()) finger->SetEnabled(true);
  }
  if (OnEnd) OnEnd();
  MiniGameSound::Play(kSoundSpinStop, Drovane::AssetCacheType::Overall);
}

Engine::Routine SpinWheelBoard::_Bonus(Callback OnEnd, std::vector<int32_t> ids) {
  // A spin toward an id naming no segment never ends, and the caller's end would never come: it is skipped.
  for (size_t i = 0; i < ids.size(); ++i) {
    if (!_HasSegment(ids[i])) {
      Engine::Log::Warningf("spin wheel: package {} names no segment; its spin is skipped", ids[i]);
      continue;
    }
    // _Spin reads its goal from this field, so it is set right before each spin.
    _goalId = ids[i];
    if (i == 0) {
      // Highlights are cleared only before the first spin, so segments won earlier in the chain
      // stay lit.
      _HighlightOffAll();
    } else {
      // Activating the object starts the effect the first time; once it is active, the trigger
      // replays it.
      if (Engine::Animator* fx = fxBonus.Get()) {
        if (fx->gameObject()->activeSelf())
          fx->SetTrigger("start");
        else
          fx->gameObject()->SetActive(true);
      }
      MiniGameSound::Play(kSoundBonus, Drovane::AssetCacheType::Overall);
      co_await Engine::WaitForSeconds(2.0f);
    }
    co_yield _Spin(nullptr);
  }
  co_await Engine::WaitForSeconds(1.0f);
  // Runs even when the list was empty or each id was skipped, so the caller can count on it unless
  // the chain is stopped.
  if (OnEnd) OnEnd();
}

void SpinWheelBoard::OnChangeAngle(float angle) {
  const float now = Engine::Time::realtimeSinceStartup();
  _dragDt = now - _oldTime;
  _oldTime = now;
  // Positive when the reported angle falls; SpinDrag accepts only that direction.
  _dAngle = _oldAngle - angle;
  _oldAngle = angle;
}

void SpinWheelBoard::SpinDrag() {
  if (_dragDt <= 0.0f || _dAngle <= 0.0f) return;
  // The last twist step sets the speed: 12 degrees in 0.05 seconds gives 240 per second, and
  // slower twists are raised to 100. The new values stay in the fields for later spins, and the
  // goal is still _goalId.
  maxSpeed = std::max(_dAngle / _dragDt, 100.0f);
  // Tying the deceleration to the speed makes braking last 2.5 seconds at any speed.
  deceleration = 0.4f * maxSpeed;
  SpinOff(true, nullptr);
}

void SpinWheelBoard::TestSpinOff() {
  SpinOff(true, [] { Engine::Log::Info("스핀 다 돌았어요~"); });
}

void SpinWheelBoard::TestBonusSpin() {
  SpinOffBonus([] { Engine::Log::Info("스핀 다 돌았어요~"); }, {1, 2});
}

void SpinWheelBoard::TEST_SetGoalId(const std::string& text) {
  try {
    // stoi accepts leading digits, so "12abc" gives 12. Text without a number, or one out of
    // range, throws and leaves the goal unchanged.
    _goalId = std::stoi(text);
  } catch (const std::exception&) {
    Engine::Log::Warningf("spin wheel: '{}' is not a segment id", text);
  }
}

// ---- segment ----

void SpinWheelSegmentItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(segmemtImage);
  map.Remap(text);
  map.Remap(itemIcon);
  map.Remap(highlightGroup);
  for (auto& bg : highlightBGs) map.Remap(bg);
}

void SpinWheelSegmentItem::SetSegmentView(SpinWheelBoard::CellType type) {
  for (auto& bg : highlightBGs) SetActive(bg, false);
  const int index = SizeIndex(type);
  if (index >= 0 && index < static_cast<int>(highlightBGs.size())) SetActive(highlightBGs[index], true);
  const int n = static_cast<int>(type);
  // Guards the divisions below against a type without cells.
  if (n <= 0) return;
  if (Engine::Image* image = segmemtImage.Get()) {
    // With 8 cells the image fills 0.125 of the circle and is turned by 22.5 degrees, half its
    // width.
    image->SetFillAmount(1.0f / static_cast<float>(n));
    image->transform()->SetLocalEulerAngles({0.0f, 0.0f, 360.0f / static_cast<float>(n) * 0.5f});
  }
}

void SpinWheelSegmentItem::EnableIdText(bool) {
  if (Engine::Text* t = text.Get()) t->gameObject()->SetActive(false);
}

void SpinWheelSegmentItem::SetItem(int32_t itemId, int64_t amount) {
  if (GameItem::ComplexItemComponent* icon = itemIcon.Get()) icon->SetItem(itemId, amount);
}

void SpinWheelSegmentItem::SetText(const std::string& value) {
  if (Engine::Text* t = text.Get()) t->SetText(value);
}

void SpinWheelSegmentItem::Highlight(bool enable) {
  // Ends a fade still running on this segment, so that two tweens do not set the same alpha.
  Engine::Tweens::Kill(this);
  Engine::CanvasGroup* group = highlightGroup.Get();
  if (!group) return;
  Engine::Ref<Engine::CanvasGroup> ref = group;
  // The fade starts from the current alpha, so a reversal midway does not jump. The lambdas hold a
  // Ref because the group may be destroyed before the tween ends.
  Engine::Tweens::To([ref] { return ref.IsAssigned() ? ref->alpha() : 0.0f; },
                     [ref](float a) {
                       if (Engine::CanvasGroup* g = ref.Get()) g->SetAlpha(a);
                     },
                     enable ? 1.0f : 0.0f, enable ? 0.5f : 0.1f)
      .SetTarget(this);
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
