/*
 * Translates between layer names and bit positions through one shared table of 32 strings, which
 * starts with the built-in names and which lookups, renames and masks all use.
 */
#include "engine/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace Engine {
namespace {

std::array<std::string, 32> Defaults() {
  std::array<std::string, 32> n{};
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = Defaults();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // of them, layer 3 by default.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < 32; ++i) {
    if (n[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Names()[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t bits = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    // Unknown names add no bit. "Water" and "UI" give 16 + 32 = 48.
    if (l >= 0) bits |= 1u << l;
  }
  return LayerMask(bits);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) {
    Log::Error("layer: " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetNames() { Names() = Defaults(); }

}  // namespace Engine
