/*
 * Tests loading assets by address through handles: when a load completes, how failures are
 * reported, how loads share an asset and when it is unloaded. Most tests register small text
 * entries in the catalog, request them and step frames, then read the handle, its callbacks or the
 * task made from it. Later tests read a catalog file with good and bad entries, and build
 * templates through registered builder functions. Counts kept by address show whether references
 * were returned.
 */
#include <memory>
#include <stdexcept>

#include "AssetsFixture.h"
#include "engine/GameObject.h"
#include "engine/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Error.h"
#include "engine/ui/Sprite.h"

using namespace Engine;

namespace {

// Requests a load from inside its Update, as game code does.
class Requester : public Component {
 public:
  AsyncOperationHandle<TextAsset> handle;
  bool doneInsideUpdate = false;
  void Update() override {
    // Update runs every frame, so this check keeps the first request from being replaced by a
    // second one.
    if (handle.IsValid()) return;
    handle = Assets::LoadAssetAsync<TextAsset>("greeting");
    // Read straight after the request, to show that the load does not finish inside the call.
    doneInsideUpdate = handle.IsDone();
  }
};

}  // namespace

TEST_F(AssetsTest, LoadCompletesOnALaterFrameNeverInsideTheRequest) {
  AssetCatalog::Register(TextEntry("greeting", "hello"));
  int calls = 0;
  auto h = Assets::LoadAssetAsync<TextAsset>("greeting");
  h.Completed([&](const AsyncOperationHandle<TextAsset>&) { ++calls; });
  EXPECT_FALSE(h.IsDone());
  EXPECT_EQ(h.Status(), AsyncOperationStatus::None);
  EXPECT_EQ(h.Result(), nullptr);
  EXPECT_EQ(calls, 0);

  Frame();
  ASSERT_TRUE(h.IsDone());
  EXPECT_EQ(calls, 1);
  EXPECT_STREQ(StatusName(h.Status()), "Succeeded");
  EXPECT_EQ(h.Result()->text, "hello");
  EXPECT_FLOAT_EQ(h.PercentComplete(), 1.0f);

  // Asked for inside a frame: still not done when that frame ends.
  Assets::ResetForTests();
  AssetCatalog::Register(TextEntry("greeting", "hello"));
  auto* r = GameObject::Create("requester")->AddComponent<Requester>();
  // This frame runs Update, which makes the request; only the next frame may complete it.
  Frame();
  ASSERT_TRUE(r->handle.IsValid());
  EXPECT_FALSE(r->doneInsideUpdate);
  EXPECT_FALSE(r->handle.IsDone());
  Frame();
  EXPECT_TRUE(r->handle.IsDone());
}

TEST_F(AssetsTest, InjectedDelayHoldsCompletionForThatManyFrames) {
  AssetCatalog::Register(TextEntry("slow", "x"));
  Assets::InjectDelay("slow", 3);
  auto h = Assets::LoadAssetAsync<TextAsset>("slow");
  // With a delay of 3, frames 1 and 2 leave the load unfinished with partial progress, and frame 3
  // completes it.
  Frame(2);
  EXPECT_FALSE(h.IsDone());
  EXPECT_GT(h.PercentComplete(), 0.0f);
  EXPECT_LT(h.PercentComplete(), 1.0f);
  Frame();
  EXPECT_TRUE(h.IsDone());
}

TEST_F(AssetsTest, EveryKindOfFailureReportsFailedExactlyOnce) {
  AssetCatalog::Register(TextEntry("broken", "x"));
  Assets::InjectFailure("broken");
  CatalogEntry scene;
  scene.address = "scene_entry";
  scene.type = AssetType::Scene;
  scene.scene = "Field";
  AssetCatalog::Register(scene);
  AssetCatalog::Register(TextEntry("text_entry", "x"));

  struct Case {
    const char* key;
    // Asks for the entry as a Sprite, so that a text entry fails on its type and not on its
    // address.
    bool asSprite;
    const char* errorPart;
  };
  const Case cases[] = {
      {"broken", false, "injected failure"},
      {"nowhere", false, "no asset at address 'nowhere'"},
      {"scene_entry", false, "LoadSceneAsync"},
      {"text_entry", true, "not Sprite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The two branches have different handle types, so the first is converted to the untyped
    // handle that both can share.
    AsyncOperationHandle<> h = c.asSprite ? AsyncOperationHandle<>(Assets::LoadAssetAsync<Sprite>(c.key))
                                          : Assets::LoadAssetAsync<TextAsset>(c.key);
    int calls = 0;
    h.Completed([&](const AsyncOperationHandle<>&) { ++calls; });
    // A failed load does not make the task throw: it completes normally with a null result, and
    // the error is found on the handle alone. Code that awaits a load must therefore check for
    // null.
    auto task = h.Convert<TextAsset>().ToTask();
    Frame(3);
    EXPECT_EQ(calls, 1);
    EXPECT_STREQ(StatusName(h.Status()), "Failed");
    EXPECT_NE(h.ErrorText().find(c.errorPart), std::string::npos) << h.ErrorText();
    EXPECT_EQ(h.Result(), nullptr);
    EXPECT_THROW(std::rethrow_exception(h.OperationException()), Error);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.GetResult(), nullptr);
    // A failed load holds no reference even before its handle is released.
    EXPECT_EQ(Assets::ReferenceCount(c.key), 0);
    h.Release();
  }
}

TEST_F(AssetsTest, TwoLoadsShareOneAssetAndTheLastReleaseUnloads) {
  AssetCatalog::Register(TextEntry("table", "a,b"));
  auto first = Assets::LoadAssetAsync<TextAsset>("table");
  auto second = Assets::LoadAssetAsync<TextAsset>("table");
  Frame();
  ASSERT_TRUE(first.IsDone() && second.IsDone());
  // Both handles give the same pointer: the count of 2 is for references, while the asset itself
  // was loaded once.
  EXPECT_EQ(first.Result(), second.Result());
  EXPECT_EQ(Assets::ReferenceCount("table"), 2);
  EXPECT_EQ(Assets::LoadCount("table"), 1);

  // A weak pointer does not keep the asset alive, so it can show below that the last release
  // really freed it.
  std::weak_ptr<TextAsset> asset = first.Result();
  first.Release();
  EXPECT_TRUE(Assets::IsLoaded("table"));
  EXPECT_FALSE(first.IsValid());
  first.Release();  // invalid now: does nothing
  EXPECT_EQ(Assets::ReferenceCount("table"), 1);

  // Acquire keeps the operation (and its asset) through one more release.
  auto extra = second.Acquire();
  // This release uses up one hold on the operation, and `extra` still has the other, so the
  // asset's count stays at 1 until `extra` is released too.
  second.Release();
  EXPECT_TRUE(extra.IsValid());
  EXPECT_EQ(Assets::ReferenceCount("table"), 1);
  extra.Release();
  // `second` refers to the same operation as `extra`, so it becomes invalid although it was not
  // the handle just released.
  EXPECT_FALSE(second.IsValid());
  EXPECT_EQ(Assets::ReferenceCount("table"), 0);
  EXPECT_EQ(Assets::UnloadCount("table"), 1);
  EXPECT_TRUE(asset.expired());
  second.Release();
  EXPECT_EQ(Assets::UnloadCount("table"), 1);

  auto again = Assets::LoadAssetAsync<TextAsset>("table");
  Frame();
  // The asset was unloaded in between, so this request loads it a second time instead of reusing
  // it.
  EXPECT_EQ(Assets::LoadCount("table"), 2);
  again.Release();
}

TEST_F(AssetsTest, ReleasedBeforeDoneNeverCompletesAndHoldsNothing) {
  AssetCatalog::Register(TextEntry("gone", "x"));
  auto h = Assets::LoadAssetAsync<TextAsset>("gone");
  int calls = 0;
  h.Completed([&](const AsyncOperationHandle<TextAsset>&) { ++calls; });
  auto task = h.ToTask();
  h.Release();
  Frame(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Assets::ReferenceCount("gone"), 0);
  // Code waiting on the task is told of the release by cancellation, whereas the Completed
  // callback is never called.
  EXPECT_TRUE(task.IsCanceled());
}

namespace {
// The pointer is written after the coroutine resumes, so what it points to must outlive the wait.
// It is set only once the co_await has returned.
Task<std::string> ReadGreeting(int* frameSeen) {
  auto asset = co_await Assets::LoadAssetAsync<TextAsset>("greeting");
  *frameSeen = 1;
  co_return asset ? asset->text : std::string("(none)");
}
}  // namespace

TEST_F(AssetsTest, HandleIsAwaitable) {
  AssetCatalog::Register(TextEntry("greeting", "hi"));
  int seen = 0;
  auto task = ReadGreeting(&seen);
  // Still 0, because the coroutine is suspended at its co_await until a frame completes the load.
  EXPECT_EQ(seen, 0);
  Frame();
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.GetResult(), "hi");
  EXPECT_EQ(Assets::ReferenceCount("greeting"), 1);  // the awaiting code never released it
}

TEST_F(AssetsTest, CatalogFileIsUntrustedBadEntriesAreLeftOutTheRestLoad) {
  WriteFile(temp / "tables" / "Item.csv", "id,name\n1,sword\n");
  WriteFile(temp / "outside.txt", "secret");
  WriteFile(temp / "catalog.json", R"({"assets": {
    "item_table": {"type": "text", "file": "tables/Item.csv"},
    "escape": {"type": "text", "file": "../etc/passwd"},
    "absolute": {"type": "text", "file": "/etc/passwd"},
    "no_type": {"file": "tables/Item.csv"},
    "bad_guid": {"type": "template", "guid": "xyz"},
    "bad_length": {"type": "audio", "length": -1},
    "icon": {"type": "sprite", "width": 64, "height": 32},
    "bgm_lobby": {"type": "audio", "name": "BGM_Lobby", "length": 12.5},
    "missing_file": {"type": "text", "file": "tables/None.csv"}
  }})");
  AssetCatalog::SetRoot(temp.string());
  // Load returns false when it had to leave entries out, yet it keeps the good ones, so false does
  // not mean an empty catalog.
  EXPECT_FALSE(AssetCatalog::Load());
  // The addresses come back in alphabetical order, not in file order. missing_file is listed
  // because its entry is well formed; the absent file is noticed only when it is loaded.
  std::vector<std::string> expected = {"bgm_lobby", "icon", "item_table", "missing_file"};
  EXPECT_EQ(AssetCatalog::Addresses(), expected);

  auto table = Assets::LoadAssetAsync<TextAsset>("item_table");
  auto icon = Assets::LoadAssetAsync<Sprite>("icon");
  auto missing = Assets::LoadAssetAsync<TextAsset>("missing_file");
  auto bgm = Assets::LoadAssetAsync<AudioClip>("bgm_lobby");
  Frame();
  ASSERT_EQ(bgm.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(bgm.Result()->name, "BGM_Lobby");
  EXPECT_FLOAT_EQ(bgm.Result()->length, 12.5f);
  ASSERT_EQ(table.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(table.Result()->text, "id,name\n1,sword\n");
  // The entry gives no name, so it is taken from the file name without its extension:
  // tables/Item.csv becomes "Item".
  EXPECT_EQ(table.Result()->name, "Item");
  ASSERT_EQ(icon.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_FLOAT_EQ(icon.Result()->size().x, 64.0f);
  EXPECT_FLOAT_EQ(icon.Result()->size().y, 32.0f);
  EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);

  // The last two parse as JSON but have the wrong shape: a number where the entries belong, and an
  // entry that is not an object.
  const char* notCatalogs[] = {"", "not json", "[1,2]", "{\"assets\": 3}", "{\"assets\": {\"a\": 7}}"};
  for (const char* text : notCatalogs) {
    SCOPED_TRACE(text);
    WriteFile(temp / "catalog.json", text);
    AssetCatalog::Load();  // a clear log line, never a crash
    EXPECT_TRUE(AssetCatalog::Addresses().empty());
  }
}

TEST_F(AssetsTest, SampleCatalogServesTheTemplateAddresses) {
  for (const char* address : {"rider_muscleman", "mount_horse", "mount_bull"}) {
    SCOPED_TRACE(address);
    auto h = Assets::LoadAssetAsync<TemplateAsset>(address);
    Frame();
    ASSERT_EQ(h.Status(), AsyncOperationStatus::Succeeded) << h.ErrorText();
    EXPECT_EQ(h.Result()->address(), address);
    h.Release();
  }
}

TEST_F(AssetsTest, TemplateBuilderKindsComeFromRegistrationAndParams) {
  TemplateBuilders::Register("labelled", [](const TemplateSpec& spec) {
    // value() falls back to "none" when the params have no label; here the label is "Shop", so the
    // instance is named "Shop(Clone)".
    GameObject* go = GameObject::Create(spec.params.value("label", std::string("none")));
    return go;
  });
  CatalogEntry e;
  std::string error;
  ASSERT_TRUE(AssetCatalog::ParseEntry("window", nlohmann::json::parse(
                                                     R"({"type":"template","kind":"labelled","params":{"label":"Shop"}})"),
                                       e, error))
      << error;
  AssetCatalog::Register(e);
  auto h = Assets::InstantiateAsync("window");
  Frame();
  ASSERT_EQ(h.Status(), AsyncOperationStatus::Succeeded) << h.ErrorText();
  EXPECT_EQ(h.Result()->name(), "Shop(Clone)");

  // Copied from the working entry with a new address and kind, so the unregistered kind is the
  // only reason left for the failure.
  CatalogEntry unknown = e;
  unknown.address = "stranger";
  unknown.kind = "never_registered";
  AssetCatalog::Register(unknown);
  auto bad = Assets::InstantiateAsync("stranger");
  Frame();
  EXPECT_EQ(bad.Status(), AsyncOperationStatus::Failed);
  EXPECT_EQ(Assets::ReferenceCount("stranger"), 0);
  // The registry is not tied to this test, so the builder is taken out again to keep it from
  // reaching later ones.
  TemplateBuilders::Unregister("labelled");
}
