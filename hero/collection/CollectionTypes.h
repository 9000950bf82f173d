/*
 * Defines the collection kinds and category tabs by which the collection's components choose their
 * content.
 */
#pragma once
#include <cstdint>

#include "data/IUpgradable.h"

namespace VantrelPuzzle::Collection {

enum class CollectionType : int32_t { All = -1, Equipment = 0, Mount = 1 };
enum class CollectionCategoryType : int32_t { Base = 0, Growth = 1 };

}  // namespace VantrelPuzzle::Collection
