#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

enum class AssetType { Template, Text, Audio, Sprite, Scene, Material };

// "template", "text", "audio", "sprite", "scene", "material": the catalog's words.
const char* AssetTypeName(AssetType type);

// One address of the catalog. Which fields count depends on the type.
struct CatalogEntry {
  std::string address;
  AssetType type = AssetType::Template;
  std::string guid;                 // 32 lower-case hex digits, or empty
  std::string kind = "object";      // template: builder kind (TemplateBuilders)
  nlohmann::json params;            // template: the builder's parameters
  std::string file;                 // text: path under the assets folder
  std::optional<std::string> text;  // text: given inline instead of a file
  std::string name;                 // audio, sprite, material: asset name (default: the address)
  float length = 0.0f;              // audio: seconds
  float width = 0.0f;               // sprite: pixels
  float height = 0.0f;
  std::string scene;                // scene: built-in scene name (SceneManager)
  std::string shader;               // material: shader name
};

// Addresses (and GUID asset references) to typed assets, read from
// <assets folder>/catalog.json and from entries that code registers. The
// assets folder is the setting, else $VANTREL_ASSETS, else "assets".
// Each template entry is registered in TemplateRegistry under its address.
// The file is untrusted: a bad entry is logged and left out, the rest load.
class AssetCatalog {
 public:
  static void SetRoot(std::string folder);  // empty: back to the default
  static std::string Root();

  // (Re)reads the catalog file; false with a log line when it is missing or
  // not a catalog. Entries registered by code stay and win over the file's.
  static bool Load();
  static void Register(CatalogEntry entry);
  static void Unregister(const std::string& address);

  // Reads the file on first use.
  static std::optional<CatalogEntry> Find(std::string_view address);
  static std::optional<CatalogEntry> FindByGuid(std::string_view guid);
  static std::vector<std::string> Addresses();

  // False with the reason for an entry that is not well formed.
  static bool ParseEntry(const std::string& address, const nlohmann::json& json, CatalogEntry& out,
                         std::string& error);
  static bool IsGuid(std::string_view text);

  // Drops every entry and its template; the next use reads the file again.
  static void ResetForTests();
};

}  // namespace Engine
