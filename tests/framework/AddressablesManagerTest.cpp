/*
 * Drives the fixture's AddressablesManager and checks the outcome against the engine's load,
 * unload and reference counters. Loads go in by address or by AssetReference, through a callback
 * or an awaitable task, and the tests run frames before they read a result that first had to be
 * loaded. The cache keeps its entries per cache type, keyed by address or GUID, so one asset can
 * hold several references that are given back separately. The two tests at the end use no manager
 * object and check helper texts, labels and the range checks of CastTo.
 */
#include <memory>
#include <stdexcept>

#include "AddressablesFixture.h"
#include "engine/CancellationToken.h"
#include "engine/assets/TextAsset.h"
#include "framework/asset/AddressableReleaseOnDestroy.h"
#include "framework/asset/AddressablesTestScene.h"
#include "framework/asset/CastTo.h"

using Drovane::AddressablesManager;
using Drovane::AssetCacheType;
using Engine::Assets;
using Engine::TextAsset;
using TextPtr = std::shared_ptr<TextAsset>;

namespace {

// SetUp registers "sheet" under this GUID as well, so a load by AssetReference reaches the same
// asset as a load by address, though the cache entry is then keyed by the GUID.
constexpr const char* kGuid = "0123456789abcdef0123456789abcdef";

class AddressablesManagerTest : public AddressablesTest {
 protected:
  void SetUp() override {
    AddressablesTest::SetUp();
    RegisterText("sheet", "a,b", kGuid);
  }
  // Callback load by address; the asset it delivered (null if none).
  TextPtr LoadNow(const std::string& address, AssetCacheType type) {
    // The callback writes to this local by reference and the function returns after one frame. Use
    // the helper just for loads that finish within that frame; with an injected delay the callback
    // would run after the local is gone.
    TextPtr got;
    Manager()->LoadAsset<TextAsset>(address, type, [&](TextPtr t) { got = t; });
    Frame();
    return got;
  }
};

TEST_F(AddressablesManagerTest, OneAddressUnderOneTypeIsLoadedOnceUntilTheTypeIsReleased) {
  TextPtr first = LoadNow("sheet", AssetCacheType::OutGame);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "a,b");

  // A cache hit answers inside the call.
  TextPtr second;
  int completes = 0;
  Manager()->LoadAsset<TextAsset>(
      "sheet", AssetCacheType::OutGame, [&](TextPtr t) { second = t; }, [&] { ++completes; });
  EXPECT_EQ(second, first);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Manager()->CacheOf(AssetCacheType::OutGame).size(), 1u);
  // LoadCount counts real loads, not requests. It stays at 1 after the second request and reaches
  // 2 below, once the release has forced a new load.
  EXPECT_EQ(Assets::LoadCount("sheet"), 1);

  Manager()->ReleaseCache(AssetCacheType::OutGame);
  EXPECT_FALSE(Manager()->IsCached("sheet", AssetCacheType::OutGame));
  // first and second still point at the text here, yet the count is 0: it follows the handles held
  // by the cache, not the shared_ptr owners.
  EXPECT_EQ(Assets::ReferenceCount("sheet"), 0);
  ASSERT_NE(LoadNow("sheet", AssetCacheType::OutGame), nullptr);
  EXPECT_EQ(Assets::LoadCount("sheet"), 2);
}

TEST_F(AddressablesManagerTest, EachTypeHoldsItsOwnReferenceAndReleasesOnlyIt) {
  TextPtr outGame = LoadNow("sheet", AssetCacheType::OutGame);
  // The second type receives the same object but takes a reference of its own, so one for OutGame
  // and one for Ingame make 2.
  TextPtr ingame = LoadNow("sheet", AssetCacheType::Ingame);
  ASSERT_NE(outGame, nullptr);
  EXPECT_EQ(outGame, ingame);
  EXPECT_EQ(Assets::ReferenceCount("sheet"), 2);

  Manager()->ReleaseCache(AssetCacheType::Ingame);
  EXPECT_EQ(Assets::ReferenceCount("sheet"), 1);
  EXPECT_TRUE(Manager()->IsCached("sheet", AssetCacheType::OutGame));
  TextPtr again;
  // No frame runs before the check, so an answer here means that the OutGame entry survived the
  // release of Ingame and still serves as a hit.
  Manager()->LoadAsset<TextAsset>("sheet", AssetCacheType::OutGame, [&](TextPtr t) { again = t; });
  EXPECT_EQ(again, outGame);

  // A key that is not cached: nothing happens.
  Manager()->ReleaseCache(AssetCacheType::Ingame, "sheet");
  Manager()->ReleaseCache(AssetCacheType::OutGame, "sheet");
  EXPECT_EQ(Assets::ReferenceCount("sheet"), 0);
}

TEST_F(AddressablesManagerTest, TwoLoadsInFlightShareOneEntryAndGiveTheSecondReferenceBack) {
  TextPtr a, b;
  Manager()->LoadAsset<TextAsset>("sheet", AssetCacheType::OutGame, [&](TextPtr t) { a = t; });
  // Requested while the first load is still in flight, so there is no finished entry to answer
  // from. Both forms must still end with one entry and one reference between them.
  auto task = Manager()->LoadAssetAsync<TextAsset>("sheet", AssetCacheType::OutGame);
  Frame();
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  b = task.GetResult();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(Manager()->CacheOf(AssetCacheType::OutGame).size(), 1u);
  EXPECT_EQ(Assets::ReferenceCount("sheet"), 1);
}

TEST_F(AddressablesManagerTest, EmptyAddressThrowsBeforeAnyCallback) {
  int calls = 0;
  // EXPECT_THROW would check the type alone; catching by hand lets the message be compared too.
  // FAIL() ends the test if the call returns normally.
  try {
    Manager()->LoadAsset<TextAsset>(
        "", AssetCacheType::OutGame, [&](TextPtr) { ++calls; }, [&] { ++calls; });
    FAIL() << "no error";
  } catch (const Engine::Error& ex) {
    EXPECT_STREQ(ex.what(), "LoadAsset - 로드 할 addressName IsNullOrEmpty");
  }
  // A frame passes before the count is read, so a callback queued for later would be noticed as
  // well.
  Frame();
  EXPECT_EQ(calls, 0);
}

TEST_F(AddressablesManagerTest, MissingAssetFailsEachFormAsSpecified) {
  constexpr const char* missingGuid = "ffffffffffffffffffffffffffffffff";
  int success = 0, complete = 0;
  Manager()->LoadAsset<TextAsset>(
      "nothing", AssetCacheType::OutGame, [&](TextPtr) { ++success; }, [&] { ++complete; });
  Engine::AssetReference missingRef(missingGuid);
  Manager()->LoadAsset<TextAsset>(missingRef, AssetCacheType::OutGame, [&](TextPtr) { ++success; });
  auto byAddress = Manager()->LoadAssetAsync<TextAsset>("nothing", AssetCacheType::OutGame);
  // A second reference object for the same GUID: a caller using missingRef would wait for the
  // operation already under way there, and this form is meant to start its own.
  Engine::AssetReference missingRef2(missingGuid);
  auto byReference = Manager()->LoadAssetAsync<TextAsset>(missingRef2, AssetCacheType::OutGame);
  auto instance = Manager()->LoadInstanceAsync(std::string("nothing"));
  std::string failure;
  Manager()->LoadInstanceAsync(
      "nothing", [&](Engine::GameObject*) { ++success; }, [&](const std::string& error) { failure = error; });
  Frame(3);

  // Three callback forms share this counter, so 0 covers them all. The completion callback belongs
  // to the address form and runs once even though the load failed.
  EXPECT_EQ(success, 0);
  EXPECT_EQ(complete, 1);
  // By address the task ends normally with a null asset, while by reference and for an instance it
  // faults. Callers of the first must test the result; callers of the others must expect an error.
  ASSERT_TRUE(byAddress.IsCompletedSuccessfully());
  EXPECT_EQ(byAddress.GetResult(), nullptr);
  ASSERT_TRUE(byReference.IsFaulted());
  EXPECT_EQ(FaultText(byReference), std::string("어셋 로드 실패 : ") + missingGuid);
  EXPECT_FALSE(missingRef2.IsValid());  // free to try again
  ASSERT_TRUE(instance.IsFaulted());
  EXPECT_EQ(FaultText(instance), "어셋 로드 실패 : Failed");
  EXPECT_NE(failure.find("nothing"), std::string::npos);
  // Walks the cache types by number from 0 to 3, so a further type would need a higher bound. A
  // failed load must not leave an entry under any of them.
  for (size_t t = 0; t < 4; ++t) EXPECT_TRUE(Manager()->CacheOf(static_cast<AssetCacheType>(t)).empty());
}

TEST_F(AddressablesManagerTest, StaleEntryCountsAsCachedAndIsReplacedByTheNextLoad) {
  ASSERT_NE(LoadNow("sheet", AssetCacheType::Ingame), nullptr);
  // This releases the handle inside the entry but leaves the entry in the map. IsCached therefore
  // answers for the key and does not promise a usable handle.
  Manager()->CacheOf(AssetCacheType::Ingame).at("sheet").Release();  // someone gave it back behind our back
  EXPECT_TRUE(Manager()->IsCached("sheet", AssetCacheType::Ingame));
  EXPECT_EQ(Assets::ReferenceCount("sheet"), 0);

  ASSERT_NE(LoadNow("sheet", AssetCacheType::Ingame), nullptr);
  EXPECT_TRUE(Manager()->CacheOf(AssetCacheType::Ingame).at("sheet").IsValid());
  // One reference shows that the fresh handle took the place of the stale one.
  EXPECT_EQ(Assets::ReferenceCount("sheet"), 1);
  Manager()->ReleaseCache(AssetCacheType::Ingame);
  EXPECT_TRUE(Manager()->CacheOf(AssetCacheType::Ingame).empty());
  EXPECT_EQ(Assets::ReferenceCount("sheet"), 0);
}

TEST_F(AddressablesManagerTest, EveryTypeThatReceivesAReferencedAssetHoldsItsOwnReference) {
  Engine::AssetReference ref(kGuid);
  auto outGame = Manager()->LoadAssetAsync<TextAsset>(ref, AssetCacheType::OutGame);
  Frame();
  ASSERT_TRUE(outGame.IsCompletedSuccessfully());
  ASSERT_TRUE(ref.IsValid());  // the reference holds its own operation

  TextPtr ingame;
  // The reference has finished loading by now, so the callback runs inside the call and the checks
  // need no frame.
  Manager()->LoadAsset<TextAsset>(ref, AssetCacheType::Ingame, [&](TextPtr t) { ingame = t; });
  EXPECT_EQ(ingame, outGame.GetResult());
  EXPECT_TRUE(Manager()->IsCached(kGuid, AssetCacheType::Ingame));

  // Three holders exist at this point: OutGame, Ingame and the reference itself. The next two
  // releases leave Ingame as the last one, and the asset must stay loaded until that goes too.
  Manager()->ReleaseCache(AssetCacheType::OutGame);
  ref.ReleaseAsset();
  EXPECT_TRUE(Assets::IsLoaded("sheet"));  // Ingame still holds it
  Manager()->ReleaseCache(AssetCacheType::Ingame);
  EXPECT_FALSE(Assets::IsLoaded("sheet"));
}

TEST_F(AddressablesManagerTest, ReferenceStillLoadingMakesLaterCallersWaitForItsOutcome) {
  struct Case {
    bool fails;
  };
  for (Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.fails ? "failing" : "succeeding");
    // Starts each pass without the injections of the pass before, or the order of the cases would
    // matter.
    Assets::ClearInjections();
    // A delay of 3 keeps the load in flight across the first Frame(). Together with the later
    // Frame(3), four frames have run and the outcome is known.
    Assets::InjectDelay("sheet", 3);
    if (c.fails) Assets::InjectFailure("sheet");
    Engine::AssetReference ref(kGuid);
    auto first = Manager()->LoadAssetAsync<TextAsset>(ref, AssetCacheType::OutGame);
    int calls = 0;
    TextPtr second;
    Manager()->LoadAsset<TextAsset>(ref, AssetCacheType::Ingame, [&](TextPtr t) {
      ++calls;
      second = t;
    });
    auto third = Manager()->LoadAssetAsync<TextAsset>(ref, AssetCacheType::Loading);
    Frame();
    EXPECT_EQ(calls, 0);  // no empty asset while in flight
    EXPECT_FALSE(third.IsCompleted());
    Frame(3);
    // Later callers share the outcome of the first: on failure the tasks fault and the callback is
    // not run at all, on success all three get the same object.
    if (c.fails) {
      EXPECT_EQ(calls, 0);
      EXPECT_TRUE(first.IsFaulted());
      EXPECT_TRUE(third.IsFaulted());
    } else {
      EXPECT_EQ(calls, 1);
      ASSERT_NE(second, nullptr);
      EXPECT_EQ(second, first.GetResult());
      EXPECT_EQ(third.GetResult(), second);
    }
    for (size_t t = 0; t < 4; ++t) Manager()->ReleaseCache(static_cast<AssetCacheType>(t));
    ref.ReleaseAsset();
    EXPECT_EQ(Assets::ReferenceCount("sheet"), 0);
  }
}

TEST_F(AddressablesManagerTest, CancelledWaitsGiveBackWhatArrivesLater) {
  // Both delays outlast the single frame before Cancel(), so nothing has arrived when the waits
  // are cancelled. The six frames afterwards let the loads finish with nobody waiting.
  Assets::InjectDelay("sheet", 4);
  Assets::InjectDelay("mount_horse", 4);
  Engine::CancellationTokenSource cts;
  auto load = Manager()->LoadAssetAsync<TextAsset>("sheet", AssetCacheType::OutGame, &cts);
  Engine::AssetReference ref(kGuid);
  auto byRef = Manager()->LoadAssetAsync<TextAsset>(ref, AssetCacheType::OutGame, &cts);
  auto instance = Manager()->LoadInstanceAsync("mount_horse", cts);
  Frame();
  cts.Cancel();
  Frame(6);
  EXPECT_TRUE(load.IsCanceled());
  EXPECT_TRUE(byRef.IsCanceled());
  EXPECT_TRUE(instance.IsCanceled());
  // What arrives late must be given back and not kept: no cache entry, no reference, no clone and
  // no tracked instance.
  EXPECT_FALSE(Manager()->IsCached("sheet", AssetCacheType::OutGame));
  EXPECT_FALSE(Manager()->IsCached(kGuid, AssetCacheType::OutGame));
  EXPECT_EQ(Assets::ReferenceCount("sheet"), 0);
  EXPECT_EQ(Assets::ReferenceCount("mount_horse"), 0);
  EXPECT_EQ(CountNamed("mount_horse(Clone)"), 0);
  EXPECT_EQ(Assets::TrackedInstanceCount(), 0u);
}

TEST_F(AddressablesManagerTest, InstanceGivesItsLoadBackOnceWhenDestroyedAndLeavesTheCacheAlone) {
  Engine::GameObject* made = nullptr;
  Manager()->LoadInstanceAsync("mount_horse", [&](Engine::GameObject* go) { made = go; });
  EXPECT_EQ(made, nullptr);  // never inside the call
  Frame();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->GetComponent<Drovane::AddressableReleaseOnDestroy>(), nullptr);
  EXPECT_EQ(made->parent(), nullptr);
  EXPECT_EQ(Assets::ReferenceCount("mount_horse"), 1);

  // An ordinary object goes in the same frame as the instance, so the checks also show that its
  // destruction leaves the count alone.
  Engine::GameObject* plain = Engine::GameObject::Create("plain");
  Engine::Object::Destroy(plain);
  Engine::Object::Destroy(made);
  Frame(2);
  EXPECT_EQ(Assets::ReferenceCount("mount_horse"), 0);
  EXPECT_EQ(Assets::UnloadCount("mount_horse"), 1);
  for (size_t t = 0; t < 4; ++t) EXPECT_TRUE(Manager()->CacheOf(static_cast<AssetCacheType>(t)).empty());

  // By reference, callback and awaitable.
  Engine::AssetReference horse("0b7e4c2d9a1f4e6b8c3d5a7f9e1b2c30");
  Engine::GameObject* byRef = nullptr;
  Manager()->LoadInstanceAsync(horse, [&](Engine::GameObject* go) { byRef = go; });
  // The same reference object serves two requests at once. They yield two separate clones with a
  // reference apiece, hence the count of 2.
  auto task = Manager()->LoadInstanceAsync(horse);
  Frame();
  ASSERT_NE(byRef, nullptr);
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_NE(task.GetResult(), byRef);
  EXPECT_EQ(Assets::ReferenceCount("mount_horse"), 2);
  Engine::Object::Destroy(byRef);
  Engine::Object::Destroy(task.GetResult());
  Frame();
  EXPECT_EQ(Assets::ReferenceCount("mount_horse"), 0);
}

TEST_F(AddressablesManagerTest, DestroyedManagerGivesBackEveryCachedHandle) {
  // One address under four types makes four entries and four references, which the destroyed
  // manager has to give back together.
  for (AssetCacheType t :
       {AssetCacheType::OutGame, AssetCacheType::Loading, AssetCacheType::Ingame, AssetCacheType::Overall}) {
    ASSERT_NE(LoadNow("sheet", t), nullptr);
  }
  EXPECT_EQ(Assets::ReferenceCount("sheet"), 4);
  Engine::Object::Destroy(Manager()->gameObject());
  Frame();
  EXPECT_EQ(Assets::ReferenceCount("sheet"), 0);
}

TEST_F(AddressablesManagerTest, TestSceneInstantiatesTheSampleCharactersOneAfterAnother) {
  auto* scene = Engine::GameObject::Create("test")->AddComponent<Drovane::AddressablesTestScene>();
  scene->TestLoad();
  Frame();
  // After one frame the rider exists and the horse does not, which shows the loads run in sequence
  // and not side by side. Four more frames cover the rest of the chain.
  EXPECT_EQ(CountNamed("rider_muscleman(Clone)"), 1);
  EXPECT_EQ(CountNamed("mount_horse(Clone)"), 0);
  Frame(4);
  EXPECT_EQ(CountNamed("mount_horse(Clone)"), 1);
  EXPECT_EQ(CountNamed("mount_bull(Clone)"), 1);
}

TEST(AddressableHelpers, TextsVersionAndLabels) {
  EXPECT_EQ(Drovane::AddressableTestLog::ToInsertPrefix(static_cast<const char*>(nullptr)), "[Addressable] ");
  EXPECT_EQ(Drovane::AddressableTestLog::ToInsertPrefix("x"), "[Addressable] x");
  // Version() takes the application version and turns its dots into underscores, so "1.2.3"
  // becomes "1_2_3". ResetForTests() below keeps this version from reaching other tests.
  Engine::Application::SetVersion("1.2.3");
  EXPECT_EQ(AddressablesManager::Version(), "1_2_3");
  Engine::Application::ResetForTests();
  EXPECT_EQ(Drovane::Utils::ToDesc(AddressablesManager::LabelName::PreDown), "label_pre_down");
  EXPECT_EQ(Drovane::Utils::ToDesc(AddressablesManager::LabelName::QuietlyDown), "label_quietly_down");
  // One MiB is 1048576 bytes, so the factor times that number must give 1.
  EXPECT_FLOAT_EQ(AddressablesManager::ByteToMiB * 1048576.0f, 1.0f);
}

TEST(CastTo, ChecksTheRangeOfTheTarget) {
  using Drovane::CastTo;
  EXPECT_THROW(CastTo<uint8_t>::From<int>(300), std::overflow_error);
  EXPECT_THROW(CastTo<uint8_t>::From<int>(-1), std::overflow_error);
  EXPECT_THROW(CastTo<int>::From<double>(3e10), std::overflow_error);
  // NaN compares false with both limits, so a plain "below minimum or above maximum" test would
  // let it through. It has to be refused like a number out of range.
  EXPECT_THROW(CastTo<int>::From<float>(std::nanf("")), std::overflow_error);
  EXPECT_EQ(CastTo<int>::From<long>(5), 5);
  EXPECT_EQ(CastTo<uint8_t>::From<int>(255), 255);
  // A fraction is cut off toward zero and is no error: -2.9 gives -2, not -3.
  EXPECT_EQ(CastTo<int>::From<double>(-2.9), -2);
  EXPECT_DOUBLE_EQ(CastTo<double>::From<int>(7), 7.0);
  enum class Small : uint8_t { A = 1 };
  EXPECT_EQ(CastTo<Small>::From<int>(1), Small::A);
  // An enum target is checked against its underlying type. With uint8_t the largest value is 255,
  // so 256 is the first one refused above it.
  EXPECT_THROW(CastTo<Small>::From<int>(256), std::overflow_error);
}

}  // namespace
