/*
 * Tests the local platform services and the files they keep. The file tests work in a temporary
 * folder and check permissions as well as content, including what a second object reads back from
 * the same path. The service tests pump a frame queue by hand, so the frame on which an answer
 * arrives is exact. The receipt tests read the store's nested JSON level by level and check which
 * malformed shapes each reader refuses.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/OwnerOnlyFile.h"
#include "platform/PlatformCalls.h"
#include "platform/StandInConfig.h"
#include "platform/StandInServices.h"
#include "platform/StoreReceipt.h"

using namespace VantrelPuzzle::Platform;

namespace {

// Gives each test its own folder, removed with all its content afterwards.
class PlatformDir : public ::testing::Test {
 public:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/vantrel-platform-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Returns the permission bits without the file type, or -1 if the path cannot be read, which
  // equals no real mode.
  static int Mode(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
  }
  std::string dir;
};

}  // namespace

TEST_F(PlatformDir, TheGuestIdIsRandomMadeOnceAndKeptOwnerOnly) {
  // Neither folder level exists yet, so the device has to create them as well as the file.
  const std::string state = dir + "/deep/state/platform-state.json";
  StandInDevice first(state, "1.0.0");
  const std::string id = first.UniqueId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(Mode(state), 0600);
  EXPECT_EQ(Mode(dir + "/deep/state"), 0700);
  // A new object on the same path takes the place of a second run: the id must come from the file,
  // not from memory.
  EXPECT_EQ(StandInDevice(state, "1.0.0").UniqueId(), id);  // the next run
  // Never the machine's id.
  std::ifstream machine("/etc/machine-id");
  std::string machineId;
  // Some systems have no such file; the comparison is then skipped.
  if (machine >> machineId) {
    EXPECT_NE(machineId, id);
  }
  // A different state file gives a different id, so the id is not derived from the machine or the
  // version.
  EXPECT_NE(StandInDevice(dir + "/other.json", "1.0.0").UniqueId(), id);
  // An unreadable state file gives a new id, written in place.
  ASSERT_TRUE(OwnerOnlyFile::Write(state, "{not json"));
  const std::string again = StandInDevice(state, "1.0.0").UniqueId();
  EXPECT_EQ(again.size(), 32u);
  EXPECT_NE(again, id);
  // Reading it once more shows that the replacement id was saved and not just made up for one
  // call.
  EXPECT_EQ(StandInDevice(state, "1.0.0").UniqueId(), again);
  // The id must not appear in the recorded platform calls either.
  for (const auto& call : PlatformCalls::All()) EXPECT_EQ(call.find(id), std::string::npos);
}

TEST_F(PlatformDir, WritesReplaceWholeFilesAndLeaveNoTemporary) {
  const std::string path = dir + "/a.json";
  ASSERT_TRUE(OwnerOnlyFile::Write(path, "one"));
  ASSERT_TRUE(OwnerOnlyFile::Write(path, "two"));
  EXPECT_EQ(*OwnerOnlyFile::Read(path), "two");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_EQ(Mode(path), 0600);
  // A missing file reads as an empty optional, which is distinct from a file with empty content.
  EXPECT_FALSE(OwnerOnlyFile::Read(dir + "/missing.json"));
}

TEST_F(PlatformDir, SettingsFolderBecomesOwnerOnlyWhetherMadeOrFound) {
  const std::string made = dir + "/new/vantrel";
  ASSERT_TRUE(OwnerOnlyFile::MakePrivateDirectory(made));
  EXPECT_EQ(Mode(made), 0700);
  const std::string found = dir + "/found";
  ASSERT_EQ(::mkdir(found.c_str(), 0755), 0);
  // mkdir's mode is cut down by the process umask; chmod makes sure the folder really starts out
  // as 0755.
  ASSERT_EQ(::chmod(found.c_str(), 0755), 0);
  ASSERT_TRUE(OwnerOnlyFile::MakePrivateDirectory(found));
  EXPECT_EQ(Mode(found), 0700);
  std::ofstream(dir + "/file") << "x";
  // A regular file already has this name, so no folder can be made there and the call must report
  // it.
  EXPECT_FALSE(OwnerOnlyFile::MakePrivateDirectory(dir + "/file"));
}

TEST(PlatformStandIns, TheOpenerTakesOnlyHttps) {
  StandInUrlOpener opener;
  EXPECT_TRUE(opener.Open("https://vantrel.invalid/privacy"));
  EXPECT_FALSE(opener.Open("http://vantrel.invalid/privacy"));
  EXPECT_FALSE(opener.Open("javascript:alert(1)"));
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  // The list holds just the accepted address, so refused ones are not recorded as opened.
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://vantrel.invalid/privacy"});
}

TEST(PlatformStandIns, AnswersComeOnALaterFrameAsScripted) {
  StandInConfig config;
  // With 3 frames to wait, two pumps leave the counter at 0 and the third brings the answer.
  config.servicesReadyAfterFrames = 3;
  FrameQueue frames;
  StandInServicesReadiness readiness(config, frames);
  int ready = 0;
  readiness.CheckAndFixDependencies([&](DependencyStatus s) { ready += s == DependencyStatus::Available; });
  frames.Pump();
  frames.Pump();
  EXPECT_EQ(ready, 0);
  frames.Pump();
  EXPECT_EQ(ready, 1);

  // The readiness object is not rebuilt, so it has to see this change through the config it was
  // given.
  config.servicesReadiness = "never";
  readiness.CheckAndFixDependencies([&](DependencyStatus) { ++ready; });
  // A callback that ran would raise the counter to 2; after a hundred frames it must still be 1.
  for (int i = 0; i < 100; ++i) frames.Pump();
  EXPECT_EQ(ready, 1);

  config.signInResult = "signedIn";
  config.signInUserId = "u-1";
  StandInSignIn signIn(config, frames);
  std::string user;
  signIn.SignIn([&](SignInResult r, const std::string& id) {
    if (r == SignInResult::SignedIn) user = id;
  });
  // The callback must not run inside SignIn itself; callers can count on finishing their own
  // set-up first.
  EXPECT_TRUE(user.empty());
  frames.Pump();
  frames.Pump();
  EXPECT_EQ(user, "u-1");
}

TEST(PlatformStandIns, ConfigMembersOfTheWrongTypeKeepTheirDefaults) {
  // Two members have the wrong type and one is right: the wrong ones fall back singly, without
  // discarding the good one or the whole file.
  auto c = StandInConfig::FromJson(
      nlohmann::json{{"servicesReadyAfterFrames", "soon"}, {"signInResult", "cancelled"}, {"storeInit", 3}}, "c.json");
  EXPECT_EQ(c.servicesReadyAfterFrames, StandInConfig{}.servicesReadyAfterFrames);
  EXPECT_EQ(c.signInResult, "cancelled");
  EXPECT_EQ(c.storeInit, "initialised");
}

// The receipt the stand-in store writes is what the purchase flow reads: three
// JSON levels, each member in the store's names and types.
TEST(StoreReceipts, TheStoresReceiptReadsBackThroughItsThreeLevels) {
  StandInConfig config;
  FrameQueue frames;
  StandInStore store(config, frames, "");
  const std::string text = store.MakeReceipt("T-1", "vantrel_cash_01", "tok-1");
  const auto receipt = StoreReceipt::FromJson(text);
  ASSERT_TRUE(receipt);
  EXPECT_EQ(receipt->Store, "GooglePlay");
  EXPECT_EQ(receipt->TransactionID, "T-1");
  // Payload is a string that holds JSON of its own, and its json member is again such a string, so
  // each level is parsed from the text of the one before.
  const auto payload = StoreReceiptPayload::FromJson(receipt->Payload);
  ASSERT_TRUE(payload);
  EXPECT_EQ(payload->signature, "stand-in");
  const auto android = AndroidReceiptJson::FromJson(payload->json);
  ASSERT_TRUE(android);
  // The order id is the transaction id with a prefix: T-1 becomes GPA.T-1.
  EXPECT_EQ(android->orderId, "GPA.T-1");
  EXPECT_EQ(android->packageName, config.packageName);
  EXPECT_EQ(android->productId, "vantrel_cash_01");
  EXPECT_EQ(android->purchaseToken, "tok-1");
  EXPECT_EQ(android->quantity, 1);
  EXPECT_GT(android->purchaseTime, 0);
  EXPECT_EQ(android->purchaseState, 0);
  EXPECT_FALSE(android->acknowledged);
}

TEST(StoreReceipts, EveryMemberSurvivesAndBadShapesAreRefused) {
  // The values differ from the defaults where possible, so a dropped member shows up. The time, 2
  // to the power 40, does not fit 32 bits and would expose a narrowing conversion.
  AndroidReceiptJson full{"GPA.9", "com.x", "p1", int64_t{1} << 40, 2, "tok", 3, true};
  const auto back = AndroidReceiptJson::FromJson(full.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->purchaseTime, int64_t{1} << 40);
  EXPECT_EQ(back->purchaseState, 2);
  EXPECT_EQ(back->quantity, 3);
  EXPECT_TRUE(back->acknowledged);
  EXPECT_EQ(back->ToJson(), full.ToJson());

  // Each text goes to all three readers, and the flags say which of them accept it. A reader
  // checks the types of its own members and ignores the others: a numeric purchaseToken stops the
  // Android reader alone. Missing members are allowed, so an empty object passes everywhere. The
  // quantity 4294967296 is 2 to the power 32 and must be refused, not wrapped to 0.
  struct Case {
    const char* name;
    const char* text;
    bool android;
    bool payload;
    bool receipt;
  };
  const Case cases[] = {
      {"no JSON", "{", false, false, false},
      {"an array", "[]", false, false, false},
      {"an empty object", "{}", true, true, true},
      {"token as a number", R"({"purchaseToken": 5})", false, true, true},
      {"quantity as text", R"({"quantity": "1"})", false, true, true},
      {"quantity past int32", R"({"quantity": 4294967296})", false, true, true},
      {"acknowledged as 1", R"({"acknowledged": 1})", false, true, true},
      {"json as an object", R"({"json": {}})", true, false, true},
      {"Payload as an object", R"({"Payload": {}})", true, true, false},
      {"TransactionID as a number", R"({"TransactionID": 7})", true, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AndroidReceiptJson::FromJson(c.text).has_value(), c.android) << c.name;
    EXPECT_EQ(StoreReceiptPayload::FromJson(c.text).has_value(), c.payload) << c.name;
    EXPECT_EQ(StoreReceipt::FromJson(c.text).has_value(), c.receipt) << c.name;
  }
}
