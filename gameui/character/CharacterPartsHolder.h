#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"
#include "gameui/character/CharacterTypes.h"

namespace VantrelPuzzle::GameItem {

// One part of a model: its lower-case name (colour variants carry "#colour")
// and the objects that draw it.
struct PartsData {
  std::string name = "-";
  std::vector<Engine::Ref<Engine::GameObject>> meshes;
};

struct PartsPresetData {
  CHARACTER_PARTS_TYPE type = CHARACTER_PARTS_TYPE::NONE;
  std::vector<PartsData> partsData;
};

// Which meshes of a model are visible. A name selects one part whatever slot
// its preset has; the slot only groups parts for GetPartsData(type).
class CharacterPartsHolder : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterPartsHolder)
  ENGINE_COMPONENT(CharacterPartsHolder)

  std::vector<PartsPresetData> partsPreset;

  std::vector<const PartsPresetData*> GetPartsData(CHARACTER_PARTS_TYPE type) const;
  // Exact name; the first preset that holds it wins.
  const PartsData* GetPartsData(std::string_view partsName) const;
  // Compared as given (no lower-casing), unlike Show.
  Engine::GameObject* GetPartsGO(std::string_view partName) const;

  void HideAll();
  // Lower-cases the name first; an unknown name shows nothing.
  void Show(std::string_view partName);
  // HideAll, then Show for each name that is not empty.
  void ShowParts(const std::vector<std::string>& partsList);

  // The hit flash: each visible mesh's "_Color" tweens to the battle's hit
  // colour and snaps back to the colour it had before its first flash.
  // Without a battle (no hook) nothing is tinted.
  void Twinkle(float duration);
  // The running battle's hit colour; the battle sets it while it lives.
  static inline std::function<std::optional<Engine::Color>()> hitColor;
  static constexpr const char* ColorProperty = "_Color";

  // What the model was last dressed with, and the flashes so far.
  std::vector<std::string> shownParts;
  int twinkleCount = 0;
  float lastTwinkleDuration = 0.0f;

 private:
  // Renderer instance id -> colour before the first flash.
  std::unordered_map<int32_t, Engine::Color> _twinkleColors;

 public:
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::GameItem
