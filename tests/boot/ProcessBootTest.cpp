/*
 * Runs the built server and client as separate processes and judges them by exit codes, console
 * text and the files they leave. The fixture starts a server on free ports, learns the lobby port
 * from its output and passes it to each client command. Client runs within one test share a config
 * folder, so a later run finds the account made by an earlier one. The last test needs no server
 * and checks file permissions only. The tests are compiled only when the build supplies the paths
 * of both programs.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#if defined(STANDIN_SERVER_PATH) && defined(VANTREL_APP_PATH)

namespace {

// Gives an empty string when the file does not exist, which lets the port loop call it before the
// server has written anything.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The real server on ephemeral ports, then the real client against it twice.
class ProcessBoot : public ::testing::Test {
 public:
  // Starts the server and returns once its lobby port is known; the tests cannot build a client
  // command without it.
  void SetUp() override {
    char pattern[] = "/tmp/vantrel-process-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    server = ::fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
      // The child's standard output becomes the ports file. The redirection survives execl, so the
      // server just prints its ports as usual.
      std::freopen((dir + "/ports").c_str(), "w", stdout);
      // A bare server: a new player without the local play's attendance event.
      ::execl(STANDIN_SERVER_PATH, STANDIN_SERVER_PATH, "--lobby-port", "0", "--game-port", "0", "--db",
              (dir + "/standin.sqlite").c_str(), "--bare", static_cast<char*>(nullptr));
      // Reached only if execl fails. _Exit ends the child at once, without running the test
      // program's exit handlers a second time; 127 is the shell's code for a command that was not
      // found.
      std::_Exit(127);
    }
    // A sanitized server among many busy tests can take seconds to start;
    // one that exits will never write its ports.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (lobbyPort == 0 && std::chrono::steady_clock::now() < deadline) {
      // WNOHANG makes this a check and not a wait: it returns the pid only when the server has
      // already ended.
      if (::waitpid(server, nullptr, WNOHANG) == server) {
        // The process has been reaped here, so the id is cleared and TearDown will not signal a
        // pid that is no longer ours.
        server = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      // The file is read anew on every round, because the server may have written only part of it
      // the last time.
      std::istringstream ports(Slurp(dir + "/ports"));
      std::string word;
      int port = 0;
      // The output is read as pairs of a word and a number. Only the pair named lobby matters, and
      // the loop outside ends as soon as its port is not zero.
      while (ports >> word >> port)
        if (word == "lobby") lobbyPort = port;
    }
    ASSERT_NE(lobbyPort, 0) << "the stand-in server did not start";
  }
  void TearDown() override {
    // A value of -1 means there is no server to stop. The check matters because kill with -1 would
    // signal every process the user may signal.
    if (server > 0) {
      ::kill(server, SIGTERM);
      ::waitpid(server, nullptr, 0);
    }
    std::filesystem::remove_all(dir);
  }
  // Runs one client to its end and returns its exit code, or -1 if it did not exit normally. The
  // text in until goes into the command as it is, so callers can append further options, as in
  // "stage-end --stage 2 --seed 7". Output and errors both go to the file out.
  int RunClient(const std::string& out, const std::string& until = "lobby") {
    const std::string cmd = std::string(VANTREL_APP_PATH) + " --auto-answer --until " + until + " --boot-limit 180" +
                            " --config-dir " + dir + "/config --platform-config " + PLATFORM_CONFIG_PATH +
                            " --log-file " + dir + "/client.log" + " --lobby 127.0.0.1:" + std::to_string(lobbyPort) +
                            " > " + out + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string dir;
  pid_t server = -1;
  int lobbyPort = 0;
};

}  // namespace

TEST_F(ProcessBoot, TheClientBootsToTheLobbyAndTheSecondRunGoesStraightThrough) {
  // The first run starts with an empty config folder, so it has to pass through the login and the
  // privacy windows.
  ASSERT_EQ(RunClient(dir + "/first.txt"), 0) << Slurp(dir + "/first.txt");
  const std::string first = Slurp(dir + "/first.txt");
  for (const char* line : {"open UILogin", "UILogin: Guest", "open UIPrivacyPolicy", "UIPrivacyPolicy: OK",
                           "load Field", "PrepareBeforeEnterLobby -finish-> EnterLobby", "load VantrelLobbyScene",
                           "lobby:    reached"})
    EXPECT_NE(first.find(line), std::string::npos) << line;
  ASSERT_EQ(RunClient(dir + "/second.txt"), 0) << Slurp(dir + "/second.txt");
  const std::string second = Slurp(dir + "/second.txt");
  // The second run uses the same config folder: the stored login and consent make these windows
  // unnecessary, and the field is not loaded either.
  EXPECT_EQ(second.find("open UILogin"), std::string::npos);
  EXPECT_EQ(second.find("open UIPrivacyPolicy"), std::string::npos);
  EXPECT_EQ(second.find("load Field"), std::string::npos);
  EXPECT_NE(second.find("lobby:    reached"), std::string::npos);
  // Owner-only settings; the stored key is in no line of either run.
  struct stat st{};
  ASSERT_EQ(::stat((dir + "/config/settings.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string state = Slurp(dir + "/config/platform-state.json");
  const auto at = state.find("\"guestId\": \"");
  ASSERT_NE(at, std::string::npos);
  // The search text is 12 characters long, so at + 12 is the first character of the value; the id
  // itself has 32.
  const std::string guestId = state.substr(at + 12, 32);
  EXPECT_EQ(first.find(guestId), std::string::npos);
  EXPECT_EQ(second.find(guestId), std::string::npos);
}

// The console tells each event once, through the presenter; the log's info
// lines go to the log file.
TEST_F(ProcessBoot, TheConsoleShowsEachEventOnceAndTheInfoLinesGoToTheLogFile) {
  ASSERT_EQ(RunClient(dir + "/console.txt"), 0) << Slurp(dir + "/console.txt");
  const std::string out = Slurp(dir + "/console.txt");
  // The info lines must be missing from the console here and present in the log file below;
  // together the checks show they were moved and not lost.
  EXPECT_EQ(out.find("[info]"), std::string::npos) << out;
  EXPECT_NE(out.find("state:    "), std::string::npos) << out;
  EXPECT_NE(out.find("info lines in " + dir + "/client.log"), std::string::npos) << out;
  const std::string log = Slurp(dir + "/client.log");
  EXPECT_NE(log.find("[info] fsm: "), std::string::npos) << log;
}

// A fresh account has stage 1 open only: a later stage is refused by the
// server, and the run says so at once instead of waiting out the battle.
TEST_F(ProcessBoot, ALockedStageEndsTheRunAtOnceNamingTheRefusal) {
  const auto started = std::chrono::steady_clock::now();
  // Exit code 1 means that the run started but did not reach its goal.
  EXPECT_EQ(RunClient(dir + "/locked.txt", "stage-end --stage 2 --seed 7"), 1) << Slurp(dir + "/locked.txt");
  const std::string out = Slurp(dir + "/locked.txt");
  EXPECT_NE(out.find("the server refused stage 2: FAIL_CHECK_STAGE_UNLOCK_CONDITION (631)"), std::string::npos) << out;
  // The limit is well above a normal boot but still tells a prompt refusal from a run that waits
  // for a battle to end.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

TEST_F(ProcessBoot, TheClientPlaysAStageFromTheLobbyToItsEnd) {
  // The fixed seed is passed so that the battle is started the same way each time.
  ASSERT_EQ(RunClient(dir + "/battle.txt", "stage-end --stage 1 --seed 7"), 0) << Slurp(dir + "/battle.txt");
  const std::string out = Slurp(dir + "/battle.txt");
  EXPECT_NE(out.find("stage 1 with hero 1"), std::string::npos) << out;
  EXPECT_NE(out.find("won; the stage end is applied"), std::string::npos) << out;
}

TEST_F(ProcessBoot, TheClientLeavesAPlayedStageBackToTheStagePage) {
  ASSERT_EQ(RunClient(dir + "/exit.txt", "stage-exit --stage 1 --seed 7"), 0) << Slurp(dir + "/exit.txt");
  const std::string out = Slurp(dir + "/exit.txt");
  EXPECT_NE(out.find("window StageResultUI"), std::string::npos) << out;
  EXPECT_NE(out.find("destination the stage page"), std::string::npos) << out;
}

TEST_F(ProcessBoot, AGoalScriptRunsInTheLobbyAndAMissingWindowFailsNamingItsLine) {
  // A goal that is not built in is looked up as a script of that name: tour becomes tour.txt in
  // the scripts folder.
  std::filesystem::create_directories(dir + "/scripts");
  std::ofstream(dir + "/scripts/tour.txt") << "# a walk over the lobby's buttons\n"
                                              "wait VantrelLobbyUI\n"
                                              "press OnClickAttendance\n"
                                              "expect toast:\n"
                                              "press OnClickInventory\n"
                                              "wait InventoryUI\n"
                                              "windows\n";
  std::ofstream(dir + "/scripts/missing.txt") << "wait VantrelLobbyUI\nwait UINoSuchWindow\n";
  ASSERT_EQ(RunClient(dir + "/tour.txt", "tour --scripts " + dir + "/scripts"), 0) << Slurp(dir + "/tour.txt");
  const std::string tour = Slurp(dir + "/tour.txt");
  // The numbers are lines of the script file, and the comment at its top counts too: the first
  // wait is therefore 2, the toast 4 and the inventory wait 6.
  for (const char* line : {"script: ok 2 wait VantrelLobbyUI", "script: ok 4 expect toast:",
                           "script: ok 6 wait InventoryUI", "script: window InventoryUI", "script: done"})
    EXPECT_NE(tour.find(line), std::string::npos) << line << "\n" << tour;
  ASSERT_EQ(RunClient(dir + "/missing.txt", "missing --scripts " + dir + "/scripts"), 1) << Slurp(dir + "/missing.txt");
  EXPECT_NE(Slurp(dir + "/missing.txt").find("script: failed 2 wait UINoSuchWindow: nothing after 30 s"),
            std::string::npos)
      << Slurp(dir + "/missing.txt");
  // A goal without a script ends with 2, which sets a wrong command apart from a script that ran
  // and failed with 1.
  EXPECT_EQ(RunClient(dir + "/none.txt", "no-such-goal --scripts " + dir + "/scripts"), 2);
  EXPECT_NE(Slurp(dir + "/none.txt").find("no script at " + dir + "/scripts/no-such-goal.txt"), std::string::npos);
}

TEST_F(ProcessBoot, ABootThatCannotReachTheLobbyStopsAfterItsLimitNamingTheLastState) {
  ::kill(server, SIGTERM);
  ::waitpid(server, nullptr, 0);
  // The server is already stopped and reaped, so TearDown must not do it again. The port number is
  // kept, and the client is sent to a port where nothing answers.
  server = -1;
  const std::string out = dir + "/late.txt";
  // RunClient fixes the boot limit at 180 seconds, so the command is written out here with a limit
  // of 3.
  const std::string cmd = std::string(VANTREL_APP_PATH) + " --until lobby --boot-limit 3 --config-dir " + dir +
                          "/config --log-file " + dir + "/client.log --platform-config " + PLATFORM_CONFIG_PATH +
                          " --lobby 127.0.0.1:" + std::to_string(lobbyPort) + " > " + out + " 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(Slurp(out).find("the lobby was not reached within 3 s; last state"), std::string::npos) << Slurp(out);
}

// An older run may have left the state folder and its log readable by others;
// the client takes both back, through the default path and through a named
// log inside the state folder (as ./run names it).
TEST(ProcessState, TheStateFolderAndItsLogBecomeOwnerOnlyWhateverAnOlderRunLeft) {
  // The two cases differ in how the client learns its log path: from the state folder by default,
  // or from an explicit option that names the same file.
  struct Case {
    const char* name;
    bool namedLog;
  };
  for (const Case& c : {Case{"default log", false}, Case{"named log", true}}) {
    SCOPED_TRACE(c.name);
    char pattern[] = "/tmp/vantrel-state-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string state = dir + "/state/vantrel";
    // The folder and log are made beforehand with modes others can read, because the point is that
    // existing ones are tightened. chmod sets the modes exactly, whatever the umask is.
    std::filesystem::create_directories(state);
    ::chmod(state.c_str(), 0755);
    std::ofstream(state + "/client.log") << "[info] an older run\n";
    ::chmod((state + "/client.log").c_str(), 0644);
    // Setting XDG_STATE_HOME keeps the run out of the user's real state folder. Three frames are
    // enough, since the checks concern files and not a connection.
    std::string cmd = "XDG_STATE_HOME=" + dir + "/state " + VANTREL_APP_PATH + " --frames 3 --config-dir " + dir +
                      "/config --platform-config " + PLATFORM_CONFIG_PATH + " --lobby 127.0.0.1:1";
    if (c.namedLog) cmd += " --log-file " + state + "/client.log";
    cmd += " > " + dir + "/out.txt 2>&1";
    const int status = std::system(cmd.c_str());
    // Any exit code will do, as long as the client ended by itself and not through a signal.
    EXPECT_TRUE(WIFEXITED(status)) << Slurp(dir + "/out.txt");
    struct stat st{};
    ASSERT_EQ(::stat(state.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((state + "/client.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The old line must still be there: the client may change the log's mode but must not empty or
    // replace it.
    EXPECT_NE(Slurp(state + "/client.log").find("an older run"), std::string::npos);
    std::filesystem::remove_all(dir);
  }
}

#endif
