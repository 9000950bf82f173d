#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class RuntimePlatform : int {
  LinuxPlayer,
  LinuxEditor,
  WindowsPlayer,
  WindowsEditor,
  OSXPlayer,
  OSXEditor,
  Android,
  IPhonePlayer,
};

enum class NetworkReachability : int {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

enum class SystemLanguage : int { Korean, English, Japanese, ChineseSimplified, ChineseTraditional, Unknown };

// Application values as plain settings: the app sets them at start, tests set
// them per case. Requests the headless engine cannot carry out (open an
// address, quit) are recorded for the caller to act on or assert.
class Application {
 public:
  static const std::string& Version();
  static void SetVersion(std::string version);

  static RuntimePlatform Platform();
  static void SetPlatform(RuntimePlatform platform);
  static bool IsMobilePlatform();

  // Always true while the engine runs; only tests turn it off.
  static bool IsPlaying();
  static void SetIsPlaying(bool playing);

  // The folder the default data and cache paths end in. The build gives the
  // default (ENGINE_DEFAULT_PRODUCT_NAME, none when empty); the app sets it
  // at start-up.
  static const std::string& ProductName();
  static void SetProductName(std::string name);

  // Defaults follow the XDG base directories: $XDG_DATA_HOME/<product> (else
  // ~/.local/share/<product>) and $XDG_CACHE_HOME/<product> (else
  // ~/.cache/<product>); a path set here no longer follows the product name.
  static const std::string& PersistentDataPath();
  static void SetPersistentDataPath(std::string path);
  static const std::string& TemporaryCachePath();
  static void SetTemporaryCachePath(std::string path);

  static NetworkReachability InternetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  // -1 means the platform's default rate.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

  static SystemLanguage Language();
  static void SetLanguage(SystemLanguage language);

  static void OpenURL(std::string_view url);
  static const std::vector<std::string>& OpenedUrls();

  static void Quit();
  static bool QuitRequested();

  static void ResetForTests();
};

}  // namespace Engine
