#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelPuzzle {

// Answers the value of a parameter written "{[name]}" inside a translation.
class ILocalizationParamsManager {
 public:
  virtual ~ILocalizationParamsManager() = default;
  // nullopt: this provider has no value for the parameter.
  virtual std::optional<std::string> GetParameterValue(std::string_view param) = 0;
};

// The localisation facility: terms by full key ("group/key") per language,
// the current language, CSV import into the first language source, parameter
// providers and the re-localise signal. Main thread only.
class LocalizationManager {
 public:
  // Setting that keeps the chosen language across restarts.
  static constexpr std::string_view LanguageSettingKey = "LocalizationLanguage";
  // Parameters resolve through providers at most this deep; deeper, a
  // parameter stays its own name (a term naming itself would never end).
  static constexpr int MaxParameterDepth = 8;

  // The translation of `term` in the current language, parameters applied;
  // nullopt when the term has none there.
  static std::optional<std::string> TryGetTranslation(std::string_view term, bool applyParameters = true);
  static bool TryGetTranslation(std::string_view term, std::string& out, bool applyParameters = true);
  static std::string ApplyParameters(std::string_view text);

  // Language codes of the first source, in sheet order.
  static const std::vector<std::string>& Languages();
  // The stored choice when the source has it, else the first language; empty without languages.
  static const std::string& CurrentLanguageCode();
  // Keeps the choice in the stored settings and re-localises when it changed.
  // False for a code the source does not have.
  static bool SetCurrentLanguageCode(std::string_view code);

  // Merges a sheet ("Key,<code>,<code>..." header, one row per key) into the
  // first source. A malformed sheet throws TableLoadError naming file and
  // line, and merges nothing.
  static void ImportCsv(std::string_view text, std::string_view fileName);
  // Sets one term in the first source (tests, built-in texts).
  static void SetTerm(std::string_view term, std::string_view languageCode, std::string_view translation);
  static size_t TermCount();
  // Whether the first source has a non-empty translation of `term` in that language.
  static bool HasTranslation(std::string_view term, std::string_view languageCode);

  static void AddParamsManager(ILocalizationParamsManager* provider);
  static void RemoveParamsManager(ILocalizationParamsManager* provider);
  static bool HasParamsManager(const ILocalizationParamsManager* provider);

  // Text widgets that carry a key re-read it when told. Returns a token for removal.
  static int AddLocalizeListener(std::function<void()> listener);
  static void RemoveLocalizeListener(int token);
  // Tells the listeners when the language changed since the last time, or always with `force`.
  static void LocalizeAll(bool force = false);

  // Right-to-left fixing: none of our languages needs it.
  static std::string FixRTL(std::string_view text) { return std::string(text); }

  // Drops every term, language, provider and listener.
  static void ResetForTests();
};

}  // namespace VantrelPuzzle
