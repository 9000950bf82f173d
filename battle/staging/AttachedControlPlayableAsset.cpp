/*
 * Turns an attached control clip into an exposed reference on the director. FromClip reads the
 * clip's fields into a small value, and CreatePlayable looks up the matching bone and stores its
 * object under the clip's source name.
 */
#include "battle/staging/AttachedControlPlayableAsset.h"

#include "battle/staging/CharacterTimelinePlayer.h"
#include "data/EnumNames.h"
#include "engine/GameObject.h"
#include "engine/timeline/Director.h"

namespace VantrelPuzzle::Battle {

AttachedControlPlayableAsset AttachedControlPlayableAsset::FromClip(const Engine::TimelineClip& clip) {
  AttachedControlPlayableAsset asset;
  asset.characterType = static_cast<GameItem::C_CharacterType>(static_cast<int>(clip.Number("characterType")));
  // A text field wins over a number: once the text exists, an unknown name gives NONE and the
  // numeric field is not consulted.
  if (auto it = clip.texts.find("transformType"); it != clip.texts.end())
    asset.transformType = Data::ParseEnumName<GameItem::CHARACTER_TRANSFORM_TYPE>(it->second)
                              .value_or(GameItem::CHARACTER_TRANSFORM_TYPE::NONE);
  else
    asset.transformType =
        static_cast<GameItem::CHARACTER_TRANSFORM_TYPE>(static_cast<int>(clip.Number("transformType")));
  return asset;
}

void AttachedControlPlayableAsset::CreatePlayable(Engine::PlayableDirector& director,
                                                  const Engine::TimelineClip& clip) const {
  auto* player = director.GetComponent<CharacterTimelinePlayer>();
  Engine::Transform* target = player ? player->GetAttachTarget(characterType, transformType) : nullptr;
  if (target)
    director.SetReferenceValue(clip.source, target->gameObject());
  else
    director.ClearReferenceValue(clip.source);
}

}  // namespace VantrelPuzzle::Battle
