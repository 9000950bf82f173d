#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "story/DialogueManager.h"

namespace VantrelPuzzle::Dialogue {

// One actor of a dialogue: the localisation key of its display name, the
// stage slot it takes and the address of its portrait object (may be empty).
struct DialogueActorData {
  std::string nameKey;
  DialogueManager::ACTOR_TYPE showType = DialogueManager::ACTOR_TYPE::PLAYER;
  std::string assetRef;
};

// A quest dialogue as one data asset (`<address>.dialoguedata.json`, loaded
// with the cache type OutGame): its actors in loading order, the background
// picture, the interface object to instantiate (both may be empty) and the
// address of the conversation database the facility plays.
struct DialogueData {
  std::vector<DialogueActorData> actorData;
  std::string bgData;
  std::string dialogueUI;
  std::string dialogueData;

  // None when the document is not an object. A field that is missing or not
  // a text reads as empty; an actor without an integer slot type is left out
  // and named in `problems`.
  static std::optional<DialogueData> FromJson(const nlohmann::json& doc, std::vector<std::string>& problems);
};

}  // namespace VantrelPuzzle::Dialogue
