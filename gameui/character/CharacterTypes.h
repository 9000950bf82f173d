#pragma once
#include <cstdint>

#include "data/EnumNames.h"
#include "data/TableEnums.h"

namespace VantrelPuzzle::GameItem {

// The design tables own these; the models use the same values.
using Data::C_RiderType;
using Data::CHARACTER_TRANSFORM_TYPE;
using Data::TotalCharacterType;

// Which kind of model a component is (the network mirror keeps its own copy
// for the server mapping).
enum class C_CharacterType : int32_t { None = 0, Rider = 1, Mount = 2 };

// The slot a group of parts belongs to; a name carries the rider's meaning,
// then the mount's (_3_PANTS_DECAL: a rider's pants, a mount's decal).
enum class CHARACTER_PARTS_TYPE : int32_t {
  NONE = 0,
  _1_BODY = 1,
  _2_HAIR = 2,
  _3_PANTS_DECAL = 3,
  _4_GLOVES_TAIL = 4,
  _5_SHOES_STRAP = 5,
  _6_ACC_HOOVES = 6,
  _7_BACKGROUND = 7,
  _MAX_COUNT = 8,
};
VANTREL_ENUM_MEMBERS(CHARACTER_PARTS_TYPE, {0, "NONE"}, {1, "_1_BODY"}, {2, "_2_HAIR"}, {3, "_3_PANTS_DECAL"},
                     {4, "_4_GLOVES_TAIL"}, {5, "_5_SHOES_STRAP"}, {6, "_6_ACC_HOOVES"}, {7, "_7_BACKGROUND"},
                     {8, "_MAX_COUNT"})
VANTREL_ENUM_MEMBERS(C_CharacterType, {0, "None"}, {1, "Rider"}, {2, "Mount"})

}  // namespace VantrelPuzzle::GameItem
