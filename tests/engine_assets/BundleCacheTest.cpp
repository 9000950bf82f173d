/*
 * Checks that the bundle cache deletes and overwrites nothing beyond its own folder, even when
 * symbolic links or odd paths point elsewhere. The fixture puts the cache folder beside an outside
 * folder holding one file. The tests aim removals at that file, directly through BundleCache or
 * through the asset system's clear and download calls, then look at the disk to see what is left.
 * The last test covers the version record kept in the same folder.
 */
#include <unistd.h>

#include "AssetsFixture.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/Sha256.h"

using namespace Engine;
namespace fs = std::filesystem;

class BundleCacheTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    root = temp / "cache";
    outside = temp / "outside";
    fs::create_directories(root);
    fs::create_directories(outside);
    // These 7 bytes are what later checks compare, by size or by text, so a change here must be
    // made there too.
    WriteFile(outside / "precious", "keep me");
  }
  fs::path root;
  fs::path outside;
};

TEST_F(BundleCacheTest, RefusesEmptyAndRootFolders) {
  // "/tmp/.." is the root only once its dots are resolved, so comparing the text with "/" would
  // miss it.
  for (const char* folder : {"", "/", "/tmp/.."}) {
    SCOPED_TRACE(folder);
    BundleCache cache(folder);
    std::string error;
    EXPECT_FALSE(cache.Open(error));
    EXPECT_FALSE(error.empty());
    std::vector<std::string> refused;
    EXPECT_FALSE(cache.RemoveAll(refused));
  }
}

TEST_F(BundleCacheTest, RemovesOnlyRegularFilesStrictlyInsideAndNeverFollowsLinks) {
  BundleCache cache(root.string());
  std::string error;
  ASSERT_TRUE(cache.Open(error)) << error;
  WriteFile(root / "mine.bundle", "x");
  fs::create_symlink(outside / "precious", root / "link.bundle");
  fs::create_symlink(outside, root / "linkdir");
  fs::create_directories(root / "sub");
  WriteFile(root / "other.bundle", "y");
  fs::create_symlink(root / "other.bundle", root / "inner.link");  // inside, yet a link: not followed

  struct Case {
    fs::path path;
    bool removed;
  };
  const Case cases[] = {
      {root / "mine.bundle", true},
      {outside / "precious", false},
      {root / ".." / "outside" / "precious", false},
      {root / "link.bundle", false},
      {root / "inner.link", false},
      {root / "linkdir" / "precious", false},  // a link above the name leads out
      {root / "linkdir", false},
      {root / "sub", false},
      {root, false},
      {"", false},
      {"/", false},
  };
  // Only the first row deletes anything. other.bundle is left out of the table so that RemoveAll
  // below still has a regular file to delete.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string why;
    EXPECT_EQ(cache.RemoveInside(c.path, why), c.removed) << why;
  }
  EXPECT_FALSE(fs::exists(root / "mine.bundle"));
  EXPECT_EQ(fs::file_size(outside / "precious"), 7u);
  EXPECT_TRUE(fs::is_symlink(root / "link.bundle"));
  EXPECT_TRUE(fs::exists(root / "other.bundle"));

  // Remove takes a bare name, so a climb out of the folder, a nested path, the version record
  // itself and an empty name are all refused.
  for (const char* name : {"../outside/precious", "a/b", ".catalog_version", ""}) {
    std::string why;
    EXPECT_FALSE(cache.Remove(name, why)) << name;
  }

  std::vector<std::string> refused;
  // False means that something had to stay, not that nothing was done: other.bundle is still
  // deleted.
  EXPECT_FALSE(cache.RemoveAll(refused));
  EXPECT_EQ(refused.size(), 4u);  // the three links and the folder
  EXPECT_FALSE(fs::exists(root / "other.bundle"));
  EXPECT_TRUE(fs::exists(outside / "precious"));
}

TEST_F(BundleCacheTest, LabelClearRefusesALinkInTheCacheAndKeepsItsTarget) {
  fs::path content = temp / "content";
  WriteFile(content / "a.bundle", "aaaa");
  WriteFile(content / "catalog.json",
            R"({"version":"1","bundles":[{"name":"a.bundle","labels":["label_pre_down"],"bytes":4,"sha256":")" +
                Sha256::OfText("aaaa") + "\"}]}");
  ContentDelivery::SetFolder(content.string());
  ContentDelivery::SetCacheFolder(root.string());
  // The link takes the very name the catalog lists, so clearing the label reaches it as if it were
  // the cached bundle.
  fs::create_symlink(outside / "precious", root / "a.bundle");

  auto clear = Assets::ClearDependencyCacheAsync("label_pre_down", false);
  Frame();
  ASSERT_TRUE(clear.IsDone());
  EXPECT_EQ(clear.Status(), AsyncOperationStatus::Failed);
  EXPECT_FALSE(clear.Result());
  EXPECT_TRUE(fs::is_symlink(root / "a.bundle"));
  EXPECT_TRUE(fs::exists(outside / "precious"));

  // A download replaces the planted link with the real bundle, writing nothing through it.
  auto download = Assets::DownloadDependenciesAsync("label_pre_down");
  Frame(2);
  ASSERT_EQ(download.Status(), AsyncOperationStatus::Succeeded) << download.ErrorText();
  EXPECT_FALSE(fs::is_symlink(root / "a.bundle"));
  std::ifstream in(outside / "precious");
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept, "keep me");
}

TEST_F(BundleCacheTest, VersionRecordIsWrittenWholeAndBadRecordsReadAsNone) {
  BundleCache cache(root.string());
  std::string error;
  ASSERT_TRUE(cache.Open(error));
  EXPECT_FALSE(cache.ReadVersion().has_value());
  ASSERT_TRUE(cache.WriteVersion("7", error)) << error;
  EXPECT_EQ(cache.ReadVersion(), "7");
  // In order: an empty file, cut-off JSON, a version that is a number instead of a string, and an
  // array instead of an object.
  for (const char* bad : {"", "{", "{\"version\": 7}", "[]"}) {
    WriteFile(root / BundleCache::VersionRecord, bad);
    EXPECT_FALSE(cache.ReadVersion().has_value()) << bad;
  }
  // A temporary file left behind by WriteVersion would show up here as a second name.
  std::vector<std::string> leftovers;
  for (const auto& e : fs::directory_iterator(root)) leftovers.push_back(e.path().filename().string());
  EXPECT_EQ(leftovers, std::vector<std::string>{BundleCache::VersionRecord});
}
