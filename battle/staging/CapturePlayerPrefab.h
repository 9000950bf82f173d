#pragma once
#include <string>

#include "PellowEnums.h"
#include "data/TableEnums.h"
#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {

// A capture result template per mount species (addresses; empty for none).
struct CaptureTargetPrefab {
  std::string bull;
  std::string horse;

  // `horse` for Horse, `bull` for Bull; none for any other species.
  const std::string* GetPrefabReference(Data::TotalCharacterType mountType) const;
};

// The capture result templates by rider, the rider's element and the mount
// species. Asset data: nothing in the battle looks them up yet.
class CapturePlayerPrefab : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, CapturePlayerPrefab)
  ENGINE_COMPONENT(CapturePlayerPrefab)

  CaptureTargetPrefab muscleFire, muscleIce, muscleWind, muscleLight, muscleDark;
  CaptureTargetPrefab ladyFire, ladyIce, ladyWind, ladyLight, ladyDark;

  // None for a rider other than MuscleMan or Lady, an element outside the
  // five, or a species without a template.
  const std::string* GetCapturePlayerPrefabReference(Data::TotalCharacterType rider,
                                                     PellowBase::CharacterElementType riderElement,
                                                     Data::TotalCharacterType mount) const;
};

}  // namespace VantrelPuzzle::Battle
