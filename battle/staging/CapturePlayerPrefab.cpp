/*
 * Finds a template address in two steps: rider and element choose a set, then the mount species
 * chooses a string in it. Lady, Ice and Bull, for example, lead to ladyIce.bull. The returned
 * pointers refer to members, so they last no longer than the component.
 */
#include "battle/staging/CapturePlayerPrefab.h"

namespace VantrelPuzzle::Battle {

const std::string* CaptureTargetPrefab::GetPrefabReference(Data::TotalCharacterType mountType) const {
  switch (mountType) {
    case Data::TotalCharacterType::Horse:
      return &horse;
    case Data::TotalCharacterType::Bull:
      return &bull;
    default:
      return nullptr;
  }
}

const std::string* CapturePlayerPrefab::GetCapturePlayerPrefabReference(Data::TotalCharacterType rider,
                                                                        PellowBase::CharacterElementType riderElement,
                                                                        Data::TotalCharacterType mount) const {
  using E = PellowBase::CharacterElementType;
  const bool lady = rider == Data::TotalCharacterType::Lady;
  // Past this check a rider that is not Lady must be MuscleMan, which the two-way choices below
  // rely on.
  if (!lady && rider != Data::TotalCharacterType::MuscleMan) return nullptr;
  const CaptureTargetPrefab* set = nullptr;
  switch (riderElement) {
    case E::Fire:
      set = lady ? &ladyFire : &muscleFire;
      break;
    case E::Ice:
      set = lady ? &ladyIce : &muscleIce;
      break;
    case E::Wind:
      set = lady ? &ladyWind : &muscleWind;
      break;
    case E::Light:
      set = lady ? &ladyLight : &muscleLight;
      break;
    case E::Dark:
      set = lady ? &ladyDark : &muscleDark;
      break;
    default:
      return nullptr;
  }
  // An unfilled template comes back as a pointer to an empty string, not as null.
  return set->GetPrefabReference(mount);
}

}  // namespace VantrelPuzzle::Battle
