/*
 * Serves device facts from one static state. Its defaults for the operating system and device id
 * are computed when the state is first built, from uname and the machine id file; the others are
 * fixed. Setters overwrite single values, and text getters return references into the state.
 */
#include "engine/device/SystemInfo.h"

#include <sys/utsname.h>

#include <cstdint>
#include <fstream>

#include <fmt/format.h>

namespace Engine {
namespace {

std::string OperatingSystemName() {
  utsname u{};
  if (uname(&u) != 0) return "Linux";
  return fmt::format("{} {}", u.sysname, u.release);
}

// FNV-1a hash: each byte is mixed in by xor before the multiply, which wraps modulo 2^64. The
// unsigned loop variable keeps bytes above 127 from being sign-extended. Empty text returns the
// seed.
uint64_t Fnv1a(std::string_view text, uint64_t seed) {
  uint64_t h = seed;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Stable per machine without exposing the machine id itself.
std::string DeviceId() {
  std::string machineId;
  std::ifstream in("/etc/machine-id");
  // Reads the first word, so the file's trailing newline stays out of the hash.
  if (!(in >> machineId) || machineId.empty()) machineId = "vantrel-headless";
  std::string salted = "vantrel-device:" + machineId;
  // Two seeds over the same text give two 64-bit halves, each padded to 16 hex digits, so the id
  // has 32. Changing the prefix or a seed changes the id of a machine.
  return fmt::format("{:016x}{:016x}", Fnv1a(salted, 14695981039346656037ull), Fnv1a(salted, 0x9e3779b97f4a7c15ull));
}

struct SystemInfoState {
  int memoryMb = 6144;
  std::string deviceModel = "Vantrel Headless";
  std::string deviceId = DeviceId();
  std::string operatingSystem = OperatingSystemName();
  int platformLevel = 33;
  std::string graphicsDeviceName = "Null Device";
};

SystemInfoState& State() {
  static SystemInfoState state;
  return state;
}

}  // namespace

int SystemInfo::SystemMemorySize() { return State().memoryMb; }
void SystemInfo::SetSystemMemorySize(int megabytes) { State().memoryMb = megabytes; }

const std::string& SystemInfo::DeviceModel() { return State().deviceModel; }
void SystemInfo::SetDeviceModel(std::string model) { State().deviceModel = std::move(model); }

const std::string& SystemInfo::DeviceUniqueIdentifier() { return State().deviceId; }
void SystemInfo::SetDeviceUniqueIdentifier(std::string id) { State().deviceId = std::move(id); }

const std::string& SystemInfo::OperatingSystem() { return State().operatingSystem; }
void SystemInfo::SetOperatingSystem(std::string name) { State().operatingSystem = std::move(name); }

int SystemInfo::PlatformLevel() { return State().platformLevel; }
void SystemInfo::SetPlatformLevel(int level) { State().platformLevel = level; }

const std::string& SystemInfo::GraphicsDeviceName() { return State().graphicsDeviceName; }
void SystemInfo::SetGraphicsDeviceName(std::string name) { State().graphicsDeviceName = std::move(name); }

// Rebuilds the defaults, which calls uname and reads the machine id file again.
void SystemInfo::ResetForTests() { State() = SystemInfoState{}; }

}  // namespace Engine
