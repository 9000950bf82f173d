// The character tuning tools: stepping through the mount table loads each
// row's ranch model under the centre and drops the previous one; ids that
// are not numbers or not in the table leave what is shown; the tuning tool's
// animator speeds; the parts chooser's declaration.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DataTable.h"
#include "data/MountTable.h"
#include "devtools/dev/editor/CharacterTuningTool.h"
#include "devtools/dev/editor/RanchCharacterSceneController.h"
#include "devtools/dev/editor/SelectPartsUI.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/ui/InputField.h"
#include "gameui/character/CharacterAnimationController.h"
#include "gameui/character/MountBase.h"
#include "gameui/character/RiderBase.h"
#include "gameui/presentation/HumanoidRetargetPositionFixer.h"
#include "ranch/world/RanchAgentBase.h"

namespace {

using VantrelPuzzle::Editor::RanchCharacterSceneController;

// Builds a world with three mount rows, two model addresses and one controller wired to a centre
// and an input field. Its pointers are plain and the fixture deletes none of them; the world is
// reset before and after each test.
class CharacterToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::Application::ResetForTests();
    // The listener holds this, so TearDown removes it by token before the fixture goes. The
    // message is copied into a std::string because the view need not last beyond the call.
    token = Engine::Log::AddListener(
        [this](Engine::LogType, std::string_view msg, std::string_view) { logs.emplace_back(msg); });
    tables = Engine::GameObject::Create("DataTable")->AddComponent<VantrelPuzzle::Data::DataTable>();
    tables->mountTable = std::make_shared<VantrelPuzzle::Data::MountTable>();
    // Rows 11 and 13 share the model agent_a, so a name alone can't tell them apart and Shown has
    // to add the id.
    tables->mountTable->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 11, "RanchPrefab": "agent_a"}, {"Id": 12, "RanchPrefab": "agent_b"}, {"Id": 13, "RanchPrefab": "agent_a"}]})"),
                             "MountTable");
    // The name given here is the kind the catalog entries below use to reach this builder. The
    // object takes the address as its name, which is what Shown reads back.
    Engine::TemplateBuilders::Register("TestMountAgent", [](const Engine::TemplateSpec& spec) {
      Engine::GameObject* go = Engine::GameObject::Create(spec.address);
      go->AddComponent<VantrelPuzzle::Ranch::RanchMountAgent>();
      return go;
    });
    for (const char* address : {"agent_a", "agent_b"}) {
      Engine::CatalogEntry entry;
      entry.address = address;
      entry.type = Engine::AssetType::Template;
      entry.kind = "TestMountAgent";
      Engine::AssetCatalog::Register(entry);
    }
    controller = Engine::GameObject::Create("Scene")->AddComponent<RanchCharacterSceneController>();
    controller->center = Engine::GameObject::Create("center")->transform();
    controller->inputId = Engine::GameObject::CreateUI("inputId")->AddComponent<Engine::InputField>();
  }
  void TearDown() override {
    Engine::Log::RemoveListener(token);
    Engine::TemplateBuilders::Unregister("TestMountAgent");
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::World::Step(1.0f / 64);
  }
  std::string Shown() {
    auto* agent = controller->agent.Get();
    if (!agent) return "none";
    const std::string& name = agent->gameObject()->name();
    // The name is cut at the first bracket; without one, find gives npos and substr keeps it
    // whole. A model for id 11 in the right place reads agent_a 11 under center.
    return name.substr(0, name.find('(')) + " " + std::to_string(agent->id) +
           (agent->transform()->parent() == controller->center.Get() ? " under center" : " elsewhere");
  }

  VantrelPuzzle::Data::DataTable* tables = nullptr;
  RanchCharacterSceneController* controller = nullptr;
  std::vector<std::string> logs;
  int token = 0;
};

TEST_F(CharacterToolsTest, SteppingLoadsEachRowsModelAndDropsThePrevious) {
  // 99 is in no row, and stepping treats it as standing outside the list: next goes to the first
  // row, previous to the last.
  controller->selectedId = 99;
  controller->OnClickNext();
  Frames(4);
  EXPECT_EQ(controller->selectedId, 11) << "an unknown id steps next to the first row";
  EXPECT_EQ(controller->inputId->text(), "11");
  EXPECT_EQ(Shown(), "agent_a 11 under center");
  // A Ref reads as null once its object is destroyed; a plain pointer kept over the next step
  // would dangle.
  Engine::Ref<Engine::GameObject> first = controller->agent->gameObject();
  controller->OnClickNext();
  Frames(4);
  EXPECT_EQ(Shown(), "agent_b 12 under center");
  EXPECT_FALSE(first.Get()) << "the previous agent is destroyed";
  // Setting the field loads nothing by itself, so 13 only serves as the place to step from.
  controller->selectedId = 13;
  controller->OnClickNext();
  Frames(4);
  EXPECT_EQ(controller->selectedId, 11) << "the last row wraps to the first";
  controller->selectedId = 99;
  controller->OnClickPrev();
  Frames(4);
  EXPECT_EQ(controller->selectedId, 13) << "an unknown id steps back to the last row";
  EXPECT_NE(std::find(logs.begin(), logs.end(), "캐릭터파츠 세팅 오류 : ID: 13 (상세 내용 위 참고)"), logs.end())
      << "a failed parts set-up keeps the agent, with the warning";
  EXPECT_EQ(Shown(), "agent_a 13 under center");
}

TEST_F(CharacterToolsTest, BadIdsLeaveTheSelectionAndTheShownAgent) {
  controller->selectedId = 12;
  controller->OnClickLoad();
  Frames(4);
  ASSERT_EQ(Shown(), "agent_b 12 under center");
  // Letters, a number with a letter behind it, empty text and a number beyond 32 bits are refused.
  // selectedId keeps the 12 loaded before.
  for (const char* text : {"abc", "12x", "", "99999999999"}) {
    controller->inputId->SetText(text);
    controller->OnUpdateId(text);
    EXPECT_EQ(controller->selectedId, 12) << text;
  }
  // -7 is a well-formed number, so it becomes the selection although no row has it; a missing row
  // matters only on load.
  controller->inputId->SetText("-7");
  controller->OnUpdateId("-7");
  EXPECT_EQ(controller->selectedId, -7);
  // Cleared so that the last check counts only what is logged from this load on.
  logs.clear();
  controller->OnClickLoad();
  Frames(4);
  EXPECT_EQ(Shown(), "agent_b 12 under center") << "an id the table lacks loads nothing";
  EXPECT_FALSE(logs.empty());
}

// Makes a character whose animation controller is already wired to an animator. The animator comes
// back through the reference, since the test reads its triggers and speed directly.
template <class T>
T* Character(const char* name, Engine::Animator*& animator) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  animator = go->AddComponent<Engine::Animator>();
  auto* control = go->AddComponent<VantrelPuzzle::GameItem::CharacterAnimationController>();
  control->animator = animator;
  T* character = go->AddComponent<T>();
  character->animationController = control;
  return character;
}

TEST_F(CharacterToolsTest, TuningToolPlaysStopsAndResumesEveryAssignedCharacter) {
  Engine::Animator *mountAnimator = nullptr, *riderAnimator = nullptr, *demoAnimator = nullptr;
  auto* tool = Engine::GameObject::Create("Tool")->AddComponent<VantrelPuzzle::Editor::CharacterTuningTool>();
  tool->mount = Character<VantrelPuzzle::GameItem::MountBase>("Mount", mountAnimator);
  auto* rider = Character<VantrelPuzzle::GameItem::RiderBase>("Rider", riderAnimator);
  tool->targetRider = rider;
  tool->demoRiders.emplace_back(Character<VantrelPuzzle::GameItem::RiderBase>("Demo", demoAnimator));
  tool->demoRiders.emplace_back();  // unassigned: skipped
  tool->StartAnimation();
  for (Engine::Animator* a : {mountAnimator, riderAnimator, demoAnimator}) {
    EXPECT_TRUE(a->IsTriggerSet("12002"));
    EXPECT_FLOAT_EQ(a->speed, 0.2f);
  }
  tool->StopAnimation();
  EXPECT_FLOAT_EQ(demoAnimator->speed, 0.0f);
  // Resuming brings back 0.2, the speed seen after StartAnimation, and not a plain 1.
  tool->ResumeAnimation();
  EXPECT_FLOAT_EQ(demoAnimator->speed, 0.2f);

  // The tool's fixer is left unset: ApplyFixValue has to search the rider's children, remember
  // what it finds and hand it the value.
  Engine::GameObject* hips = Engine::GameObject::Create("Hips");
  hips->transform()->SetParent(rider->transform(), false);
  auto* fixer = hips->AddComponent<VantrelPuzzle::HumanoidRetargetPositionFixer>();
  tool->fixValue = 0.75f;
  tool->ApplyFixValue();
  EXPECT_EQ(tool->fixer.Get(), fixer) << "found on the rider's children";
  EXPECT_FLOAT_EQ(fixer->adjustmentValue, 0.75f);
}

TEST(SelectPartsUI, DeclaresOneAssetPathAttribute) {
  using namespace VantrelPuzzle::Editor;
  using Engine::UIElements::AttributeBag;
  using Engine::UIElements::VisualElementFactories;
  // Declare registers the element under its name, so it has to run before Create can build one.
  SelectPartsUI::Declare();
  auto plain = VisualElementFactories::Create("SelectPartsUI");
  auto* ui = dynamic_cast<SelectPartsUI*>(plain.get());
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->attributes, (std::map<std::string, std::string>{{"asset-path", ""}}));
  // Only the declared attribute is kept: asset-path takes the given value and other is dropped.
  // With no bag, as above, asset-path is still there with empty text.
  auto given = VisualElementFactories::Create(
      "SelectPartsUI", AttributeBag(std::map<std::string, std::string>{{"asset-path", "parts/hat"}, {"other", "x"}}));
  EXPECT_EQ(dynamic_cast<SelectPartsUI*>(given.get())->attributes,
            (std::map<std::string, std::string>{{"asset-path", "parts/hat"}}));
  Engine::Log::SetQuiet(true);
  EXPECT_EQ(VisualElementFactories::Create("Unknown"), nullptr);
}

}  // namespace
