#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/localization/LocalizationManager.h"
#include "engine/Task.h"
#include "engine/core/Format.h"
#include "framework/core/Singleton.h"

namespace VantrelPuzzle {

// Every text shown to the player, by key ("group/key"). Look-ups are static
// and work without the component; the component answers parameters inside
// translations with other keys' texts. A missing key is its own text; a
// translation whose placeholders do not fit the arguments raises the format
// error (Engine::Error, Format::kFormatError) to the caller.
class Localization : public Drovane::Singleton<Localization>, public ILocalizationParamsManager {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, Localization)
  ENGINE_COMPONENT(Localization)

  // The sheet's catalog address (a text asset).
  static constexpr std::string_view SheetAddress = "Localization";

  static std::string GetLocalString(std::string_view localKey);
  template <typename... Args>
  requires(sizeof...(Args) > 0) static std::string GetLocalString(std::string_view localKey, const Args&... args) {
    std::array<Engine::FormatArg, sizeof...(Args)> a{Engine::FormatArg(args)...};
    return GetLocalStringArgs(localKey, a);
  }
  static std::string GetLocalStringArgs(std::string_view localKey, std::span<const Engine::FormatArg> args);
  // Korean particles for "ko"; other languages unchanged.
  static std::string ApplyJosa(std::string_view text);

  std::optional<std::string> GetParameterValue(std::string_view param) override;

  // The boot step: loads the sheet through the catalog (cache type OutGame),
  // makes sure the component exists, merges the sheet and re-localises.
  // Fails naming the file when the sheet is missing or malformed.
  static Engine::Task<void> LoadSheetAsync();
  // Merge a sheet's text directly (the data tool, tests).
  static void ImportSheet(std::string_view text, std::string_view fileName);

  static void ResetForTests();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace VantrelPuzzle
