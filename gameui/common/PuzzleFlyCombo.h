#pragma once
#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "gameui/common/PuzzleFlyWidget.h"

namespace Engine {
class GameObject;
}

namespace VantrelPuzzle {

// The combo count flying up from the matched block: one picture per count,
// the last one standing for every count above it.
class PuzzleFlyCombo : public PuzzleFlyWidget {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, PuzzleFlyCombo)
  ENGINE_COMPONENT(PuzzleFlyCombo)

  static constexpr const char* TemplateKind = "PuzzleFlyCombo";

  PuzzleFlyCombo() = default;
  PuzzleFlyCombo(const PuzzleFlyCombo& other) : PuzzleFlyWidget(other), comboImgList(other.comboImgList) {}

  std::vector<Engine::Ref<Engine::GameObject>> comboImgList;

  // Same timing as the damage number; the start is kept inside the parent's
  // rectangle. A count below 1 shows no picture.
  float StartAni(float delayTime, Engine::Vector2 startPos, int comboIdx, std::function<void()> endCall);

  // Index of the picture shown, or -1.
  int ShownIndex() const { return _shownIndex; }

  // The sample template with `imageCount` pictures (params.imageCount, default 5).
  static Engine::GameObject* Build(int imageCount);
  static void RegisterTemplate();

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Vector2 _KeepInside(Engine::Vector2 pos) const;
  int _shownIndex = -1;
};

}  // namespace VantrelPuzzle
