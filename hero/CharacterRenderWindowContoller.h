#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace VantrelPuzzle::Hero {

enum class CHARACTER_EFFECT_TYPE : int32_t { None = 0, 레벨업 = 1 };

// The out-game screens' one 3D character view. Records what it is asked to
// show in Drovane::StandInLog; no model is staged.
class CharacterRenderWindowContoller {
 public:
  static CharacterRenderWindowContoller& Instance();

  void LoadHero(int32_t heroId, const std::vector<std::string>& parts);
  void LoadMount(int32_t mountTableId);
  void ShowEffect(CHARACTER_EFFECT_TYPE effect);

  int32_t ShownHeroId() const { return _heroId; }
  int32_t ShownMountId() const { return _mountId; }

 private:
  int32_t _heroId = 0;
  int32_t _mountId = 0;
  std::vector<std::string> _parts;
};

}  // namespace VantrelPuzzle::Hero
