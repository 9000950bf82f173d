#pragma once
#include <string>

#include "battle/staging/MountCaptureTimelinePlayer.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {

// Loads the success and the failure timeline of the battle's mount species
// (bulls and horses have them; other species none).
class MountCapturePlayerHolder : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, MountCapturePlayerHolder)
  ENGINE_COMPONENT(MountCapturePlayerHolder)

  std::string bullSuccess = "Capture_Bull_Success";
  std::string bullFailure = "Capture_Bull_Failure";
  std::string horseSuccess = "Capture_Horse_Success";
  std::string horseFailure = "Capture_Horse_Failure";

  Engine::Ref<MountCaptureTimelinePlayer> Success;
  Engine::Ref<MountCaptureTimelinePlayer> Failure;

  // Throws Engine::Error naming the address when a timeline does not load.
  Engine::Task<> Load(GameItem::CharacterBase* mount);
  void DisableAllPlayer();

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Task<MountCaptureTimelinePlayer*> _Load(std::string address);
  void _Prepare(MountCaptureTimelinePlayer* player, GameItem::CharacterBase* mount);
};

}  // namespace VantrelPuzzle::Battle
