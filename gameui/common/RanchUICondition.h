#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "framework/core/CompareType.h"

namespace VantrelPuzzle::Data {
class IItem;
}

namespace VantrelPuzzle::Lobby {

// What building, levelling, opening an area or entering a stage may need:
// a check, and for the condition rows a description, a progress text and
// an optional shortcut.
class IRanchCondition {
 public:
  virtual ~IRanchCondition() = default;
  virtual bool IsComplete() const = 0;
};

class IRanchUICondition : public virtual IRanchCondition {
 public:
  virtual std::string GetDescString() const = 0;
  virtual std::string GetProgressString() const = 0;
  virtual std::function<void()> ShotCut() const = 0;
};

class RanchCondition : public virtual IRanchCondition {};

class RanchUICondition : public RanchCondition, public IRanchUICondition {
 public:
  std::string GetDescString() const override { return {}; }
  std::string GetProgressString() const override { return {}; }
  std::function<void()> ShotCut() const override { return {}; }
};

using RanchUIConditionList = std::vector<std::shared_ptr<RanchUICondition>>;

// An amount of an item's kind owned (diamonds of both kinds together).
class BuildingCostCondition : public RanchUICondition {
 public:
  BuildingCostCondition(int32_t compareItemId, int64_t compareAmount, Drovane::CompareType compareRule);
  bool IsComplete() const override;
  std::string GetDescString() const override;
  std::string GetProgressString() const override;

 private:
  int64_t _Owned() const;
  const Data::IItem* _compareItem = nullptr;
  int32_t _compareItemId = 0;
  int64_t _compareAmount = 0;
  Drovane::CompareType _compareRule;
};

// Another building at a level. A building the mirror does not hold counts as
// not built: its progress reads 0 and the condition is not met.
class BuildingLevelCondition : public RanchUICondition {
 public:
  BuildingLevelCondition(PellowBase::BuildingType compareBuildingType, int32_t compareLevel,
                         Drovane::CompareType compareType);
  bool IsComplete() const override;
  std::string GetDescString() const override;
  std::string GetProgressString() const override;
  PellowBase::BuildingType GetCompareBuildingType() const { return _compareBuildingType; }

 private:
  // The level of the building when it is built.
  std::optional<int32_t> _BuiltLevel() const;
  PellowBase::BuildingType _compareBuildingType;
  int32_t _compareLevel = 0;
  Drovane::CompareType _compareType;
};

// A main quest finished; read once, when the condition is made.
class QuestCompleteCondition : public RanchUICondition {
 public:
  explicit QuestCompleteCondition(int32_t questTableId);
  bool IsComplete() const override { return _isComplete; }
  std::string GetDescString() const override;
  std::string GetProgressString() const override { return _isComplete ? "1/1" : "0/1"; }

 private:
  int32_t _questTableId = 0;
  bool _isComplete = false;
};

// A row whose texts and state the maker computed.
class RanchUIConditionCommon : public RanchUICondition {
 public:
  RanchUIConditionCommon(std::string desc, std::string progress, bool isComplete, std::function<void()> shotcut = {})
      : _descString(std::move(desc)),
        _progressString(std::move(progress)),
        _isComplete(isComplete),
        _shotCut(std::move(shotcut)) {}
  bool IsComplete() const override { return _isComplete; }
  std::string GetDescString() const override { return _descString; }
  std::string GetProgressString() const override { return _progressString; }
  std::function<void()> ShotCut() const override { return _shotCut; }

 private:
  std::string _descString;
  std::string _progressString;
  bool _isComplete = false;
  std::function<void()> _shotCut;
};

class VantrelUIConditionUtil {
 public:
  // True for no list or an empty one, else when every condition is met.
  static bool IsCompleteAll(const RanchUIConditionList* conditions);
  static bool IsCompleteAll(const RanchUIConditionList& conditions) { return IsCompleteAll(&conditions); }
};

}  // namespace VantrelPuzzle::Lobby
