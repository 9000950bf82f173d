// The components' clean-up on destroy drops only what they own.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LobbyFixture.h"
#include "gameui/common/VantrelBehaviour.h"

namespace {

// Owns its rows; borrows a list of another owner.
class RowHolder : public VantrelPuzzle::VantrelBehaviour {
 public:
  ENGINE_TYPE_NAME(Testing, RowHolder)
  ENGINE_COMPONENT(RowHolder)
  std::vector<int> ownRows{1, 2, 3};
  std::shared_ptr<int> ownHandle = std::make_shared<int>(7);
  // Borrowed: clean-up clears the pointer, but the list behind it belongs to the test and must
  // keep its contents.
  std::vector<int>* shared = nullptr;

 protected:
  void OnCleanUp() override {
    VantrelBehaviour::OnCleanUp();
    ownRows.clear();
    ownHandle.reset();
    shared = nullptr;
  }
};

class VantrelBehaviourTest : public LobbyTest {};

TEST_F(VantrelBehaviourTest, DestroyingDropsItsOwnReferencesAndLeavesASharedListWhole) {
  std::vector<int> mirrorList{4, 5};
  auto* go = Engine::GameObject::Create("holder");
  auto* holder = go->AddComponent<RowHolder>();
  holder->shared = &mirrorList;
  // A weak_ptr adds no ownership, so it expires once the holder's shared_ptr is gone, and it can
  // be checked without touching the destroyed component.
  std::weak_ptr<int> handle = holder->ownHandle;
  Engine::Object::Destroy(go);
  // The checks come a frame after Destroy, and holder is not used again.
  Frame();
  EXPECT_TRUE(handle.expired()) << "its own reference is dropped";
  EXPECT_EQ(mirrorList, (std::vector<int>{4, 5})) << "the borrowed list survives";
}

}  // namespace
