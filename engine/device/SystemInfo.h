#pragma once
#include <string>

namespace Engine {

// Device facts as plain settings. The defaults describe this machine where it
// can tell (operating system, a stable device id) and a mid-range phone elsewhere.
class SystemInfo {
 public:
  // Megabytes.
  static int SystemMemorySize();
  static void SetSystemMemorySize(int megabytes);

  static const std::string& DeviceModel();
  static void SetDeviceModel(std::string model);

  // A secret: it serves as a guest login key. Never log it.
  static const std::string& DeviceUniqueIdentifier();
  static void SetDeviceUniqueIdentifier(std::string id);

  static const std::string& OperatingSystem();
  static void SetOperatingSystem(std::string name);

  // The platform's API level (the Android SDK number on phones).
  static int PlatformLevel();
  static void SetPlatformLevel(int level);

  static const std::string& GraphicsDeviceName();
  static void SetGraphicsDeviceName(std::string name);

  static void ResetForTests();
};

}  // namespace Engine
