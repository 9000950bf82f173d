#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace Drovane {

// A font check on the device's system fonts. The engine has no font
// facility, so the system font paths and installed names are settings here,
// and the fonts built at start are not kept.
class FontManager : public Engine::Component {
 public:
  ENGINE_COMPONENT(FontManager)

  static inline std::vector<std::string> systemFontPaths;
  static inline std::vector<std::string> installedFontNames;

  void Start() override;
  // Log every system font path (Test1) or installed name (Test2) containing "noto", any case.
  void Test1();
  void Test2();
  void Test3() {}

  // What Start built from: the first path and the first name (empty when none).
  const std::string& builtFromPath() const { return _builtFromPath; }
  const std::string& builtFromName() const { return _builtFromName; }

 private:
  std::string _builtFromPath;
  std::string _builtFromName;
};

}  // namespace Drovane
