#pragma once
#ifdef VANTREL_DEV_TOOLS
#include <string>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Shop {

// A developer's stand for the gacha show alone: hidden when made; enabled, it
// makes the data table and the sound manager from its two templates under
// itself, and its two buttons play the show on one or ten random pieces.
class CharacterGachaSceneTestContoller : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Shop, CharacterGachaSceneTestContoller)
  ENGINE_COMPONENT(CharacterGachaSceneTestContoller)

  std::string dataTableAsset;
  std::string soundManagerAsset;

  void Awake() override;
  void OnEnable() override;
  // The show without a server, with no open-all reserved: the cards wait for taps.
  void Ready1();
  void Ready10();

 private:
  bool _made = false;
};

}  // namespace VantrelPuzzle::Shop
#endif
