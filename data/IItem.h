#pragma once
#include <cstdint>
#include <string>

#include "PellowFwd.h"
#include "data/SharedTableEnums.h"
#include "data/TableEnums.h"

namespace VantrelPuzzle::Data {

class IShowOrder {
 public:
  virtual ~IShowOrder() = default;
  // Smaller first.
  virtual int32_t MainOrder() const = 0;
  virtual int32_t SubOrder() const = 0;
};

// Anything that can be shown as an item: plain items, equipment, mounts,
// costumes and mount babies, each by its place in the item-id space.
class IItem : public IShowOrder {
 public:
  virtual int32_t ItemID() const = 0;
  virtual std::string LocalizedName() const = 0;
  virtual std::string ItemDescription() const = 0;
  virtual const std::string& IconPath() const = 0;
  virtual PellowBase::ItemType ItemType() const = 0;
  virtual int32_t ItemValue() const = 0;
  virtual int64_t StackLimit() const = 0;
  virtual Data::ItemShowType ItemShowType() const = 0;
  virtual int32_t SellItemID() const = 0;
  virtual int32_t SellAmount() const = 0;
};

// A character shown with an element, an icon and a name (mounts).
class ICharacter {
 public:
  virtual ~ICharacter() = default;
  virtual PellowBase::CharacterElementType Element() const = 0;
  virtual const std::string& IconPath() const = 0;
  virtual std::string LocalizedName() const = 0;
};

}  // namespace VantrelPuzzle::Data
