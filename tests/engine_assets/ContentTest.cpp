/*
 * Tests content delivery from end to end: checking for a new catalog, recording it, asking a
 * label's download size, downloading its bundles into the cache and clearing them again. Publish
 * writes a content folder with real hashes, or one deliberately wrong, and the tests run the
 * asynchronous calls against it by stepping frames until each handle is done. Results are judged
 * both by the handle's status and by the files found in the cache. Later tests inject faults,
 * break the catalog and switch to the sample content.
 */
#include <unistd.h>

#include <set>

#include "AssetsFixture.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/Sha256.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

struct Bundle {
  std::string name;
  std::string label;
  std::string data;
};

// A content folder and a bundle cache under the test's temporary folder.
class ContentTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    content = temp / "content";
    cache = temp / "cache";
    ContentDelivery::SetFolder(content.string());
    ContentDelivery::SetCacheFolder(cache.string());
    // The sizes matter below: 40 + 24 = 64 bytes under label_pre_down, and 5 under
    // label_quietly_down.
    Publish("1", {{"a.bundle", "label_pre_down", std::string(40, 'a')},
                  {"b.bundle", "label_pre_down", std::string(24, 'b')},
                  {"q.bundle", "label_quietly_down", "quiet"}});
  }

  // Writes the bundles and a catalog listing them; `lie` gives one a wrong hash.
  void Publish(const std::string& version, const std::vector<Bundle>& bundles, const std::string& lie = {}) {
    // The catalog is rewritten whole, but bundle files from an earlier call stay on disk; they are
    // merely no longer listed.
    std::string list;
    for (const auto& b : bundles) {
      WriteFile(content / b.name, b.data);
      // The extra "x" goes into the hashed text alone. The file and its listed size still agree,
      // so only the hash comparison can catch the lie.
      std::string sha = Sha256::OfText(b.name == lie ? b.data + "x" : b.data);
      // Names and labels go into the JSON unescaped, so they must not contain quotes or
      // backslashes.
      list += (list.empty() ? "" : ",") + std::string("{\"name\":\"") + b.name + "\",\"labels\":[\"" + b.label +
              "\"],\"bytes\":" + std::to_string(b.data.size()) + ",\"sha256\":\"" + sha + "\"}";
    }
    WriteFile(content / "catalog.json", "{\"version\":\"" + version + "\",\"bundles\":[" + list + "]}");
  }

  template <typename T>
  void RunToDone(const AsyncOperationHandle<T>& h, int maxFrames = 100) {
    // The limit turns an operation that hangs into a failed test instead of an endless loop. A
    // failed ASSERT leaves only this helper, so the caller carries on after it.
    for (int i = 0; i < maxFrames && !h.IsDone(); ++i) Frame();
    ASSERT_TRUE(h.IsDone());
  }

  int64_t SizeOf(const std::string& label) {
    auto h = Assets::GetDownloadSizeAsync(label);
    RunToDone(h);
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded) << h.ErrorText();
    int64_t bytes = h.Result();
    // The size is copied out first, because the handle may not be read after its release.
    h.Release();
    return bytes;
  }

  std::set<std::string> CachedFiles() {
    std::set<std::string> out;
    std::error_code ec;
    // With the error_code overload a cache folder that does not exist yet reads as empty instead
    // of throwing.
    for (const auto& e : fs::directory_iterator(cache, ec)) {
      if (e.path().filename() != BundleCache::VersionRecord) out.insert(e.path().filename().string());
    }
    return out;
  }

  fs::path content;
  fs::path cache;
};

}  // namespace

TEST_F(ContentTest, CheckFindsANewVersionUntilTheUpdateRecordsIt) {
  // Passing false keeps the handle valid after completion, so its result can be read here; the
  // last part of this test uses the default, which releases it.
  auto first = Assets::CheckForCatalogUpdates(false);
  EXPECT_FALSE(first.IsDone());
  RunToDone(first);
  EXPECT_EQ(first.Result(), std::vector<std::string>{ContentDelivery::CatalogId});

  auto update = Assets::UpdateCatalogs(first.Result(), false);
  RunToDone(update);
  EXPECT_EQ(update.Status(), AsyncOperationStatus::Succeeded) << update.ErrorText();

  auto again = Assets::CheckForCatalogUpdates(false);
  RunToDone(again);
  EXPECT_TRUE(again.Result().empty());

  // The recorded version is still "1", so publishing "2" makes the catalog count as changed again.
  Publish("2", {{"a.bundle", "label_pre_down", "new"}});
  auto changed = Assets::CheckForCatalogUpdates(false);
  RunToDone(changed);
  EXPECT_EQ(changed.Result().size(), 1u);

  // Handles released on completion, as boot code uses them.
  int calls = 0;
  auto automatic = Assets::CheckForCatalogUpdates();
  // The result has to be read inside the callback, since the handle is no longer valid once the
  // frames below have run.
  automatic.Completed([&](const AsyncOperationHandle<std::vector<std::string>>& h) {
    ++calls;
    EXPECT_EQ(h.Result().size(), 1u);
  });
  Frame(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(automatic.IsValid());
}

TEST_F(ContentTest, DownloadShowsProgressOverSeveralFramesThenSizeIsZeroUntilCleared) {
  EXPECT_EQ(SizeOf("label_pre_down"), 64);
  EXPECT_EQ(SizeOf("label_quietly_down"), 5);

  // At 16 bytes a frame the 64 bytes need about four frames, which leaves room for at least two
  // progress samples before the end.
  ContentDelivery::SetBytesPerFrame(16);
  auto download = Assets::DownloadDependenciesAsync("label_pre_down");
  std::vector<float> seen;
  int completions = 0;
  download.Completed([&](const AsyncOperationHandle<int64_t>&) { ++completions; });
  for (int i = 0; i < 20 && !download.IsDone(); ++i) {
    Frame();
    // Samples are taken only while the download is unfinished, which is why the last one must
    // still be below 1.
    if (!download.IsDone()) seen.push_back(download.PercentComplete());
  }
  ASSERT_EQ(download.Status(), AsyncOperationStatus::Succeeded) << download.ErrorText();
  EXPECT_EQ(completions, 1);
  EXPECT_GE(seen.size(), 2u);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
  EXPECT_GT(seen.front(), 0.0f);
  EXPECT_LT(seen.back(), 1.0f);
  EXPECT_EQ(download.GetDownloadStatus().TotalBytes, 64);
  EXPECT_EQ(download.GetDownloadStatus().DownloadedBytes, 64);
  EXPECT_EQ(download.Result(), 64);
  download.Release();

  EXPECT_EQ(CachedFiles(), (std::set<std::string>{"a.bundle", "b.bundle"}));
  EXPECT_EQ(SizeOf("label_pre_down"), 0);
  EXPECT_EQ(SizeOf("label_quietly_down"), 5);

  // A download of what is cached completes with nothing to copy.
  auto nothing = Assets::DownloadDependenciesAsync("label_pre_down");
  RunToDone(nothing);
  EXPECT_EQ(nothing.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(nothing.GetDownloadStatus().TotalBytes, 0);
  nothing.Release();

  auto clear = Assets::ClearDependencyCacheAsync("label_pre_down", false);
  RunToDone(clear);
  EXPECT_TRUE(clear.Result());
  EXPECT_EQ(SizeOf("label_pre_down"), 64);

  // A cached bundle that no longer matches counts as not downloaded.
  auto redo = Assets::DownloadDependenciesAsync("label_pre_down");
  RunToDone(redo);
  // The replacement has the same 40 bytes in length, so size alone would not reveal it. Only
  // a.bundle counts as missing, hence 40 and not 64.
  WriteFile(cache / "a.bundle", std::string(40, 'z'));
  EXPECT_EQ(SizeOf("label_pre_down"), 40);

  // Without a label the call clears the whole cache, including the damaged a.bundle.
  auto all = Assets::ClearDependencyCacheAsync(false);
  RunToDone(all);
  EXPECT_TRUE(all.Result());
  EXPECT_TRUE(CachedFiles().empty());
}

TEST_F(ContentTest, HashMismatchFailsKeepsNothingAndNamesTheBundle) {
  Publish("1", {{"a.bundle", "label_pre_down", std::string(40, 'a')},
                {"b.bundle", "label_pre_down", std::string(24, 'b')}},
          "b.bundle");
  // The small step spreads the download over several frames, so a.bundle can be copied before
  // b.bundle turns out to be bad.
  ContentDelivery::SetBytesPerFrame(16);
  auto download = Assets::DownloadDependenciesAsync("label_pre_down");
  int completions = 0;
  download.Completed([&](const AsyncOperationHandle<int64_t>&) { ++completions; });
  RunToDone(download);
  EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Contains(errors, "b.bundle"));
  EXPECT_TRUE(CachedFiles().empty());  // not even the good a.bundle, nor a staging file
  EXPECT_EQ(SizeOf("label_pre_down"), 64);
}

TEST_F(ContentTest, ABundleWhoseFileDiffersInSizeFromTheCatalogFails) {
  // The catalog lists 12 bytes; the loop then swaps in files of 5 and 21 bytes without touching
  // the catalog, so one is too short and the other too long.
  Publish("1", {{"a.bundle", "label_pre_down", "twelve bytes"}});
  for (const char* actual : {"short", "twelve bytes and more"}) {
    SCOPED_TRACE(actual);
    WriteFile(content / "a.bundle", actual);
    auto download = Assets::DownloadDependenciesAsync("label_pre_down");
    RunToDone(download);
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(CachedFiles().empty());
    download.Release();
  }
}

// Each injected fault, frame by frame: when the operation first reports
// Failed, whether it was done then, and that it completes exactly once.
TEST_F(ContentTest, InjectedFaultsFailAtTheirPointAndCompleteOnce) {
  struct Case {
    const char* name;
    ContentFault fault;
    int which;  // 0 check, 1 update, 2 size, 3 download
    // True when the status must already read Failed on a frame where IsDone is still false; false
    // when both must change together.
    bool failedBeforeDone;
  };
  const Case cases[] = {
      {"check", ContentFault::CheckFails, 0, false},
      {"update", ContentFault::UpdateFails, 1, false},
      {"size before done", ContentFault::SizeFailsBeforeDone, 2, true},
      {"size when done", ContentFault::SizeFailsWhenDone, 2, false},
      {"download midway", ContentFault::DownloadFailsMidway, 3, true},
      {"download at completion", ContentFault::DownloadFailsAtCompletion, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Faults are cleared first so that one left from the previous row cannot fail this one at the
    // wrong point.
    ContentDelivery::ClearFaults();
    ContentDelivery::InjectFault(c.fault);
    ContentDelivery::SetBytesPerFrame(16);
    // The untyped handle lets one variable hold operations with different result types.
    AsyncOperationHandle<> h;
    switch (c.which) {
      case 0: h = Assets::CheckForCatalogUpdates(false); break;
      case 1: h = Assets::UpdateCatalogs({}, false); break;
      case 2: h = Assets::GetDownloadSizeAsync("label_pre_down"); break;
      default: h = Assets::DownloadDependenciesAsync("label_pre_down"); break;
    }
    int completions = 0;
    h.Completed([&](const AsyncOperationHandle<>&) { ++completions; });
    bool sawFailedNotDone = false;
    bool sawProgress = false;
    // RunToDone would hide the frames in between, and those are what this test looks at: a failure
    // shown before completion, and progress made before the failure.
    for (int i = 0; i < 20 && !h.IsDone(); ++i) {
      Frame();
      if (!h.IsDone() && h.Status() == AsyncOperationStatus::Failed) sawFailedNotDone = true;
      if (!h.IsDone() && h.PercentComplete() > 0.0f) sawProgress = true;
    }
    ASSERT_TRUE(h.IsDone());
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(sawFailedNotDone, c.failedBeforeDone);
    EXPECT_EQ(completions, 1);
    // A download must have moved some bytes before it fails, yet leave none of them in the cache.
    if (c.which == 3) {
      EXPECT_TRUE(sawProgress);
      EXPECT_TRUE(CachedFiles().empty());
    }
    // Extra frames after completion would expose a callback that fires a second time.
    Frame(2);
    EXPECT_EQ(completions, 1);
    h.Release();
  }
  ContentDelivery::ClearFaults();
  auto check = Assets::CheckForCatalogUpdates(false);
  RunToDone(check);
  EXPECT_EQ(check.Result().size(), 1u);  // the failed update recorded nothing
}

TEST_F(ContentTest, UnknownLabelAndBrokenContentCatalogFailCleanly) {
  auto unknown = Assets::GetDownloadSizeAsync("label_nobody");
  RunToDone(unknown);
  EXPECT_EQ(unknown.Status(), AsyncOperationStatus::Failed);

  // In order: text that does not parse, a missing version, a name that climbs out of the folder, a
  // negative size, and a name starting with a dot.
  const char* broken[] = {
      "not json",
      R"({"bundles": []})",
      R"({"version": "1", "bundles": [{"name": "../escape", "labels": ["l"], "bytes": 1, "sha256": "00"}]})",
      R"({"version": "1", "bundles": [{"name": "x", "labels": ["l"], "bytes": -1,)"
      R"( "sha256": "0000000000000000000000000000000000000000000000000000000000000000"}]})",
      R"({"version": "1", "bundles": [{"name": ".hidden", "labels": ["l"], "bytes": 1,)"
      R"( "sha256": "0000000000000000000000000000000000000000000000000000000000000000"}]})",
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    WriteFile(content / "catalog.json", text);
    auto size = Assets::GetDownloadSizeAsync("l");
    auto download = Assets::DownloadDependenciesAsync("l");
    RunToDone(size);
    RunToDone(download);
    EXPECT_EQ(size.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
    download.Release();
  }
  // "../escape" taken from either the content or the cache folder would land here, directly under
  // the temporary folder.
  EXPECT_FALSE(fs::exists(temp / "escape"));
}

TEST_F(ContentTest, SampleContentFolderShipsBothLabels) {
  ContentDelivery::ResetForTests();  // the sample folder under $VANTREL_ASSETS
  // Set after the reset, so that the download goes to the temporary folder and not to whatever the
  // reset chose.
  ContentDelivery::SetCacheFolder(cache.string());
  EXPECT_GT(SizeOf("label_pre_down"), 0);
  EXPECT_GT(SizeOf("label_quietly_down"), 0);
  auto download = Assets::DownloadDependenciesAsync("label_pre_down");
  RunToDone(download);
  EXPECT_EQ(download.Status(), AsyncOperationStatus::Succeeded) << download.ErrorText();
  EXPECT_EQ(SizeOf("label_pre_down"), 0);
}

TEST_F(ContentTest, AddressLoadsDoNotDependOnBundles) {
  // The content folder does not exist, so a load that consulted the bundle catalog would fail
  // here.
  ContentDelivery::SetFolder((temp / "no content here").string());
  auto h = Assets::LoadAssetAsync("mount_horse");
  Frame();
  EXPECT_EQ(h.Status(), AsyncOperationStatus::Succeeded);
}
