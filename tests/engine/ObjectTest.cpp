/*
 * The object model is tested through its visible life: creating, activating, cloning, reparenting,
 * destroying and looking up objects, and loading a scene. The Hooks component counts its lifecycle
 * callbacks and notes what it saw in Awake, so the tests can check order as well as effects.
 * Destruction is deferred, so handles are checked both before and after Frame(). Templates, scenes
 * and layer names are registered through static calls.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/SceneManager.h"
#include "engine/TemplateRegistry.h"
#include "engine/Transform.h"

using namespace Engine;

namespace Drovane {
class TimerManager {};
// The declared name deliberately differs from the C++ namespace, so a test can tell which of the
// two is reported.
class Declared : public Component {
 public:
  ENGINE_TYPE_NAME(Drovane::Ui, Declared)
};
// This class inherits the declaration above but has none of its own; it must not report its base's
// name.
class DerivedFromDeclared : public Declared {};
}  // namespace Drovane

namespace {

class Objects : public EngineTest {};

class Hooks : public Component {
 public:
  // valueAtAwake starts at -1 so that "Awake has not run" differs from "Awake saw the default 0".
  int awake = 0, enable = 0, disable = 0, destroy = 0, value = 0, valueAtAwake = -1;
  Ref<GameObject> child;
  void Awake() override {
    ++awake;
    valueAtAwake = value;
  }
  void OnEnable() override { ++enable; }
  void OnDisable() override { ++disable; }
  void OnDestroy() override { ++destroy; }
  // Cloning first copies the handle as it stands. This call then swaps it for the matching object
  // in the copy; without it the clone would still refer to the original's child.
  void RemapReferences(const CloneMap& map) override { map.Remap(child); }
  ENGINE_COMPONENT(Hooks)
};

TEST_F(Objects, HandlesAnswerTheFourLivenessQuestions) {
  // A handle that was never assigned is native null, while one whose object was destroyed is fake
  // null. IsNullOrDestroyed covers both.
  Ref<GameObject> never;
  EXPECT_TRUE(never.IsNativeNull());
  EXPECT_FALSE(never.IsFakeNull());
  EXPECT_TRUE(never.IsNullOrDestroyed());

  GameObject* go = GameObject::Create("a");
  Ref<GameObject> ref(go);
  Ref<Hooks> comp(go->AddComponent<Hooks>());
  EXPECT_TRUE(ref.IsAssigned());
  Object::Destroy(go);
  EXPECT_TRUE(ref.IsAssigned()) << "deferred to the end of the frame";
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref.IsFakeNull());
  // The component was not destroyed by name: its handle dies because its object does.
  EXPECT_TRUE(comp.IsFakeNull());
  EXPECT_TRUE(ref.IsNullOrDestroyed());
  EXPECT_FALSE(ref.IsNativeNull());

  // A recycled slot does not bring the old handle back.
  GameObject* again = GameObject::Create("b");
  EXPECT_NE(ref.Get(), again);
  EXPECT_FALSE(ref);
}

TEST_F(Objects, ComponentOnInactiveObjectAwakesAtFirstActivation) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* go = GameObject::Create("child");
  go->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  // The object's own flag is on, but an inactive parent holds Awake back until the whole chain is
  // active.
  auto* h = go->AddComponent<Hooks>();
  EXPECT_EQ(h->awake, 0);
  EXPECT_FALSE(go->activeInHierarchy());
  EXPECT_TRUE(go->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(h->awake, 1);
  EXPECT_EQ(h->enable, 1);
  // A second round runs OnDisable and OnEnable again but not Awake. The disable count is 1 because
  // the first deactivation came before the component was added.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(h->awake, 1);
  EXPECT_EQ(h->enable, 2);
  EXPECT_EQ(h->disable, 1);
}

TEST_F(Objects, InstantiateCopiesDeeplyAndAwakesAfterTheCopyExists) {
  GameObject* original = GameObject::Create("Card");
  GameObject* child = GameObject::Create("Icon");
  child->transform()->SetParent(original->transform());
  child->SetActive(false);
  original->SetTag("Item");
  original->SetLayer(5);
  auto* h = original->AddComponent<Hooks>();
  h->value = 42;
  // This handle points inside the tree being cloned, which is the case that needs remapping.
  h->child = child;

  GameObject* copy = GameObject::Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Card(Clone)");
  EXPECT_EQ(copy->tag(), "Item");
  EXPECT_EQ(copy->layer(), 5);
  ASSERT_EQ(copy->childCount(), 1);
  GameObject* copyChild = copy->GetChild(0);
  EXPECT_EQ(copyChild->name(), "Icon");
  EXPECT_FALSE(copyChild->activeSelf());
  auto* ch = copy->GetComponent<Hooks>();
  ASSERT_NE(ch, h);
  EXPECT_EQ(ch->valueAtAwake, 42) << "fields are copied before Awake";
  EXPECT_EQ(ch->child.Get(), copyChild) << "handles into the copied tree point into the copy";
  EXPECT_NE(ch->GetInstanceID(), h->GetInstanceID());
}

TEST_F(Objects, TemplatesBuildConfiguredObjectsBeforeAwake) {
  TemplateRegistry::Register("Popup", [] {
    GameObject* go = GameObject::Create("Popup");
    // The value is set after AddComponent returns, yet Awake must see 7. Awake therefore has to
    // wait until the builder has finished.
    go->AddComponent<Hooks>()->value = 7;
    return go;
  });
  GameObject* go = GameObject::Instantiate(std::string("Popup"));
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "Popup(Clone)");
  EXPECT_EQ(go->GetComponent<Hooks>()->valueAtAwake, 7);
  // An unknown name gives null and one logged error, not an exception.
  EXPECT_EQ(GameObject::Instantiate(std::string("Missing")), nullptr);
  EXPECT_EQ(errors.size(), 1u);
  // The registry outlives the test, so the entry is removed here to keep it from reaching later
  // ones.
  TemplateRegistry::Clear();
}

TEST_F(Objects, DontDestroyOnLoadSurvivesASingleLoad) {
  SceneManager::RegisterScene("Lobby", [](Scene) { GameObject::Create("LobbyRoot"); });
  GameObject* keep = GameObject::Create("Root");
  GameObject* keptChild = GameObject::Create("Child");
  keptChild->transform()->SetParent(keep->transform());
  // Only the root is marked; the child has to survive through its parent. The unmarked "Temp"
  // object is the counterexample that must go.
  GameObject::DontDestroyOnLoad(keep);
  Ref<GameObject> kept(keep), child(keptChild), gone(GameObject::Create("Temp"));
  SceneManager::LoadScene("Lobby");
  Frame();
  EXPECT_TRUE(kept);
  EXPECT_TRUE(child);
  EXPECT_FALSE(gone);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Lobby");
  EXPECT_NE(GameObject::Find("LobbyRoot"), nullptr);
  EXPECT_TRUE(keep->IsDontDestroyOnLoad());
}

TEST_F(Objects, FindsCoverActiveAndInactiveObjects) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* bChild = GameObject::Create("bc");
  bChild->transform()->SetParent(b->transform());
  a->AddComponent<Hooks>();
  auto* hidden = bChild->AddComponent<Hooks>();
  b->SetActive(false);
  // bChild's own flag is still on, but its parent is off, so the default search skips it and only
  // the search with true counts both.
  EXPECT_EQ(FindObjectsOfType<Hooks>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Hooks>(true).size(), 2u);
  EXPECT_EQ(b->GetComponentInChildren<Hooks>(), nullptr);
  EXPECT_EQ(b->GetComponentInChildren<Hooks>(true), hidden);
  // The search upwards starts at the object itself, so it finds bChild's own Transform and not
  // that of b.
  EXPECT_EQ(bChild->GetComponentInParent<Transform>(true), bChild->transform());
  EXPECT_EQ(GameObject::Find("b/bc"), nullptr) << "inactive objects are not found by name";
}

TEST_F(Objects, SiblingOrderAndParenting) {
  GameObject* p = GameObject::Create("p");
  std::vector<GameObject*> kids;
  for (const char* n : {"x", "y", "z"}) {
    kids.push_back(GameObject::Create(n));
    kids.back()->transform()->SetParent(p->transform());
  }
  // The order x, y, z becomes y, z, x, which puts x at index 2.
  kids[0]->transform()->SetAsLastSibling();
  EXPECT_EQ(p->GetChild(0)->name(), "y");
  EXPECT_EQ(p->GetChild(2)->name(), "x");
  EXPECT_EQ(kids[0]->transform()->GetSiblingIndex(), 2);
  // A parent inside its own subtree is refused.
  p->transform()->SetParent(kids[1]->transform());
  EXPECT_EQ(p->parent(), nullptr);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Objects, DestroyingOneComponentLeavesTheObject) {
  GameObject* go = GameObject::Create("a");
  auto* h = go->AddComponent<Hooks>();
  Ref<Hooks> ref(h);
  Object::Destroy(h);
  EXPECT_EQ(go->GetComponent<Hooks>(), nullptr) << "a component asked to go is no longer found";
  Frame();
  EXPECT_FALSE(ref);
  // The one component left is the Transform.
  EXPECT_EQ(go->components().size(), 1u);
  Object::DestroyImmediate(go->transform());
  EXPECT_NE(go->transform(), nullptr) << "a Transform cannot go alone";
}

TEST_F(Objects, TypeNamesForAnyClass) {
  EXPECT_EQ(TypeName<Drovane::TimerManager>::Short(), "TimerManager");
  EXPECT_EQ(TypeName<Drovane::TimerManager>::Full(), "Drovane.TimerManager");
  EXPECT_EQ(TypeName<Drovane::Declared>::Full(), "Drovane.Ui.Declared");
  EXPECT_EQ(TypeName<Drovane::DerivedFromDeclared>::Full(), "Drovane.DerivedFromDeclared");
  EXPECT_EQ(TypeName<Hooks>::Short(), "Hooks");
  GameObject* go = GameObject::Create("t");
  Component* c = go->AddComponent<Hooks>();
  // Asked through a base pointer, the component still reports its own class, and ShortOf cuts the
  // full name down to the last part.
  EXPECT_EQ(Detail::ShortOf(c->TypeFullName()), "Hooks");
}

TEST_F(Objects, LayerNames) {
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  LayerMask::SetLayerName(8, "Board");
  EXPECT_EQ(LayerMask::NameToLayer("Board"), 8);
  // The mask has one bit per layer: 32 for layer 5 plus 256 for layer 8, which is 288.
  EXPECT_EQ(LayerMask::GetMask({"UI", "Board"}).value, (1u << 5) | (1u << 8));
  // Layer names are shared by the whole program, so the added "Board" must not remain for the next
  // test.
  LayerMask::ResetNames();
}

}  // namespace
