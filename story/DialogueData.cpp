/*
 * Turns one JSON object into a DialogueData, leaving missing or non-text fields empty and skipping
 * faulty actors with a note in problems, so that only a document that is not an object gives no
 * result.
 */
#include "story/DialogueData.h"

#include <nlohmann/json.hpp>

namespace VantrelPuzzle::Dialogue {

namespace {

std::string Text(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<DialogueData> DialogueData::FromJson(const nlohmann::json& doc, std::vector<std::string>& problems) {
  if (!doc.is_object()) return std::nullopt;
  DialogueData data;
  if (auto it = doc.find("actorData"); it != doc.end() && it->is_array()) {
    for (const auto& a : *it) {
      auto type = a.is_object() ? a.find("showType") : a.end();
      // The object test comes first, so type is not read for other values. A showType of 2 passes;
      // "2" and 2.0 do not.
      if (!a.is_object() || type == a.end() || !type->is_number_integer()) {
        problems.push_back("an actor without a slot type; skipped");
        continue;
      }
      data.actorData.push_back(
          {Text(a, "nameKey"), static_cast<DialogueManager::ACTOR_TYPE>(type->get<int32_t>()), Text(a, "assetRef")});
    }
  }
  data.bgData = Text(doc, "bgData");
  data.dialogueUI = Text(doc, "dialogueUI");
  data.dialogueData = Text(doc, "dialogueData");
  return data;
}

}  // namespace VantrelPuzzle::Dialogue
