#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PellowFwd.h"
#include "data/StageTable.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/Color.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"

namespace VantrelPuzzle::Battle {

// One line of a stage's condition list.
struct StageConditionState {
  std::string des;
  bool complete = false;
};

// One entry of the condition popup: what to do, how far along, whether done,
// and where its shortcut leads.
struct RanchUIConditionCommon {
  std::string desc;
  std::string progress;
  bool isComplete = false;
  std::function<void()> shotcut;
};

// Whether a stage is open, the popup that lists what it still needs, and the
// text of every unlock and clear condition.
class StageConditionCheck {
 public:
  // False (logged) for a stage without a row; true when every unlock condition holds.
  static bool CheckStageOpenCondition(int32_t stageID);
  // Other types: no text, not complete.
  static StageConditionState GetOpenConditionString(PellowBase::StageUnlockConditionType type, int32_t value);
  // Where the condition's shortcut leads; empty for types without one.
  static std::function<void()> GetOpenConditionShortcut(PellowBase::StageUnlockConditionType type);
  // One entry per unlock condition of the stage, in order; none for an unknown stage.
  static std::vector<RanchUIConditionCommon> BuildOpenConditionList(int32_t stageID);
  // Hands the stage's entries, under the localised title, to the condition
  // popup through openConditionPopup.
  static void ShowConditionPopup(int32_t stageID);
  // Empty for types outside StageClearCount..MatchNum5.
  static std::string GetStageClearConditionString(PellowBase::StageClearConditionType type, int32_t value);

  // The quest screens' condition popup (title, entries); the popup's owner sets it.
  static inline std::function<void(const std::string& title, std::vector<RanchUIConditionCommon> conditions)>
      openConditionPopup;
};

// One clear-condition line: its text, and the mark and colour of a met condition.
class StageClearConditionElement : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, StageClearConditionElement)
  ENGINE_COMPONENT(StageClearConditionElement)

  Engine::Ref<Engine::Text> conditionDesc;
  Engine::Ref<Engine::GameObject> complete;
  Engine::Color originalFontColor = Engine::Color::white();
  Engine::Color completeFontColor = Engine::Color(1.0f, 0.85f, 0.2f);

  void SetCondition(PellowBase::StageClearConditionType type, int32_t value);
  void SetComplete(bool value);
  bool IsComplete() const { return _isComplete; }
  // Editor test actions.
  void TestComplete() { SetComplete(true); }
  void TestIncomplete() { SetComplete(false); }

  // A line with its text and mark as children of `parent`.
  static StageClearConditionElement* Build(Engine::GameObject* parent, const std::string& name);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  bool _isComplete = false;
};

// One star of a stage.
class StageClearConditionStar : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, StageClearConditionStar)
  ENGINE_COMPONENT(StageClearConditionStar)

  Engine::Ref<Engine::GameObject> complete;

  void SetComplete(bool value);
  bool IsComplete() const { return _isComplete; }

  static StageClearConditionStar* Build(Engine::GameObject* parent, const std::string& name);
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  bool _isComplete = false;
};

// A stage's three clear conditions and stars; the stars are the player's
// stored record of the stage, not the last battle's.
class StageClearConditionInfo : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, StageClearConditionInfo)
  ENGINE_COMPONENT(StageClearConditionInfo)

  Engine::Ref<StageClearConditionStar> star1;
  Engine::Ref<StageClearConditionStar> star2;
  Engine::Ref<StageClearConditionStar> star3;
  Engine::Ref<StageClearConditionElement> clearCondition1;
  Engine::Ref<StageClearConditionElement> clearCondition2;
  Engine::Ref<StageClearConditionElement> clearCondition3;

  // A condition or stored value missing from a short row or record shows an
  // empty line and an unearned star.
  void SetStageInfo(const Data::StageData& stageData);

  static StageClearConditionInfo* Build(Engine::GameObject* parent, const std::string& name);
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::Battle
