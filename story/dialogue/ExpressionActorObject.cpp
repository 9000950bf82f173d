/*
 * Turns an expression's name into its enum value and switches a portrait to the face listed for
 * it, with that face's voice on request.
 */
#include "story/dialogue/ExpressionActorObject.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "framework/sound/SoundManager.h"

namespace VantrelPuzzle::Dialogue {

std::optional<EXPRESSION> ParseExpression(std::string_view name) {
  // The order must follow EXPRESSION, since the index is cast to it: "smile" matches entry 3,
  // SMILE.
  static constexpr const char* kNames[] = {"ANGRY", "POINT", "RIDICULE", "SMILE", "SURPRISE", "TALK", "SCARE", "SAD"};
  for (int i = 0; i < 8; ++i) {
    std::string_view n = kNames[i];
    if (n.size() != name.size()) continue;
    bool same = true;
    for (size_t k = 0; k < n.size() && same; ++k) same = std::toupper(static_cast<unsigned char>(name[k])) == n[k];
    if (same) return static_cast<EXPRESSION>(i);
  }
  return std::nullopt;
}

void ExpressionActorObject::SetExpress(EXPRESSION type, bool playSound) {
  const ExpressData* found = nullptr;
  for (const auto& e : objects)
    if (e.type == type) {
      found = &e;
      break;
    }
  // An expression with no entry leaves the current face showing.
  if (!found) return;
  // Compared by address, so a second entry of the same type is hidden too.
  for (const auto& e : objects)
    if (&e != found)
      if (Engine::GameObject* go = e.go.Get()) go->SetActive(false);
  if (Engine::GameObject* go = found->go.Get()) go->SetActive(true);
  if (playSound && found->soundId != VoiceNone)
    if (auto* sound = Drovane::SoundManager::Instance.Get())
      sound->PlaySound(found->soundId, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
}

void ExpressionActorObject::RemapReferences(const Engine::CloneMap& map) {
  for (auto& e : objects) map.Remap(e.go);
}

}  // namespace VantrelPuzzle::Dialogue
