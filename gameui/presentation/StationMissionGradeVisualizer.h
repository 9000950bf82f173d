#pragma once
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "gameui/presentation/ContinuousVisualizer.h"

namespace VantrelPuzzle {

// Mission grade stars: star i shows the grade sprite up to the selected index,
// the empty sprite after it. Every star stays visible.
class StationMissionGradeVisualizer : public ContinuousVisualizer<Engine::Image> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, StationMissionGradeVisualizer)
  ENGINE_COMPONENT(StationMissionGradeVisualizer)

  Engine::SpritePtr gradeStar;
  Engine::SpritePtr emptyStar;

  void OnSelected(int index) override;
  // One star lit, never none.
  void HideAll() override { Select(0); }
  void Awake() override { ShowAll(); }
};

// Two rounds over one row of stars: grades 0-9 fill it with in-boundary
// stars, 10-19 fill it again with over-boundary stars on a full row.
class StationMissionGradeVisualizer2 : public ContinuousVisualizer<Engine::Image> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, StationMissionGradeVisualizer2)
  ENGINE_COMPONENT(StationMissionGradeVisualizer2)

  static constexpr int OverBoundary = 10;

  Engine::SpritePtr boundaryOverStar;
  Engine::SpritePtr inBoundaryStar;
  Engine::SpritePtr emptyStar;

  bool IsOver() const { return _isOver; }

  // Accepts 0 to twice the number of stars minus one; others are ignored.
  void Select(int index) override;
  void OnSelected(int index) override;
  void HideAll() override { Select(0); }
  void Awake() override { ShowAll(); }

 private:
  bool _isOver = false;
};

}  // namespace VantrelPuzzle
