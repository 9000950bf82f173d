#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// Layer names 0..31. Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI"; the game names the others at start.
class LayerMask {
 public:
  LayerMask() = default;
  explicit LayerMask(uint32_t bits) : value(bits) {}
  uint32_t value = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  // Out-of-range layers are refused with a log line.
  static void SetLayerName(int layer, std::string name);
  static void ResetNames();
};

}  // namespace Engine
