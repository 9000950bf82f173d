/*
 * Gives the game its texts by key, on top of LocalizationManager, which holds the terms and the
 * language. A look-up fetches the translation, fills in format arguments if there are some, and
 * then adjusts Korean particles. The component also registers itself as a provider, so a parameter
 * inside a translation is answered by another look-up here.
 */
#include "data/localization/Localization.h"

#include "data/TableErrors.h"
#include "data/localization/VantrelStringFormatter.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/core/KoreanJosa.h"

namespace VantrelPuzzle {

std::string Localization::GetLocalString(std::string_view localKey) {
  std::string out;
  // An empty translation counts as missing too, so the player sees the key in that case.
  if (LocalizationManager::TryGetTranslation(localKey, out, true)) return LocalizationManager::FixRTL(out);
  return std::string(localKey);
}

std::string Localization::GetLocalStringArgs(std::string_view localKey, std::span<const Engine::FormatArg> args) {
  const std::string text = GetLocalString(localKey);
  // Particles come last because the right one depends on how the word before it ends, and that
  // word may be an argument.
  return ApplyJosa(Engine::Format::CompositeArgs(Engine::Format::Culture::Invariant, text, args,
                                                 &VantrelStringFormatter::Provider()));
}

std::string Localization::ApplyJosa(std::string_view text) {
  if (LocalizationManager::CurrentLanguageCode() == "ko") return Drovane::KoreanJosa::ReplaceJosa(text);
  return std::string(text);
}

// This always has a value, since a missing key returns itself. Providers registered after this one
// are therefore not asked.
std::optional<std::string> Localization::GetParameterValue(std::string_view param) { return GetLocalString(param); }

void Localization::Awake() {
  Drovane::Singleton<Localization>::Awake();
  LocalizationManager::AddParamsManager(this);
  // Forced, because the language has not changed but parameters can now be answered.
  LocalizationManager::LocalizeAll(true);
}

void Localization::OnDestroy() {
  // The manager keeps a plain pointer, so it must be withdrawn before the component is gone.
  LocalizationManager::RemoveParamsManager(this);
  Drovane::Singleton<Localization>::OnDestroy();
}

void Localization::ImportSheet(std::string_view text, std::string_view fileName) {
  LocalizationManager::ImportCsv(text, fileName);
}

Engine::Task<void> Localization::LoadSheetAsync() {
  std::string address(SheetAddress);
  // Kept in the out-game cache, released with the scenes before the lobby.
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) throw Data::TableLoadError(address + ": no asset manager while the application quits");
  std::shared_ptr<Engine::TextAsset> sheet =
      co_await assets->LoadAssetAsync<Engine::TextAsset>(address, Drovane::AssetCacheType::OutGame);
  if (!sheet) throw Data::TableLoadError(address + ": the sheet did not load");
  std::string fileName = sheet->name.empty() ? address : sheet->name + ".csv";
  std::string text = sheet->text;
  // Called for its effect of creating the component, so that parameters have a provider when the
  // texts refresh below.
  Instance();
  ImportSheet(text, fileName);
  LocalizationManager::LocalizeAll(true);
}

void Localization::ResetForTests() { LocalizationManager::ResetForTests(); }

}  // namespace VantrelPuzzle
