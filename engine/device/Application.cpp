#include "engine/device/Application.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// XDG says a relative base directory is invalid and must be ignored.
std::string BaseDir(const char* xdgVar, const char* homeSuffix) {
  const char* xdg = std::getenv(xdgVar);
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + homeSuffix;
  return ".";
}

struct ApplicationState {
  std::string version = "1.0.0";
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool isPlaying = true;
  std::string persistentDataPath = BaseDir("XDG_DATA_HOME", "/.local/share") + "/vantrel";
  std::string temporaryCachePath = BaseDir("XDG_CACHE_HOME", "/.cache") + "/vantrel";
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  int targetFrameRate = -1;
  SystemLanguage language = SystemLanguage::Korean;
  std::vector<std::string> openedUrls;
  bool quitRequested = false;
};

ApplicationState& State() {
  static ApplicationState state;
  return state;
}

}  // namespace

const std::string& Application::Version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }

RuntimePlatform Application::Platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }
bool Application::IsMobilePlatform() {
  return State().platform == RuntimePlatform::Android || State().platform == RuntimePlatform::IPhonePlayer;
}

bool Application::IsPlaying() { return State().isPlaying; }
void Application::SetIsPlaying(bool playing) { State().isPlaying = playing; }

const std::string& Application::PersistentDataPath() { return State().persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) { State().persistentDataPath = std::move(path); }
const std::string& Application::TemporaryCachePath() { return State().temporaryCachePath; }
void Application::SetTemporaryCachePath(std::string path) { State().temporaryCachePath = std::move(path); }

NetworkReachability Application::InternetReachability() { return State().reachability; }
void Application::SetInternetReachability(NetworkReachability reachability) { State().reachability = reachability; }

int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) {
  if (fps < -1 || fps == 0) {
    Log::Warningf("application: target frame rate {} invalid; using the platform default", fps);
    fps = -1;
  }
  State().targetFrameRate = fps;
}

SystemLanguage Application::Language() { return State().language; }
void Application::SetLanguage(SystemLanguage language) { State().language = language; }

void Application::OpenURL(std::string_view url) {
  if (url.empty()) {
    Log::Warning("application: asked to open an empty address; ignored");
    return;
  }
  State().openedUrls.emplace_back(url);
}
const std::vector<std::string>& Application::OpenedUrls() { return State().openedUrls; }

void Application::Quit() { State().quitRequested = true; }
bool Application::QuitRequested() { return State().quitRequested; }

void Application::ResetForTests() { State() = ApplicationState{}; }

}  // namespace Engine
