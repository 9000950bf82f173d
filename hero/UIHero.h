#pragma once
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "lobby/DefsValue.h"
#include "network/state/ClientHeroData.h"

namespace VantrelPuzzle::Hero {

// Least form: the hero window; remembers the hero and route it was given.
class UIHero : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Hero, UIHero)
  ENGINE_COMPONENT(UIHero)
  void Init(const Network::HeroData& heroData, Lobby::HeroUIRoute enterRoute);
  int32_t ShownHeroId = 0;
};

}  // namespace VantrelPuzzle::Hero
