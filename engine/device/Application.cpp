/*
 * Holds the application's settings in one function-local static object that the static methods
 * read and write. The first access builds it, taking the default data and cache folders from the
 * environment. Changing the product name rebuilds those two paths, unless a setter has pinned
 * them. Getters for text and lists return references into the shared object, so a later set or
 * reset shows through a reference already held.
 */
#include "engine/device/Application.h"

#include <cstdlib>

#include "engine/core/Log.h"

#ifndef ENGINE_DEFAULT_PRODUCT_NAME
#define ENGINE_DEFAULT_PRODUCT_NAME ""
#endif

namespace Engine {
namespace {

// XDG says a relative base directory is invalid and must be ignored.
std::string BaseDir(const char* xdgVar, const char* homeSuffix) {
  const char* xdg = std::getenv(xdgVar);
  // An unset, empty or relative variable falls through to HOME. With HOME=/home/u and the suffix
  // "/.cache" the result is /home/u/.cache.
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + homeSuffix;
  // Without a usable HOME either, paths are relative to the working directory.
  return ".";
}

// An empty product name yields the base itself, with no trailing slash; "/home/u/.cache" and
// "Demo" give "/home/u/.cache/Demo".
std::string UnderBase(const std::string& base, const std::string& productName) {
  return productName.empty() ? base : base + "/" + productName;
}

struct ApplicationState {
  std::string version = "1.0.0";
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool isPlaying = true;
  // The build names the product (ENGINE_DEFAULT_PRODUCT_NAME); the engine names none.
  std::string productName = ENGINE_DEFAULT_PRODUCT_NAME;
  // Members initialise in declaration order, so the product name and both bases must stay above
  // the two paths built from them.
  std::string dataBase = BaseDir("XDG_DATA_HOME", "/.local/share");
  std::string cacheBase = BaseDir("XDG_CACHE_HOME", "/.cache");
  std::string persistentDataPath = UnderBase(dataBase, productName);
  std::string temporaryCachePath = UnderBase(cacheBase, productName);
  // Set once a path is given explicitly; from then on SetProductName leaves that path alone.
  bool persistentDataPathSet = false;
  bool temporaryCachePathSet = false;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  int targetFrameRate = -1;
  SystemLanguage language = SystemLanguage::Korean;
  std::vector<std::string> openedUrls;
  bool quitRequested = false;
};

// The environment is read when this object is built, so later changes to the variables have no
// effect before a reset.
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

const std::string& Application::ProductName() { return State().productName; }
void Application::SetProductName(std::string name) {
  auto& s = State();
  s.productName = std::move(name);
  // A path set on its own stays; only the defaults follow the name.
  if (!s.persistentDataPathSet) s.persistentDataPath = UnderBase(s.dataBase, s.productName);
  if (!s.temporaryCachePathSet) s.temporaryCachePath = UnderBase(s.cacheBase, s.productName);
}

const std::string& Application::PersistentDataPath() { return State().persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) {
  State().persistentDataPath = std::move(path);
  State().persistentDataPathSet = true;
}
const std::string& Application::TemporaryCachePath() { return State().temporaryCachePath; }
void Application::SetTemporaryCachePath(std::string path) {
  State().temporaryCachePath = std::move(path);
  State().temporaryCachePathSet = true;
}

NetworkReachability Application::InternetReachability() { return State().reachability; }
void Application::SetInternetReachability(NetworkReachability reachability) { State().reachability = reachability; }

int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) {
  // Zero and anything below -1 become -1; positive rates such as 60 pass unchanged.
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
  // Stores its own copy, since the view may not outlive the call.
  State().openedUrls.emplace_back(url);
}
const std::vector<std::string>& Application::OpenedUrls() { return State().openedUrls; }

void Application::Quit() { State().quitRequested = true; }
bool Application::QuitRequested() { return State().quitRequested; }

// Building a fresh state reads the environment again, and also drops pinned paths, recorded
// addresses and the quit request.
void Application::ResetForTests() { State() = ApplicationState{}; }

}  // namespace Engine
