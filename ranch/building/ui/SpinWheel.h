/*
 * Declares a wheel component and the component for one of its segments. The board holds the
 * segment entries in _serverData, the live segments in _items under an int32_t key, and a goal id,
 * a target distance and drag values as state for a spin. Public calls set the wheel up, start a
 * normal or bonus spin with an end callback, or feed in an angle. A spin is an engine routine, so
 * its progress is asked for through IsSpinning.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"

namespace Engine {
class Animator;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class TouchSelectable;
class Transform;
}  // namespace Engine
namespace VantrelPuzzle::GameItem {
class ComplexItemComponent;
}

namespace VantrelPuzzle::Ranch::Building::UI {

// Declared ahead because the board holds Refs to segments, while the segment class uses
// SpinWheelBoard::CellType and so has to be defined after the board.
class SpinWheelSegmentItem;

// The fountain's roulette wheel: one segment per package of the roulette's
// box, spun so that a given segment comes to rest at angle 0 of the wheel's
// parent, cruising then braking evenly. The server decides the outcome.
class SpinWheelBoard : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, SpinWheelBoard)
  ENGINE_COMPONENT(SpinWheelBoard)

  struct WheelData {
    // The zero defaults leave a fresh entry in a defined state before its fields are filled.
    int32_t id = 0;
    int32_t itemId = 0;
    int32_t itemCount = 0;
  };
  struct CellTypeObject {
    Engine::Ref<Engine::GameObject> BG;
    Engine::Ref<Engine::GameObject> frame;
  };
  // Each value equals the number in its name, so casting 12 gives C12. A cast from a number such
  // as 10 also compiles but matches no enumerator, so code that switches on this type needs a path
  // for it.
  enum class CellType : int32_t { None = 0, C8 = 8, C12 = 12, C16 = 16 };
  using Callback = std::function<void()>;

  std::vector<CellTypeObject> BGs;
  Engine::Ref<SpinWheelSegmentItem> cellTypeSegment;
  Engine::Ref<Engine::Transform> wheel;
  Engine::Ref<Engine::Transform> segments;
  Engine::Ref<Engine::Animator> fxBonus;
  float maxSpeed = 360.0f;
  float deceleration = 360.0f;
  Engine::Ref<Engine::TouchSelectable> leanFiger;
  bool _clockwiseDir = true;

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  void InitSpinWheel(int buildingDailyRouletteTableId);
  void SpinOff(bool highlightOff, Callback OnEnd);
  void SpinOffBonus(Callback OnEnd, std::vector<int32_t> ids);
  void OnChangeAngle(float angle);
  void SpinDrag();

  bool dragSpin() const { return _dragSpin; }
  void SetDragSpin(bool value);
  int BuildingDailyRouletteTableId = -1;
  int32_t goalId() const { return _goalId; }
  float targetDistance() const { return _targetDistance; }
  CellType cellType() const { return _cellType; }
  // Read from the coroutine handle itself, so there is no separate flag to keep in step when a
  // spin ends.
  bool IsSpinning() const { return _wheelspin.IsRunning(); }
  // Returns the board's own vector by reference; copy it if the data must outlast a change to the
  // board.
  const std::vector<WheelData>& serverData() const { return _serverData; }
  const std::map<int32_t, Engine::Ref<SpinWheelSegmentItem>>& items() const { return _items; }

  // Developer hooks, not reached in play.
  void TestSpinOff();
  void TestBonusSpin();
  void TEST_SetGoalId(const std::string& text);

 private:
  void _Reset();
  void MakeSpinWheel();
  void _HighlightOffAll();
  bool _HasSegment(int32_t id) const;
  Engine::Routine _Spin(Callback OnEnd);
  Engine::Routine _Bonus(Callback OnEnd, std::vector<int32_t> ids);
  // The finger's twist feeds the drag angle and its lift spins; hooked once per finger.
  void _HookFinger();

  std::vector<WheelData> _serverData;
  // A std::map holds one segment per key and iterates in ascending key order, not in the order of
  // _serverData.
  std::map<int32_t, Engine::Ref<SpinWheelSegmentItem>> _items;
  int32_t _goalId = 5;
  CellType _cellType = CellType::C12;
  float _dirtyDistance = 0.0f;
  float _targetDistance = 20.0f;
  bool _dragSpin = false;
  float _oldTime = 0.0f;
  float _dragDt = 0.0f;
  float _oldAngle = 0.0f;
  float _dAngle = 0.0f;
  Engine::Coroutine _wheelspin;
  Engine::Ref<Engine::TouchSelectable> _hookedFinger;
};

// One segment of the wheel: its slice, id label, reward and highlight.
class SpinWheelSegmentItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, SpinWheelSegmentItem)
  ENGINE_COMPONENT(SpinWheelSegmentItem)

  SpinWheelBoard::CellType cellType = SpinWheelBoard::CellType::None;
  Engine::Ref<Engine::Image> segmemtImage;
  float rotationDegrees = 25.0f;
  Engine::Ref<Engine::Text> text;
  Engine::Ref<GameItem::ComplexItemComponent> itemIcon;
  Engine::Ref<Engine::CanvasGroup> highlightGroup;
  std::vector<Engine::Ref<Engine::GameObject>> highlightBGs;

  void RemapReferences(const Engine::CloneMap& map) override;
  void SetSegmentView(SpinWheelBoard::CellType type);
  void EnableIdText(bool enable);
  void SetItem(int32_t itemId, int64_t amount);
  void SetText(const std::string& value);
  void Highlight(bool enable);
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
