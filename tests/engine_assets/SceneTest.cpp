/*
 * Loads scenes through catalog addresses and checks what each load mode does to the objects
 * already present. A scene needs two registrations: its builder under a name in SceneManager, and
 * a catalog entry that maps an address to that name. Loads and failures both arrive on a later
 * frame, so the tests step frames before reading the status.
 */
#include "AssetsFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

using namespace Engine;

namespace {
void RegisterSceneEntry(const std::string& address, const std::string& scene) {
  CatalogEntry e;
  e.address = address;
  e.type = AssetType::Scene;
  e.scene = scene;
  AssetCatalog::Register(e);
}
}  // namespace

TEST_F(AssetsTest, SceneLoadsByAddressSingleAndAdditiveWithProgress) {
  SceneManager::RegisterScene("Lobby", [](Scene) { GameObject::Create("lobby thing"); });
  SceneManager::RegisterScene("Popup", [](Scene) { GameObject::Create("popup thing"); });
  RegisterSceneEntry("scene_lobby", "Lobby");
  RegisterSceneEntry("scene_popup", "Popup");
  GameObject::Create("old thing");

  auto lobby = Assets::LoadSceneAsync("scene_lobby");
  EXPECT_FALSE(lobby.IsDone());
  // Starting below zero lets a first reading of 0 pass; the cap of 10 frames turns a stuck load
  // into a failure, not a hang.
  float last = -1.0f;
  int frames = 0;
  while (!lobby.IsDone() && frames < 10) {
    EXPECT_GE(lobby.PercentComplete(), last);
    last = lobby.PercentComplete();
    Frame();
    ++frames;
  }
  ASSERT_EQ(lobby.Status(), AsyncOperationStatus::Succeeded) << lobby.ErrorText();
  EXPECT_GE(frames, 1);
  EXPECT_EQ(lobby.Result().scene.name(), "Lobby");
  EXPECT_EQ(SceneManager::GetActiveScene(), lobby.Result().scene);
  // The default mode replaces what was there, unlike the additive load below, which keeps the
  // lobby.
  EXPECT_EQ(GameObject::Find("old thing"), nullptr);
  EXPECT_NE(GameObject::Find("lobby thing"), nullptr);
  EXPECT_EQ(Assets::ReferenceCount("scene_lobby"), 1);

  auto popup = Assets::LoadSceneAsync("scene_popup", LoadSceneMode::Additive);
  Frame(3);
  ASSERT_EQ(popup.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_NE(GameObject::Find("lobby thing"), nullptr);
  EXPECT_NE(GameObject::Find("popup thing"), nullptr);

  Assets::UnloadSceneAsync(popup);
  Frame(2);
  EXPECT_EQ(GameObject::Find("popup thing"), nullptr);
  // Unloading also gives back the count the load took.
  EXPECT_EQ(Assets::ReferenceCount("scene_popup"), 0);
}

TEST_F(AssetsTest, SceneLoadOfAnUnknownOrWrongAddressFailsOnALaterFrame) {
  RegisterSceneEntry("scene_unbuilt", "NotInTheBuiltInList");
  AssetCatalog::Register(TextEntry("not_a_scene", "x"));
  // In order: an entry whose scene has no builder, an entry of text type, and an address without
  // an entry.
  for (const char* key : {"scene_unbuilt", "not_a_scene", "nowhere"}) {
    SCOPED_TRACE(key);
    auto h = Assets::LoadSceneAsync(key);
    EXPECT_FALSE(h.IsDone());
    Frame();
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
  }
}
