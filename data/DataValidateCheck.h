#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace VantrelPuzzle::Data {

class DataTable;

// A development check: walks the skill tables and loads every icon, logging
// each one that does not load.
class DataValidateCheck : public Engine::Component {
 public:
  ENGINE_COMPONENT(DataValidateCheck)

  Engine::Ref<DataTable> dataTable;

  // Each starts its walk without waiting for it; the task is returned for tests.
  Engine::Task<void> CheckSkillTable();
  Engine::Task<void> CheckMonsterSkillTable();
};

}  // namespace VantrelPuzzle::Data
