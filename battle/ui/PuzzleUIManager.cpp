/*
 * Scales the canvases and the board camera to the device and turns damage and combo events into
 * flying numbers. Awake publishes the live instance, installs it as the combo display and sets up
 * both number pools; OnDestroy withdraws the instance and the display. ShowDamage groups numbers
 * by start position in a queue, which the next Update empties with growing delays. Combo numbers
 * skip the queue. When no widget can be spawned, both paths call the end callback straight away so
 * that the caller can go on.
 */
#include "battle/ui/PuzzleUIManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "PellowEnums.h"
#include "battle/staging/PuzzleFxManager.h"
#include "data/DefsValue.h"
#include "engine/Camera.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "framework/core/Utils.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleManager.h"

namespace VantrelPuzzle::Puzzle {

// Copies only the fields set from outside. The queue, the damage parent and the list of warned
// elements start empty, so a copy does not release numbers queued in its source. A new public
// field has to be added to this list, or copies lose it.
PuzzleUIManager::PuzzleUIManager(const PuzzleUIManager& other)
    : Engine::Component(other),
      IComboDisplay(other),
      uiCanvasScalers(other.uiCanvasScalers),
      puzzleCamera(other.puzzleCamera),
      renderTarget(other.renderTarget),
      lowerCanvasRoot(other.lowerCanvasRoot),
      upperCanvasRoot(other.upperCanvasRoot),
      buttonPause(other.buttonPause),
      elementIconDic(other.elementIconDic),
      elementOutLineDic(other.elementOutLineDic),
      puzzleFlyDamage(other.puzzleFlyDamage),
      puzzleFlyCombo(other.puzzleFlyCombo),
      comboAttach(other.comboAttach) {}

void PuzzleUIManager::Awake() {
  _instance = this;
  ComboManager::SetComboDisplay(this, this);
  const std::string tag = Lobby::DefsValue::BattlePoolTag;
  if (PuzzleFlyDamage* damage = puzzleFlyDamage.Get()) {
    // Copies go where the template sat; its pool moves the template itself away.
    _damageParent = dynamic_cast<Engine::RectTransform*>(damage->transform()->parent());
    damage->RegistPool(tag, PoolSize, PoolGrowth);
  } else {
    Engine::Log::Warning("battle ui: no damage number template; damage numbers are not shown", name());
  }
  if (PuzzleFlyCombo* combo = puzzleFlyCombo.Get())
    combo->RegistPool(tag, PoolSize, PoolGrowth);
  else
    Engine::Log::Warning("battle ui: no combo number template; combo numbers are not shown", name());
}

void PuzzleUIManager::OnDestroy() {
  // Another manager may have taken the slot since, so it is cleared only by its current holder.
  if (_instance.Get() == this) _instance = {};
  ComboManager::ClearComboDisplay(this);
}

void PuzzleUIManager::InitScreenResolution() {
  if (PuzzleUIManager* manager = Instance())
    manager->_FitScreen();
  else
    Engine::Log::Warning("battle ui: no puzzle screen to fit");
}

void PuzzleUIManager::_FitScreen() {
  Engine::Camera* camera = puzzleCamera.Get();
  const float pixelWidth = static_cast<float>(camera ? camera->pixelWidth() : Engine::Screen::Width());
  const float pixelHeight = static_cast<float>(camera ? camera->pixelHeight() : Engine::Screen::Height());
  // The width is the divisor of the aspect below, so a zero size has to stop here.
  if (pixelWidth <= 0.0f || pixelHeight <= 0.0f) {
    Engine::Log::Warning(fmt::format("battle ui: screen of {} x {} pixels; left unfitted", pixelWidth, pixelHeight),
                         name());
    return;
  }
  // Height over width, so taller screens give larger values: 1080 x 1920 is about 1.78 and 1080 x
  // 2400 about 2.22.
  const float screenAspect = pixelHeight / pixelWidth;
  const PuzzleManager* puzzle = PuzzleManager::Instance();
  const PuzzleBoard* board = puzzle ? puzzle->mainPuzzleBoard.Get() : nullptr;
  // The scalers share one camera, so if their reference shapes differ, the last one to set its
  // size decides.
  for (const auto& ref : uiCanvasScalers) {
    Engine::CanvasScaler* scaler = ref.Get();
    if (!scaler) continue;
    const Engine::Vector2 reference = scaler->referenceResolution;
    if (reference.x <= 0.0f) {
      Engine::Log::Warning("battle ui: canvas scaler without a reference width; skipped", scaler->name());
      continue;
    }
    // A screen at least as tall in shape as the reference is matched by width (0), a wider one by
    // height (1).
    if (reference.y / reference.x <= screenAspect) {
      scaler->matchWidthOrHeight = 0.0f;
      if (!camera) continue;
      // The orthographic size is half the view's height, so the wanted width is multiplied by the
      // aspect and halved. Blocks 1 unit wide, 7 columns and an aspect of 2 give 7.23 * 2 * 0.5 =
      // 7.23, a view 14.46 high and 7.23 wide.
      if (board)
        camera->orthographicSize =
            board->blockSize.x * (static_cast<float>(board->horizonCount) + BoardWidthMargin) * screenAspect * 0.5f;
      else
        Engine::Log::Warning("battle ui: no main board to size the board camera by", name());
    } else {
      scaler->matchWidthOrHeight = 1.0f;
      if (camera) camera->orthographicSize = WideScreenCameraSize;
    }
  }
}

void PuzzleUIManager::EnableRenderTarget(bool value) {
  if (Engine::Camera* camera = puzzleCamera.Get()) camera->SetEnabled(value);
  if (Engine::Image* image = renderTarget.Get()) image->gameObject()->SetActive(value);
}

void PuzzleUIManager::ShowDamage(Engine::Vector2 startPos, DamageType type, std::string damageStr,
                                 PellowBase::CharacterElementType elementType, std::function<void()> endCall) {
  PositionQueue* queue = nullptr;
  // Coordinates have to match exactly, so hits a fraction apart get queues of their own. Slots
  // past _usedPositions hold old positions and are not searched.
  for (size_t i = 0; i < _usedPositions; ++i) {
    if (_flyDamageDic[i].startPos.x == startPos.x && _flyDamageDic[i].startPos.y == startPos.y) {
      queue = &_flyDamageDic[i];
      break;
    }
  }
  if (!queue) {
    if (_usedPositions == _flyDamageDic.size()) _flyDamageDic.emplace_back();
    // The pointer is taken after any growth, because emplace_back may move the slots.
    queue = &_flyDamageDic[_usedPositions++];
    queue->startPos = startPos;
    queue->infos.clear();
  }
  FlyDamageInfo info;
  info.startPos = startPos;
  info.type = static_cast<int32_t>(type);
  info.damageStr = std::move(damageStr);
  if (auto it = elementIconDic.find(elementType); it != elementIconDic.end()) {
    info.icon = it->second;
  } else if (std::find(_warnedElements.begin(), _warnedElements.end(), elementType) == _warnedElements.end()) {
    // Once per element: a scene missing one would otherwise log every hit.
    _warnedElements.push_back(elementType);
    Engine::Log::Warning(fmt::format("battle ui: no element icon for element {}; numbers shown without one",
                                     static_cast<int>(elementType)),
                         name());
  }
  // A missing outline is left empty without a warning; the number is still queued.
  if (auto it = elementOutLineDic.find(elementType); it != elementOutLineDic.end()) info.outLine = it->second;
  info.endCall = std::move(endCall);
  queue->infos.push_back(std::move(info));
}

void PuzzleUIManager::Update() { _ReleaseDamage(); }

// Goes through positions in order of first use and through each position's numbers in order of
// arrival. Hits at A, B, A therefore fly as A, A, B, with one delay running on across all of them.
void PuzzleUIManager::_ReleaseDamage() {
  if (_usedPositions == 0) return;
  PuzzleFlyDamage* prototype = puzzleFlyDamage.Get();
  Engine::RectTransform* parent = _damageParent.Get();
  float delay = 0.0f;
  for (size_t i = 0; i < _usedPositions; ++i) {
    for (FlyDamageInfo& info : _flyDamageDic[i].infos) {
      auto* widget = prototype ? prototype->Spawn<PuzzleFlyDamage>() : nullptr;
      if (!widget) {
        // No number to fly: whoever waits on its end is not left waiting.
        if (auto endCall = std::move(info.endCall)) endCall();
        // A number that could not be spawned adds nothing to the delay of the next.
        continue;
      }
      if (parent) Drovane::Utils::AttachRectTransform(widget->RectTr(), parent);
      const float total = widget->StartAni(delay, info.startPos, info.type, info.damageStr, std::move(info.icon),
                                           std::move(info.outLine), std::move(info.endCall));
      // Totals of 1.0 and 1.5 for the first two numbers give delays of 0, 0.2 and 0.2 + 0.3 = 0.5
      // for the first three.
      delay += StaggerRate * total;
    }
    _flyDamageDic[i].infos.clear();
  }
  _usedPositions = 0;
}

void PuzzleUIManager::ShowCombo(Engine::Vector2 startPos, int comboIdx, std::function<void()> endCall) {
  PuzzleFlyCombo* prototype = puzzleFlyCombo.Get();
  auto* widget = prototype ? prototype->Spawn<PuzzleFlyCombo>() : nullptr;
  if (!widget) {
    if (endCall) endCall();
    return;
  }
  // startPos is meant in comboAttach's local space, so the widget is moved there before it starts.
  if (comboAttach.IsAssigned()) Drovane::Utils::AttachRectTransform(widget->RectTr(), comboAttach.Get());
  widget->StartAni(0.0f, startPos, comboIdx, std::move(endCall));
}

Engine::Vector2 PuzzleUIManager::ToUpperCanvas(Engine::Vector3 world) const {
  const Engine::RectTransform* root = upperCanvasRoot.Get();
  // Without a root the world x and y are returned unchanged.
  const Engine::Vector3 local = root ? root->InverseTransformPoint(world) : world;
  return {local.x, local.y};
}

Engine::Vector2 PuzzleUIManager::ToComboAttach(Engine::Vector3 world) const {
  const Engine::RectTransform* root = comboAttach.Get();
  const Engine::Vector3 local = root ? root->InverseTransformPoint(world) : world;
  return {local.x, local.y};
}

// Counts numbers, not positions: two hits on one spot and one on another give 3.
size_t PuzzleUIManager::QueuedCount() const {
  size_t n = 0;
  for (size_t i = 0; i < _usedPositions; ++i) n += _flyDamageDic[i].infos.size();
  return n;
}

void PuzzleUIManager::RegisterTemplateKinds() {
  PuzzleFlyDamage::RegisterTemplate();
  PuzzleFlyCombo::RegisterTemplate();
  Battle::Skill::PuzzleFxManager::RegisterTemplateKinds();
}

// The two sprite tables are left out, as they hold sprites and not references to scene objects.
void PuzzleUIManager::RemapReferences(const Engine::CloneMap& map) {
  for (auto& scaler : uiCanvasScalers) map.Remap(scaler);
  map.Remap(puzzleCamera);
  map.Remap(renderTarget);
  map.Remap(lowerCanvasRoot);
  map.Remap(upperCanvasRoot);
  map.Remap(buttonPause);
  map.Remap(puzzleFlyDamage);
  map.Remap(puzzleFlyCombo);
  map.Remap(comboAttach);
}

}  // namespace VantrelPuzzle::Puzzle
