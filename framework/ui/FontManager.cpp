/*
 * Records the first configured font path and name at start, and logs on request the entries that
 * contain "noto".
 */
#include "framework/ui/FontManager.h"

#include "engine/core/Log.h"
#include "framework/core/Utils.h"

namespace Drovane {

namespace {
void LogNoto(const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    // Lower case serves the search only; the log shows the entry as listed.
    if (Utils::ToLowerSafe(n).find("noto") != std::string::npos) Engine::Log::Info("ui: system font " + n);
  }
}
}  // namespace

void FontManager::Start() {
  _builtFromPath = systemFontPaths.empty() ? std::string() : systemFontPaths.front();
  _builtFromName = installedFontNames.empty() ? std::string() : installedFontNames.front();
}

void FontManager::Test1() { LogNoto(systemFontPaths); }
void FontManager::Test2() { LogNoto(installedFontNames); }

}  // namespace Drovane
