#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/anim/Tween.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"
#include "framework/core/MonoBehaviourPoolObject.h"

namespace Engine {
class LineRenderer;
}

namespace VantrelPuzzle {

enum class LineType : int { Connect = 0, Move = 1, Disappear = 2 };

// A pooled straight line between two points, drawn by every line renderer
// below it and animated by its type; it goes back to its pool when done.
class LineObject : public Drovane::MonoBehaviourPoolObject {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, LineObject)
  ENGINE_COMPONENT(LineObject)
  LineObject() = default;
  // A copy finds the renderers of its own object on first use.
  LineObject(const LineObject& other)
      : Drovane::MonoBehaviourPoolObject(other), lineType(other.lineType), duration(other.duration) {}

  LineType lineType = LineType::Connect;
  float duration = -1.0f;

  // The catalog's line effect: {"name", "lineType": "Connect" | "Move" |
  // "Disappear", "duration"}; one line renderer under it.
  static constexpr const char* TemplateKind = "LineFx";
  static void RegisterTemplateKind();

  void SetPosition(Engine::Vector3 start, Engine::Vector3 end, float delay);
  const std::vector<Engine::Ref<Engine::LineRenderer>>& LineRenderers() const { return _lineRenderers; }

 private:
  void _FindRenderers();
  void _SetPoints(Engine::Vector3 p0, Engine::Vector3 p1);
  std::vector<Engine::Ref<Engine::LineRenderer>> _lineRenderers;
  bool _found = false;
  Engine::Tween _tween;
};

}  // namespace VantrelPuzzle
