#include "hero/CharacterRenderWindowContoller.h"

#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Hero {

CharacterRenderWindowContoller& CharacterRenderWindowContoller::Instance() {
  static CharacterRenderWindowContoller instance;
  return instance;
}

void CharacterRenderWindowContoller::LoadHero(int32_t heroId, const std::vector<std::string>& parts) {
  // The same hero again only changes its parts.
  const bool sameHero = heroId == _heroId;
  _heroId = heroId;
  _mountId = 0;
  _parts = parts;
  std::string line =
      std::string("CharacterRenderWindowContoller.") + (sameHero ? "Redress " : "LoadHero ") + std::to_string(heroId);
  for (const std::string& p : parts) line += " " + p;
  Drovane::StandInLog::Record(line);
}

void CharacterRenderWindowContoller::LoadMount(int32_t mountTableId) {
  _mountId = mountTableId;
  Drovane::StandInLog::Record("CharacterRenderWindowContoller.LoadMount " + std::to_string(mountTableId));
}

void CharacterRenderWindowContoller::ShowEffect(CHARACTER_EFFECT_TYPE effect) {
  Drovane::StandInLog::Record("CharacterRenderWindowContoller.ShowEffect " +
                              std::to_string(static_cast<int32_t>(effect)));
}

}  // namespace VantrelPuzzle::Hero
