/*
 * Keeps one process-wide table from address to typed entry, filled from the catalog file and from
 * entries that code registers. Lookups read the file on first use, and Load passes each JSON entry
 * through ParseEntry before Put stores it. Put and the removal paths change TemplateRegistry
 * together with the table, so a template stays buildable just as long as its entry exists. The
 * table is shared without a lock, so calls must not overlap on several threads.
 */
#include "engine/assets/AssetCatalog.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/TemplateRegistry.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A catalog is a few hundred lines; anything this large is not ours.
constexpr std::uintmax_t MaxCatalogBytes = 16u * 1024u * 1024u;

// The flag tells Load which entries to keep when it drops what an earlier read of the file brought
// in.
struct Stored {
  CatalogEntry entry;
  bool fromCode = false;
};

// An empty root means that Root() picks the folder. The transparent comparator lets Find look up a
// string_view without building a string.
struct State {
  std::string root;
  bool loaded = false;
  std::map<std::string, Stored, std::less<>> entries;
};

State& S() {
  static State s;
  return s;
}

// The builder captures copies of kind, address and params, so it does not depend on the table
// entry living on. A changed entry must go through Put again to reach the registry.
void RegisterTemplate(const CatalogEntry& e) {
  if (e.type != AssetType::Template) return;
  TemplateSpec spec{e.address, e.params};
  TemplateRegistry::Register(e.address, [spec, kind = e.kind] { return TemplateBuilders::Build(kind, spec); });
}

// The old template is unregistered first because the new entry may have another type, in which
// case RegisterTemplate does nothing and the old builder would stay behind.
void Put(CatalogEntry entry, bool fromCode) {
  auto& s = S();
  auto it = s.entries.find(entry.address);
  if (it != s.entries.end() && it->second.entry.type == AssetType::Template) TemplateRegistry::Unregister(entry.address);
  RegisterTemplate(entry);
  // The key needs its own copy: the right side of the assignment runs first and moves the entry
  // away, so entry.address could no longer serve as the key.
  std::string address = entry.address;
  s.entries[address] = Stored{std::move(entry), fromCode};
}

// A missing key counts as success and leaves `out` alone, so callers preset the default and test
// for required values themselves. A value of another type fails.
bool ReadText(const Json& j, const char* key, std::string& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_string()) {
    error = std::string("\"") + key + "\" is not text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// Like ReadText, it keeps the caller's default when the key is missing. Accepted values run from 0
// to 1.0e9 inclusive, so a width of 0 passes and -1 is refused.
bool ReadNumber(const Json& j, const char* key, float& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number()) {
    error = std::string("\"") + key + "\" is not a number";
    return false;
  }
  double v = it->get<double>();
  // NaN compares false with both bounds, so it needs the isfinite test. The range is checked on
  // the double, before narrowing to float.
  if (!std::isfinite(v) || v < 0.0 || v > 1.0e9) {
    error = std::string("\"") + key + "\" is out of range";
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

// Text files must stay inside the assets folder.
bool IsSafeRelativePath(const std::string& file) {
  if (file.empty() || file.find('\0') != std::string::npos) return false;
  fs::path p(file);
  // All three tests are needed: on Windows "C:a.txt" has a root name and "\a.txt" a root
  // directory, yet neither is absolute.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Whole path parts are compared, so "a..b.txt" passes while "a/../b.txt" is refused even though
  // it would end up inside the folder.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

// Load sets the flag even when it fails, so a missing catalog is tried and logged once, not on
// every lookup.
void EnsureLoaded() {
  if (!S().loaded) AssetCatalog::Load();
}

}  // namespace

const char* AssetTypeName(AssetType type) {
  switch (type) {
    case AssetType::Template: return "template";
    case AssetType::Text: return "text";
    case AssetType::Audio: return "audio";
    case AssetType::Sprite: return "sprite";
    case AssetType::Scene: return "scene";
    case AssetType::Material: return "material";
  }
  return "template";
}

// Entries of the old folder stay in the table until the next lookup or Load replaces them.
void AssetCatalog::SetRoot(std::string folder) {
  S().root = std::move(folder);
  S().loaded = false;
}

std::string AssetCatalog::Root() {
  if (!S().root.empty()) return S().root;
  if (const char* env = std::getenv("VANTREL_ASSETS"); env && *env) return env;
  return "assets";
}

// The cast matters because isxdigit is undefined for negative char values. The hyphenated GUID
// form has 36 characters and is refused.
bool AssetCatalog::IsGuid(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Works on a local entry and moves it to `out` at the very end, so a failure leaves `out` as it
// was and sets `error`.
bool AssetCatalog::ParseEntry(const std::string& address, const Json& j, CatalogEntry& out, std::string& error) {
  if (address.empty()) {
    error = "empty address";
    return false;
  }
  if (!j.is_object()) {
    error = "entry is not an object";
    return false;
  }
  CatalogEntry e;
  e.address = address;
  std::string type;
  if (!ReadText(j, "type", type, error)) return false;
  if (type == "template") e.type = AssetType::Template;
  else if (type == "text") e.type = AssetType::Text;
  else if (type == "audio") e.type = AssetType::Audio;
  else if (type == "sprite") e.type = AssetType::Sprite;
  else if (type == "scene") e.type = AssetType::Scene;
  else if (type == "material") e.type = AssetType::Material;
  else {
    error = type.empty() ? "no \"type\"" : "unknown type \"" + type + "\"";
    return false;
  }
  if (!ReadText(j, "guid", e.guid, error)) return false;
  if (!e.guid.empty()) {
    if (!IsGuid(e.guid)) {
      error = "\"guid\" is not 32 hex digits";
      return false;
    }
    // FindByGuid lowers its argument and compares exactly, so stored GUIDs must be lower case.
    for (char& c : e.guid) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // The address is the default name; the ReadText calls below replace it when the entry has a
  // \"name\" key.
  e.name = address;
  switch (e.type) {
    case AssetType::Template:
      // Without the key the default kind \"object\" stays, so the test below refuses just an
      // explicit empty string.
      if (!ReadText(j, "kind", e.kind, error)) return false;
      if (e.kind.empty()) {
        error = "empty \"kind\"";
        return false;
      }
      if (auto it = j.find("params"); it != j.end()) {
        if (!it->is_object()) {
          error = "\"params\" is not an object";
          return false;
        }
        e.params = *it;
      } else {
        e.params = Json::object();
      }
      break;
    case AssetType::Text:
      // Inline text wins, and \"file\" is then neither read nor checked. An empty inline string is
      // valid, since the optional still holds a value.
      if (auto it = j.find("text"); it != j.end()) {
        if (!it->is_string()) {
          error = "\"text\" is not text";
          return false;
        }
        e.text = it->get<std::string>();
      } else {
        if (!ReadText(j, "file", e.file, error)) return false;
        // A missing \"file\" leaves the path empty, which this check refuses too.
        if (!IsSafeRelativePath(e.file)) {
          error = "\"file\" must be a relative path inside the assets folder";
          return false;
        }
        // \"tables/items.csv\" gives the name \"items\".
        e.name = fs::path(e.file).stem().string();
      }
      break;
    case AssetType::Audio:
      if (!ReadText(j, "name", e.name, error) || !ReadNumber(j, "length", e.length, error)) return false;
      break;
    case AssetType::Sprite:
      if (!ReadText(j, "name", e.name, error) || !ReadNumber(j, "width", e.width, error) ||
          !ReadNumber(j, "height", e.height, error))
        return false;
      break;
    case AssetType::Material:
      if (!ReadText(j, "name", e.name, error) || !ReadText(j, "shader", e.shader, error)) return false;
      break;
    case AssetType::Scene:
      if (!ReadText(j, "scene", e.scene, error)) return false;
      if (e.scene.empty()) {
        error = "no \"scene\"";
        return false;
      }
      break;
  }
  out = std::move(e);
  return true;
}

// The previous file's entries go before the new file is opened, so a failed reload leaves just the
// code's entries. One bad entry makes the result false although the good ones are stored.
bool AssetCatalog::Load() {
  auto& s = S();
  s.loaded = true;
  for (auto it = s.entries.begin(); it != s.entries.end();) {
    if (it->second.fromCode) {
      ++it;
      continue;
    }
    if (it->second.entry.type == AssetType::Template) TemplateRegistry::Unregister(it->first);
    it = s.entries.erase(it);
  }
  std::string path = Root() + "/catalog.json";
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) {
    Log::Error("assets: cannot read catalog " + path + ": " + ec.message());
    return false;
  }
  if (size > MaxCatalogBytes) {
    Log::Error("assets: catalog " + path + " is larger than 16 MiB; not read");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  // The last argument turns exceptions off; malformed text comes back as a discarded value.
  Json doc = Json::parse(buffer.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("assets: catalog " + path + " is not a JSON object");
    return false;
  }
  auto assets = doc.find("assets");
  if (assets == doc.end() || !assets->is_object()) {
    Log::Error("assets: catalog " + path + " has no \"assets\" object");
    return false;
  }
  int bad = 0;
  for (auto it = assets->begin(); it != assets->end(); ++it) {
    CatalogEntry e;
    std::string error;
    if (!ParseEntry(it.key(), it.value(), e, error)) {
      Log::Error("assets: catalog entry '" + it.key() + "' left out: " + error);
      ++bad;
      continue;
    }
    // This follows parsing, so a malformed file entry counts as bad even where code has registered
    // the same address.
    auto existing = s.entries.find(e.address);
    if (existing != s.entries.end() && existing->second.fromCode) continue;
    Put(std::move(e), false);
  }
  return bad == 0;
}

// Fills in the defaults ParseEntry would give but does not validate further: the GUID is kept as
// passed and must be lower case for FindByGuid to match. It does not trigger a read of the file.
void AssetCatalog::Register(CatalogEntry entry) {
  if (entry.address.empty()) {
    Log::Error("assets: an entry with an empty address was not registered");
    return;
  }
  if (entry.name.empty()) entry.name = entry.address;
  if (entry.type == AssetType::Template && !entry.params.is_object()) entry.params = Json::object();
  Put(std::move(entry), true);
}

// An entry that came from the file returns with the next Load.
void AssetCatalog::Unregister(const std::string& address) {
  auto& s = S();
  auto it = s.entries.find(address);
  if (it == s.entries.end()) return;
  if (it->second.entry.type == AssetType::Template) TemplateRegistry::Unregister(address);
  s.entries.erase(it);
}

// Returns a copy, so a later reload cannot invalidate the caller's entry.
std::optional<CatalogEntry> AssetCatalog::Find(std::string_view address) {
  EnsureLoaded();
  auto& s = S();
  auto it = s.entries.find(address);
  if (it == s.entries.end()) return std::nullopt;
  return it->second.entry;
}

// Scans the table in address order, so the first address wins if two share a GUID. The check up
// front also keeps an empty string from matching entries that have no GUID.
std::optional<CatalogEntry> AssetCatalog::FindByGuid(std::string_view guid) {
  if (!IsGuid(guid)) return std::nullopt;
  std::string lower(guid);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EnsureLoaded();
  for (auto& [address, stored] : S().entries) {
    if (stored.entry.guid == lower) return stored.entry;
  }
  return std::nullopt;
}

// The addresses come out sorted, as the map keeps them.
std::vector<std::string> AssetCatalog::Addresses() {
  EnsureLoaded();
  std::vector<std::string> out;
  for (auto& [address, stored] : S().entries) out.push_back(address);
  return out;
}

void AssetCatalog::ResetForTests() {
  auto& s = S();
  for (auto& [address, stored] : s.entries) {
    if (stored.entry.type == AssetType::Template) TemplateRegistry::Unregister(address);
  }
  s.entries.clear();
  s.root.clear();
  s.loaded = false;
}

}  // namespace Engine
