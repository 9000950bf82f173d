#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PellowFwd.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Sprite.h"
#include "framework/core/SerializedDictionary.h"
#include "gameui/common/PuzzleFlyCombo.h"
#include "gameui/common/PuzzleFlyDamage.h"
#include "puzzle/PuzzleEnums.h"
#include "skill/ComboManager.h"

namespace Engine {
class Camera;
class CanvasScaler;
class CloneMap;
class GameObject;
class Image;
class RectTransform;
}  // namespace Engine

namespace VantrelPuzzle::Puzzle {

// Element to sprite, filled in the scene.
using ElementSpriteDictionary = Drovane::SerializedDictionary<PellowBase::CharacterElementType, Engine::SpritePtr>;

// The battle scene's board-side screen: fits the board camera and canvases to
// the device, shows or hides the board's picture, and flies the damage and
// combo numbers. Damage numbers of one frame are released together at the
// next update, each started a little after the one before.
class PuzzleUIManager : public Engine::Component, public IComboDisplay {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Puzzle, PuzzleUIManager)
  ENGINE_COMPONENT(PuzzleUIManager)

  // The board's number kinds; the value is the damage widget's text variant.
  using DamageType = Puzzle::DamageType;

  static constexpr int PoolSize = 10;
  static constexpr int PoolGrowth = 5;
  // Each number starts this share of the previous one's total time later.
  static constexpr float StaggerRate = 0.2f;
  // Board columns plus this much of a block fill a tall screen's width.
  static constexpr float BoardWidthMargin = 0.23f;
  // Orthographic half-height on screens wider than the reference.
  static constexpr float WideScreenCameraSize = 10.63f;

  struct FlyDamageInfo {
    Engine::Vector2 startPos{};
    int32_t type = 0;
    std::string damageStr;
    Engine::SpritePtr icon;
    Engine::SpritePtr outLine;
    std::function<void()> endCall;
  };

  static PuzzleUIManager* Instance() { return _instance.Get(); }

  std::vector<Engine::Ref<Engine::CanvasScaler>> uiCanvasScalers;
  Engine::Ref<Engine::Camera> puzzleCamera;
  Engine::Ref<Engine::Image> renderTarget;
  Engine::Ref<Engine::RectTransform> lowerCanvasRoot;
  Engine::Ref<Engine::RectTransform> upperCanvasRoot;
  Engine::Ref<Engine::GameObject> buttonPause;
  ElementSpriteDictionary elementIconDic;
  ElementSpriteDictionary elementOutLineDic;
  Engine::Ref<PuzzleFlyDamage> puzzleFlyDamage;
  Engine::Ref<PuzzleFlyCombo> puzzleFlyCombo;
  Engine::Ref<Engine::RectTransform> comboAttach;

  PuzzleUIManager() = default;
  PuzzleUIManager(const PuzzleUIManager& other);

  // Fits the live manager's camera and canvases; the battle scene calls it
  // once it has set the board up.
  static void InitScreenResolution();
  void EnableRenderTarget(bool value);
  // Queues one number; it flies at the next update.
  void ShowDamage(Engine::Vector2 startPos, DamageType type, std::string damageStr,
                  PellowBase::CharacterElementType elementType, std::function<void()> endCall = {});
  // Flies one combo number under comboAttach at once.
  void ShowCombo(Engine::Vector2 startPos, int comboIdx, std::function<void()> endCall = {}) override;
  // A developer button's handler.
  void ClickBattleTest() {}

  // A world position in upperCanvasRoot's local space, where numbers are shown.
  Engine::Vector2 ToUpperCanvas(Engine::Vector3 world) const;
  // A world position in comboAttach's local space, where combo counts start.
  Engine::Vector2 ToComboAttach(Engine::Vector3 world) const;
  size_t QueuedCount() const;

  // Registers the template kinds of both number widgets and of the board effects.
  static void RegisterTemplateKinds();

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  struct PositionQueue {
    Engine::Vector2 startPos{};
    std::vector<FlyDamageInfo> infos;
  };

  void _FitScreen();
  void _ReleaseDamage();

  static inline Engine::Ref<PuzzleUIManager> _instance;
  // Positions in the order of their first use this frame; slots past
  // _usedPositions keep their storage for the next frames.
  std::vector<PositionQueue> _flyDamageDic;
  size_t _usedPositions = 0;
  // Where the damage template sat in the scene before its pool took it.
  Engine::Ref<Engine::RectTransform> _damageParent;
  std::vector<PellowBase::CharacterElementType> _warnedElements;
};

}  // namespace VantrelPuzzle::Puzzle

namespace VantrelPuzzle::Battle {
using Puzzle::PuzzleUIManager;
}
