#pragma once
#include <functional>
#include <string>

#include "battle/staging/CharacterTimelinePlayer.h"
#include "data/TableEnums.h"

namespace VantrelPuzzle::Battle {

// The short timeline of the winning side's character after a battle, in a
// normal and a perfect variant chosen by name from the two characters' types.
class WinnerPosePlayer : public InGamePairCharacterTimelinePlayer {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, WinnerPosePlayer)
  WinnerPosePlayer() = default;
  // A copy has no end callback pending.
  WinnerPosePlayer(const WinnerPosePlayer& other) : InGamePairCharacterTimelinePlayer(other) {}
  ENGINE_COMPONENT(WinnerPosePlayer)

  // The catalog's template kind: params {"timeline": "<name>"} build an object
  // with a director on assets/timeline/<name>.timeline.json and this player.
  static constexpr const char* TemplateKind = "WinnerPose";
  // Idempotent.
  static void RegisterTemplateKind();

  // "Win Mount_<winner>" for a mount winner, else "Win <winner>_<pair>".
  static std::string GetWinnerPosePrefabPath(Data::TotalCharacterType winner, Data::TotalCharacterType pair);
  // The same followed by " Perfect".
  static std::string GetWinnerPosePrefabPath_Perfect(Data::TotalCharacterType winner, Data::TotalCharacterType pair);

  // Shows the pose and calls onPlayEnd once when it ends or is stopped; at
  // once (with a log line) when there is nothing to play, so a battle's end
  // never waits on a broken pose. A pose already playing is stopped first.
  void Play(std::function<void()> onPlayEnd);
  void Fadeout() override;

 protected:
  void _OnPlayEnd() override;

 private:
  std::function<void()> _onPlayEnd;
};

}  // namespace VantrelPuzzle::Battle
