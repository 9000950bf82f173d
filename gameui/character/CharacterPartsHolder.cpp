/*
 * Controls which meshes of a model are visible and flashes the visible ones in a hit colour. The
 * lookups scan partsPreset in order, and the pointers they return lead into that vector, so they
 * hold only until it is changed. ShowParts clears the model through HideAll and then switches
 * parts on by name through Show. Twinkle picks its meshes by the active flags these leave behind,
 * and keeps first-flash colours in _twinkleColors so that repeated flashes end on the same colour.
 */
#include "gameui/character/CharacterPartsHolder.h"

#include <cctype>

#include "engine/CloneMap.h"
#include "engine/Renderer.h"
#include "engine/anim/Tweens.h"

namespace VantrelPuzzle::GameItem {

namespace {

std::string ToLowerInvariant(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is required: std::tolower is undefined for negative values other
  // than EOF, which a signed char gives for bytes above 127.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::vector<const PartsPresetData*> CharacterPartsHolder::GetPartsData(CHARACTER_PARTS_TYPE type) const {
  std::vector<const PartsPresetData*> out;
  for (const PartsPresetData& preset : partsPreset)
    if (preset.type == type) out.push_back(&preset);
  return out;
}

const PartsData* CharacterPartsHolder::GetPartsData(std::string_view partsName) const {
  for (const PartsPresetData& preset : partsPreset)
    for (const PartsData& part : preset.partsData)
      if (part.name == partsName) return &part;
  return nullptr;
}

Engine::GameObject* CharacterPartsHolder::GetPartsGO(std::string_view partName) const {
  const PartsData* part = GetPartsData(partName);
  if (!part || part->meshes.empty()) return nullptr;
  return part->meshes.front().Get();
}

void CharacterPartsHolder::HideAll() {
  for (PartsPresetData& preset : partsPreset)
    for (PartsData& part : preset.partsData)
      for (auto& mesh : part.meshes)
        if (Engine::GameObject* go = mesh.Get()) go->SetActive(false);
}

void CharacterPartsHolder::Show(std::string_view partName) {
  // Only the requested name is lower-cased, not the stored one: "Hero1_Body" finds "hero1_body",
  // but a part stored with capitals can't be reached from here.
  const PartsData* part = GetPartsData(ToLowerInvariant(partName));
  if (!part) return;
  for (const auto& mesh : part->meshes)
    if (Engine::GameObject* go = mesh.Get()) go->SetActive(true);
}

void CharacterPartsHolder::ShowParts(const std::vector<std::string>& partsList) {
  shownParts = partsList;
  // Hiding comes first so that a mesh shared by an old and a new part ends up visible.
  HideAll();
  for (const std::string& name : partsList)
    if (!name.empty()) Show(name);
}

void CharacterPartsHolder::Twinkle(float duration) {
  ++twinkleCount;
  lastTwinkleDuration = duration;
  std::optional<Engine::Color> to = hitColor ? hitColor() : std::nullopt;
  if (!to) return;
  for (PartsPresetData& preset : partsPreset)
    for (PartsData& part : preset.partsData)
      for (auto& mesh : part.meshes) {
        Engine::GameObject* go = mesh.Get();
        if (!go || !go->activeSelf()) continue;
        auto* renderer = go->GetComponent<Engine::Renderer>();
        if (!renderer || renderer->materials().empty()) continue;
        Engine::MaterialPtr material = renderer->materials().front();
        auto get = [material] {
          return material->HasProperty(ColorProperty) ? material->GetColor(ColorProperty) : material->color;
        };
        const int32_t id = renderer->GetInstanceID();
        // try_emplace keeps an existing entry: if a white mesh is flashed again half way to red,
        // the new tween starts from pink, but stored is still white.
        auto stored = _twinkleColors.try_emplace(id, get()).first->second;
        // Tied to the renderer: a destroyed mesh ends its flash.
        Engine::Tweens::To(
            get, [material](Engine::Color c) { material->SetColor(ColorProperty, c); }, *to, duration)
            .SetTarget(renderer)
            .OnComplete([material, stored] { material->SetColor(ColorProperty, stored); });
      }
}

void CharacterPartsHolder::RemapReferences(const Engine::CloneMap& map) {
  for (PartsPresetData& preset : partsPreset)
    for (PartsData& part : preset.partsData)
      for (auto& mesh : part.meshes) map.Remap(mesh);
}

}  // namespace VantrelPuzzle::GameItem
