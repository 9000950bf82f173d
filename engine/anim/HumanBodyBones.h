/*
 * Numbers the humanoid bones from 0 without gaps, so an id can index an array of HumanBoneCount
 * entries.
 */
#pragma once
#include <string_view>

namespace Engine {

// Humanoid bone ids in the engine's numbering; LastBone (55) ends the list.
enum class HumanBodyBones : int {
  Hips, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot, Spine, Chest, Neck, Head,
  LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm, LeftLowerArm, RightLowerArm, LeftHand, RightHand,
  LeftToes, RightToes, LeftEye, RightEye, Jaw,
  // Fingers run thumb to little, three joints each: left 24 to 38, right 39 to 53, so a right
  // joint is its left twin plus 15.
  LeftThumbProximal, LeftThumbIntermediate, LeftThumbDistal,
  LeftIndexProximal, LeftIndexIntermediate, LeftIndexDistal,
  LeftMiddleProximal, LeftMiddleIntermediate, LeftMiddleDistal,
  LeftRingProximal, LeftRingIntermediate, LeftRingDistal,
  LeftLittleProximal, LeftLittleIntermediate, LeftLittleDistal,
  RightThumbProximal, RightThumbIntermediate, RightThumbDistal,
  RightIndexProximal, RightIndexIntermediate, RightIndexDistal,
  RightMiddleProximal, RightMiddleIntermediate, RightMiddleDistal,
  RightRingProximal, RightRingIntermediate, RightRingDistal,
  RightLittleProximal, RightLittleIntermediate, RightLittleDistal,
  // Id 54, apart from Chest (8). Inserting a bone earlier would renumber all that follow.
  UpperChest,
  LastBone,
};

inline constexpr int HumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

}  // namespace Engine
