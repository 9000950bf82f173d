#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Texture2D.h"
#include "engine/core/Color.h"

namespace Engine {

// A render material as data: a name, a shader name, a main colour and named
// float, colour and texture properties ("_MainTex" is the main texture).
// Shared by pointer, as renderers share materials.
struct Material {
  std::string name;
  std::string shaderName;
  Color color = Color::white();
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, Texture2DPtr, std::less<>> textures;

  float GetFloat(const std::string& property) const {
    auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
  }
  void SetFloat(const std::string& property, float value) { floats[property] = value; }
  Color GetColor(const std::string& property) const {
    auto it = colors.find(property);
    return it == colors.end() ? Color::clear() : it->second;
  }
  void SetColor(const std::string& property, Color value) { colors[property] = value; }
  Texture2DPtr GetTexture(const std::string& property) const {
    auto it = textures.find(property);
    return it == textures.end() ? nullptr : it->second;
  }
  void SetTexture(const std::string& property, Texture2DPtr value) { textures[property] = std::move(value); }
  Texture2DPtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Texture2DPtr value) { SetTexture("_MainTex", std::move(value)); }
  bool HasProperty(const std::string& property) const {
    return floats.count(property) || colors.count(property) || textures.count(property);
  }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Engine
