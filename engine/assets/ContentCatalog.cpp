/*
 * Turns a folder's catalog.json into a checked ContentCatalog, or gives no catalog and a reason in
 * `error`. Read does the file access and passes the text to Parse, which works on text alone.
 * Parse collects bundles in a local catalog that is returned only after the last one has passed,
 * so a caller sees no partial result. Names and hashes are checked here, which lets later code
 * join a name to a folder path and compare hashes as plain strings.
 */
#include "engine/assets/ContentCatalog.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Compared before the file is loaded, since Read holds the whole text in memory; a file of exactly
// this size still passes.
constexpr std::uintmax_t MaxCatalogBytes = 16u * 1024u * 1024u;
// Far above any bundle we ship; keeps byte sums well inside 64 bits.
constexpr int64_t MaxBundleBytes = int64_t{1} << 40;

bool IsHex64(std::string_view s) {
  if (s.size() != 64) return false;
  for (char c : s) {
    // The cast matters: isxdigit is undefined for a negative char.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool ContentCatalog::IsPlainName(std::string_view name) {
  // Refusing a leading dot covers ".", ".." and hidden names in one test, while "a..b" passes. The
  // length is in bytes: 200 passes, 201 does not.
  if (name.empty() || name.size() > 200 || name.front() == '.') return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

std::optional<ContentCatalog> ContentCatalog::Read(const std::string& folder, std::string& error) {
  std::string path = folder + "/catalog.json";
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) {
    error = "cannot read " + path + ": " + ec.message();
    return std::nullopt;
  }
  if (size > MaxCatalogBytes) {
    error = path + " is larger than 16 MiB";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  auto catalog = Parse(buffer.str(), error);
  if (!catalog) error = path + ": " + error;
  return catalog;
}

std::optional<ContentCatalog> ContentCatalog::Parse(std::string_view text, std::string& error) {
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  ContentCatalog out;
  auto version = doc.find("version");
  if (version != doc.end() && version->is_string()) {
    out.version = version->get<std::string>();
  } else if (version != doc.end() && version->is_number_integer()) {
    // The number 3 and the text "3" give the same version.
    out.version = std::to_string(version->get<int64_t>());
  }
  if (out.version.empty()) {
    error = "no \"version\" text";
    return std::nullopt;
  }
  auto bundles = doc.find("bundles");
  if (bundles == doc.end() || !bundles->is_array()) {
    error = "no \"bundles\" list";
    return std::nullopt;
  }
  std::set<std::string> seen;
  for (const auto& b : *bundles) {
    if (!b.is_object()) {
      error = "a bundle is not an object";
      return std::nullopt;
    }
    BundleInfo info;
    auto name = b.find("name");
    if (name == b.end() || !name->is_string() || !IsPlainName(name->get<std::string>())) {
      error = "a bundle has no plain file \"name\"";
      return std::nullopt;
    }
    info.name = name->get<std::string>();
    // Two entries with one name would share one cache file and be counted twice in sizes.
    if (!seen.insert(info.name).second) {
      error = "bundle '" + info.name + "' is listed twice";
      return std::nullopt;
    }
    auto labels = b.find("labels");
    if (labels == b.end() || !labels->is_array()) {
      error = "bundle '" + info.name + "' has no \"labels\" list";
      return std::nullopt;
    }
    for (const auto& l : *labels) {
      if (!l.is_string()) {
        error = "bundle '" + info.name + "' has a label that is not text";
        return std::nullopt;
      }
      info.labels.push_back(l.get<std::string>());
    }
    auto bytes = b.find("bytes");
    // Zero is allowed. An unsigned value of 2^63 or more turns negative in the conversion and is
    // refused by the first test.
    if (bytes == b.end() || !bytes->is_number_integer() || bytes->get<int64_t>() < 0 ||
        bytes->get<int64_t>() > MaxBundleBytes) {
      error = "bundle '" + info.name + "' has no valid \"bytes\"";
      return std::nullopt;
    }
    info.bytes = bytes->get<int64_t>();
    auto sha = b.find("sha256");
    if (sha == b.end() || !sha->is_string() || !IsHex64(sha->get<std::string>())) {
      error = "bundle '" + info.name + "' has no 64-digit \"sha256\"";
      return std::nullopt;
    }
    info.sha256 = sha->get<std::string>();
    // Sha256::FinishHex writes lower-case digits and the comparison is exact.
    for (char& c : info.sha256) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out.bundles.push_back(std::move(info));
  }
  return out;
}

bool ContentCatalog::HasLabel(std::string_view label) const {
  for (const auto& b : bundles) {
    for (const auto& l : b.labels) {
      if (l == label) return true;
    }
  }
  return false;
}

std::vector<BundleInfo> ContentCatalog::WithLabel(std::string_view label) const {
  std::vector<BundleInfo> out;
  for (const auto& b : bundles) {
    for (const auto& l : b.labels) {
      if (l == label) {
        out.push_back(b);
        // A bundle that repeats the label is still returned once.
        break;
      }
    }
  }
  return out;
}

}  // namespace Engine
