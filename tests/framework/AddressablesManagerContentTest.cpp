/*
 * Runs the manager's size query, download, cache clearing and catalog update against a small
 * content folder on disk. Publish writes bundles and a catalog, the Size and Download helpers
 * start an operation and step enough frames for it to end, and the tests then check the collected
 * reports, the cache folder and the log. Failures come either from injected faults or from a
 * catalog with a wrong hash. Because the reports are collected in lists, the tests can require
 * that an operation gives one final answer, not just a correct one.
 */
#include <unistd.h>

#include <cmath>
#include <tuple>

#include "AddressablesFixture.h"
#include "engine/assets/ContentDelivery.h"
#include "engine/assets/Sha256.h"

using Drovane::AddressablesManager;
using Engine::ContentDelivery;
using Engine::ContentFault;
using Label = AddressablesManager::LabelName;
using Status = AddressablesManager::HandleStatus;
namespace fs = std::filesystem;

namespace {

struct Bundle {
  std::string name;
  std::string label;
  std::string data;
};

// The arguments of one download callback. The total is in MiB, so the tests scale byte counts by
// ByteToMiB before comparing.
struct Report {
  Status status;
  float percent, downloaded, total;
};

// A content folder and a bundle cache under the temporary folder, copied a
// few bytes per frame so progress shows.
class AddressablesContentTest : public AddressablesTest {
 protected:
  void SetUp() override {
    // Has to run first, because it creates the temp folder from which both paths below are built.
    AddressablesTest::SetUp();
    content = temp / "content";
    cache = temp / "bundles";
    ContentDelivery::SetFolder(content.string());
    ContentDelivery::SetCacheFolder(cache.string());
    // At 16 bytes a frame, the 64 bytes under label_pre_down need at least four frames, which
    // leaves room for reports of progress.
    ContentDelivery::SetBytesPerFrame(16);
    Publish("1", {{"a.bundle", "label_pre_down", std::string(40, 'a')},
                  {"b.bundle", "label_pre_down", std::string(24, 'b')},
                  {"q.bundle", "label_quietly_down", "quiet"}});
  }

  // Writes the bundles and a catalog that lists them, replacing the previous catalog. The JSON is
  // joined by hand without escaping, so names, labels and versions must not contain quotes or
  // backslashes.
  void Publish(const std::string& version, const std::vector<Bundle>& bundles, const std::string& lie = {}) {
    std::string list;
    for (const auto& b : bundles) {
      WriteFile(content / b.name, b.data);
      // For the bundle named by lie, the hash is taken over one extra character. The file and its
      // listed size stay right, so only the hash check can reject it.
      std::string sha = Engine::Sha256::OfText(b.name == lie ? b.data + "x" : b.data);
      list += (list.empty() ? "" : ",") + std::string("{\"name\":\"") + b.name + "\",\"labels\":[\"" + b.label +
              "\"],\"bytes\":" + std::to_string(b.data.size()) + ",\"sha256\":\"" + sha + "\"}";
    }
    WriteFile(content / "catalog.json", "{\"version\":\"" + version + "\",\"bundles\":[" + list + "]}");
  }

  // The reports of GetDownloadSize after enough frames.
  std::vector<std::pair<bool, float>> Size(Label label) {
    std::vector<std::pair<bool, float>> got;
    // The callback writes to a local by reference, so the query has to finish within the frames
    // stepped below.
    Manager()->GetDownloadSize(label, [&](bool ok, float mib) { got.emplace_back(ok, mib); });
    Frame(5);
    return got;
  }
  std::vector<Report> Download(Label label, int frames = 30) {
    std::vector<Report> got;
    Manager()->Download(label, [&](Status s, float p, float d, float t) { got.push_back({s, p, d, t}); });
    Frame(frames);
    return got;
  }
  static int Finals(const std::vector<Report>& reports) {
    int n = 0;
    // Anything other than Progressive is a final status, so a result of 1 means the operation
    // ended exactly once.
    for (const auto& r : reports) n += r.status != Status::Progressive ? 1 : 0;
    return n;
  }

  fs::path content;
  fs::path cache;
};

TEST_F(AddressablesContentTest, SizeDownloadSizeZeroAndClearRunInTurn) {
  auto size = Size(Label::PreDown);
  ASSERT_EQ(size.size(), 1u);
  EXPECT_TRUE(size[0].first);
  // 40 + 24 bytes; the quiet bundle has another label and is left out.
  EXPECT_FLOAT_EQ(size[0].second, 64 * AddressablesManager::ByteToMiB);
  EXPECT_TRUE(Logged("[Addressable] [GetDownloadSize] 시작 : label_pre_down"));

  auto reports = Download(Label::PreDown);
  ASSERT_GE(reports.size(), 3u);
  int progressive = 0;
  // Looks at each report but the last. Writing i + 1 < size avoids the unsigned wraparound that
  // size - 1 would have on an empty list.
  for (size_t i = 0; i + 1 < reports.size(); ++i) progressive += reports[i].status == Status::Progressive ? 1 : 0;
  EXPECT_GE(progressive, 2);  // progress on more than one frame
  EXPECT_EQ(Finals(reports), 1);
  const Report& last = reports.back();
  EXPECT_EQ(last.status, Status::Complete);
  EXPECT_FLOAT_EQ(last.percent, 1.0f);
  EXPECT_FLOAT_EQ(last.total, 64 * AddressablesManager::ByteToMiB);
  EXPECT_TRUE(Logged("[Addressable] [DownloadDependencies] 번들다운 완료 : "));

  size = Size(Label::PreDown);
  ASSERT_EQ(size.size(), 1u);
  // Nothing left to fetch is a success with size 0, unlike a failed query, which reports false
  // with 0.
  EXPECT_EQ(size[0], std::make_pair(true, 0.0f));
  EXPECT_TRUE(Logged("[Addressable] [GetDownloadSize] 추가 다운로드 없음."));

  // Already in the cache: one Complete with nothing to copy.
  reports = Download(Label::PreDown, 5);
  ASSERT_EQ(Finals(reports), 1);
  EXPECT_EQ(reports.back().status, Status::Complete);
  EXPECT_FLOAT_EQ(reports.back().downloaded, 0.0f);

  Manager()->ClearCache(Label::PreDown);
  Frame(3);
  size = Size(Label::PreDown);
  ASSERT_EQ(size.size(), 1u);
  // A size above 0 shows that clearing made the bundles count as missing again.
  EXPECT_GT(size[0].second, 0.0f);
  EXPECT_FALSE(fs::exists(cache / "a.bundle"));
}

TEST_F(AddressablesContentTest, SizeInMiBIsLoggedAsTheManagerPrintsIt) {
  // 3145728 bytes are exactly 3 x 1024 x 1024, so the size is a whole 3 and is logged without
  // decimals.
  Publish("2", {{"big.bundle", "label_pre_down", std::string(3145728, 'z')}});
  auto size = Size(Label::PreDown);
  ASSERT_EQ(size.size(), 1u);
  EXPECT_EQ(size[0], std::make_pair(true, 3.0f));
  EXPECT_TRUE(Logged("[Addressable] [GetDownloadSize] 다운로드 필요. : 3 mb"));
}

TEST_F(AddressablesContentTest, EachFailureReportsOneFinalStatus) {
  struct Case {
    const char* name;
    ContentFault fault;
    bool sizeQuery;
    // Read only for the download cases, since a size query answers with a bool.
    Status expected;
    const char* log;
  };
  const Case cases[] = {
      {"size fails before done", ContentFault::SizeFailsBeforeDone, true, Status::None, "[GetDownloadSize] 실패 1"},
      {"size fails when done", ContentFault::SizeFailsWhenDone, true, Status::None, "[GetDownloadSize] 실패 2"},
      {"download fails midway", ContentFault::DownloadFailsMidway, false, Status::Cancel,
       "[DownloadDependencies] 번들다운 실패2"},
      {"download fails at completion", ContentFault::DownloadFailsAtCompletion, false, Status::Fail,
       "[DownloadDependencies] 번들다운 실패1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the lines of earlier cases, so the message looked for below must come from this one.
    lines.clear();
    ContentDelivery::ClearFaults();
    ContentDelivery::InjectFault(c.fault);
    if (c.sizeQuery) {
      auto size = Size(Label::PreDown);
      ASSERT_EQ(size.size(), 1u);
      EXPECT_EQ(size[0], std::make_pair(false, 0.0f));
    } else {
      auto reports = Download(Label::PreDown);
      ASSERT_EQ(Finals(reports), 1);
      EXPECT_EQ(reports.back().status, c.expected);
      // A failed download reports zeros, even when it failed after some bytes had been copied.
      EXPECT_EQ(std::make_tuple(reports.back().percent, reports.back().downloaded, reports.back().total),
                std::make_tuple(0.0f, 0.0f, 0.0f));
      // No bundle may stay behind, and the next download case relies on that to have something to
      // fetch.
      EXPECT_FALSE(fs::exists(cache / "a.bundle"));
    }
    EXPECT_TRUE(Logged(std::string("[Addressable] ") + c.log, Engine::LogType::Error));
  }
}

TEST_F(AddressablesContentTest, BundleWithAWrongHashFailsTheDownloadAndIsNotKept) {
  Publish("2", {{"a.bundle", "label_pre_down", std::string(40, 'a')}}, "a.bundle");
  auto reports = Download(Label::PreDown);
  ASSERT_EQ(Finals(reports), 1);
  EXPECT_EQ(reports.back().status, Status::Fail);
  EXPECT_FALSE(fs::exists(cache / "a.bundle"));
  EXPECT_TRUE(Logged("a.bundle", Engine::LogType::Error));
}

TEST_F(AddressablesContentTest, UpdateCatalogCompletesExactlyOnceInEveryCase) {
  struct Case {
    const char* name;
    bool pending;  // a new version waits
    std::vector<ContentFault> faults;
  };
  // The order matters: the first case takes in version 2, so the second finds nothing new. Its
  // fault is there as a trap, since an update started by mistake would log a failure.
  const Case cases[] = {
      {"update needed", true, {}},
      {"nothing to update", false, {ContentFault::UpdateFails}},  // an update started would log its failure
      {"check fails", true, {ContentFault::CheckFails}},
      {"update fails", true, {ContentFault::UpdateFails}},
  };
  // SetUp has published version 1, so the first pending case publishes 2.
  int version = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentDelivery::ClearFaults();
    if (c.pending) Publish(std::to_string(++version), {{"a.bundle", "label_pre_down", "x"}});
    for (ContentFault f : c.faults) ContentDelivery::InjectFault(f);
    lines.clear();
    int completes = 0;
    Manager()->UpdateCatalog([&] { ++completes; });
    Frame(5);
    // The callback has to come once after a failure too, so a caller waiting for it is never left
    // hanging.
    EXPECT_EQ(completes, 1);
    bool failureLogged = Logged("failed", Engine::LogType::Error);
    // A failure is expected only if a fault is set and a new version waits; the second case has
    // the fault but no version.
    EXPECT_EQ(failureLogged, !c.faults.empty() && c.pending);
    if (std::string(c.name) == "check fails") {
      EXPECT_TRUE(Logged("[Addressable] [UpdateCatalog]", Engine::LogType::Error));
    }
  }
}

TEST_F(AddressablesContentTest, ContentFlowsLogNothingWithTheSwitchOff) {
  Drovane::AddressableTestLog::ShowLog = false;
  // Makes the download fail at its end, so the error path is silenced along with the ordinary
  // messages.
  ContentDelivery::InjectFault(ContentFault::DownloadFailsAtCompletion);
  Size(Label::PreDown);
  Download(Label::PreDown);
  // Only lines with the manager's prefix are forbidden; others may still appear.
  for (const auto& l : lines) EXPECT_EQ(l.text.find("[Addressable]"), std::string::npos) << l.text;
}

TEST_F(AddressablesContentTest, ClearingTheCacheNeverFollowsALinkOutOfIt) {
  Download(Label::PreDown);
  ASSERT_TRUE(fs::exists(cache / "a.bundle"));
  fs::path outside = temp / "keep.txt";
  WriteFile(outside, "mine");
  // The link sits inside the cache but points to a file beside it, so a clear that followed links
  // would delete that file.
  fs::create_symlink(outside, cache / "link.bundle");
  Manager()->ClearCache();
  Frame(3);
  EXPECT_FALSE(fs::exists(cache / "a.bundle"));
  // The check is on the target file itself and says nothing about whether the link remains.
  EXPECT_TRUE(fs::exists(outside));
}

}  // namespace
