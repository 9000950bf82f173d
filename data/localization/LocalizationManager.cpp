/*
 * Holds the game's translations, the chosen language, the parameter providers and the refresh
 * listeners in one shared state without a lock. Sheets are parsed and checked whole, then merged
 * into a table of terms with one slot per language. A look-up first settles the language, then
 * picks that slot and replaces parameters by asking the providers, who may look up further terms.
 * Imports do not notify listeners, so a caller follows them with LocalizeAll.
 */
#include "data/localization/LocalizationManager.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "data/TableErrors.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"

namespace VantrelPuzzle {

namespace {

// An empty cell is stored with present false, so look-ups treat it as missing. The hasParameters
// flag spares plain texts the scan for markers.
struct Translation {
  std::string text;
  bool present = false;
  bool hasParameters = false;
};

// Together with equal_to<>, is_transparent lets find take a string_view without building a string.
// The standard gives a string and a view of the same characters equal hashes.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Each term's list must be as long as languages, because look-ups index it without a bounds check.
// Adding a language has to lengthen every list.
struct Source {
  std::vector<std::string> languages;
  // Term -> one translation per language, index for index with `languages`.
  std::unordered_map<std::string, std::vector<Translation>, StringHash, std::equal_to<>> terms;
};

struct State {
  Source source;
  std::string currentCode;
  // Stays -1 while no language is known, which makes every look-up fail.
  int currentIndex = -1;
  // Clearing this makes the next look-up choose the language again from the saved setting.
  bool resolved = false;
  std::string lastLocalizedCode;
  // Not owned: a provider has to remove itself before it is destroyed.
  std::vector<ILocalizationParamsManager*> providers;
  std::vector<std::pair<int, std::function<void()>>> listeners;
  int nextListener = 1;
  // Number of parameter replacements now nested inside one another; back at 0 when no look-up is
  // running.
  int depth = 0;
  std::unordered_set<std::string> loggedDeep;
};

State& S() {
  static State state;
  return state;
}

// A parameter is written {[name]} inside a translation.
constexpr std::string_view kOpen = "{[";
constexpr std::string_view kClose = "]}";

// Takes the saved language if the sheets have it, otherwise the first one. With languages en and
// ko, a saved ko gives index 1 and a saved fr gives 0. The fallback is not saved, so fr takes
// effect once a sheet brings it.
void ResolveLanguage() {
  State& s = S();
  if (s.resolved) return;
  s.resolved = true;
  s.currentIndex = -1;
  s.currentCode.clear();
  if (s.source.languages.empty()) return;
  std::string stored = Engine::PlayerPrefs::GetString(LocalizationManager::LanguageSettingKey);
  auto it = std::find(s.source.languages.begin(), s.source.languages.end(), stored);
  s.currentIndex = it == s.source.languages.end() ? 0 : static_cast<int>(it - s.source.languages.begin());
  s.currentCode = s.source.languages[static_cast<size_t>(s.currentIndex)];
}

// Finds a language or appends it. Appending keeps earlier indices valid, and the lists of all
// terms grow with it.
size_t LanguageIndex(Source& src, std::string_view code) {
  auto it = std::find(src.languages.begin(), src.languages.end(), code);
  if (it != src.languages.end()) return static_cast<size_t>(it - src.languages.begin());
  src.languages.emplace_back(code);
  for (auto& [term, list] : src.terms) list.resize(src.languages.size());
  // The language just added may be the saved one, so the choice has to be made again.
  S().resolved = false;
  return src.languages.size() - 1;
}

Translation MakeTranslation(std::string_view text) {
  Translation t;
  t.text = std::string(text);
  t.present = !text.empty();
  t.hasParameters = text.find(kOpen) != std::string_view::npos;
  return t;
}

// One CSV record: its cells and the line it starts on.
struct Record {
  std::vector<std::string> cells;
  size_t line = 0;
};

[[noreturn]] void CsvError(std::string_view file, size_t line, std::string_view problem) {
  throw Data::TableLoadError(std::string(file) + ": line " + std::to_string(line) + ": " + std::string(problem));
}

// Splits text into records, with quoted cells that may hold commas, line breaks and doubled
// quotes. For example, a,"b ""c"", d" gives two cells: a and b "c", d. Cell counts are not
// compared here; ImportCsv does that.
std::vector<Record> ParseCsv(std::string_view text, std::string_view file) {
  // Drops a UTF-8 byte order mark, which would otherwise stick to the first header cell and make
  // it differ from Key.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<Record> records;
  size_t i = 0;
  size_t line = 1;
  while (i < text.size()) {
    Record rec;
    rec.line = line;
    std::string cell;
    bool endOfRecord = false;
    // Runs once more after a comma that ends the text, so "a," gives two cells, the second one
    // empty.
    while (!endOfRecord) {
      cell.clear();
      if (i < text.size() && text[i] == '"') {
        size_t openLine = line;
        ++i;
        bool closed = false;
        while (i < text.size()) {
          char c = text[i];
          if (c == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              cell.push_back('"');
              i += 2;
              continue;
            }
            ++i;
            closed = true;
            break;
          }
          // Line breaks inside a cell count too, so later errors name the right line of the file.
          if (c == '\n') ++line;
          cell.push_back(c);
          ++i;
        }
        // Reports the line of the opening quote, since by now the scan has run to the end of the
        // text.
        if (!closed) CsvError(file, openLine, "quoted cell is never closed");
        if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
          CsvError(file, line, "text after a closing quote");
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') cell.push_back(text[i++]);
      }
      rec.cells.push_back(cell);
      if (i >= text.size()) {
        endOfRecord = true;
      } else if (text[i] == ',') {
        ++i;
      } else {
        // CR, LF and CR LF each end a record and count as one line.
        if (text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
        ++line;
        endOfRecord = true;
      }
    }
    // A blank line carries no row.
    if (rec.cells.size() == 1 && rec.cells[0].empty()) continue;
    records.push_back(std::move(rec));
  }
  return records;
}

}  // namespace

// Copies the text and replaces each marker with a provider's answer, or with the bare name if none
// answers. In "Hi {[user]}!" it copies "Hi ", asks for user, then copies "!". A marker that is
// never closed stays as written.
std::string LocalizationManager::ApplyParameters(std::string_view text) {
  State& s = S();
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t open = text.find(kOpen, pos);
    if (open == std::string_view::npos) break;
    size_t close = text.find(kClose, open + kOpen.size());
    if (close == std::string_view::npos) break;
    out.append(text.substr(pos, open - pos));
    std::string name(text.substr(open + kOpen.size(), close - open - kOpen.size()));
    std::optional<std::string> value;
    // A provider may look up another term and so come back here. The limit ends terms that refer
    // to each other in a circle.
    if (s.depth >= MaxParameterDepth) {
      // The insert succeeds only the first time, so each name is logged once.
      if (s.loggedDeep.insert(name).second)
        Engine::Log::Warning("localization: parameter " + name + " nests deeper than " +
                             std::to_string(MaxParameterDepth) + "; shown as its name");
    } else {
      ++s.depth;
      try {
        // A provider may remove itself while answering; walk a copy.
        auto providers = s.providers;
        for (ILocalizationParamsManager* p : providers) {
          // The copy may still list a provider that an earlier one removed, so the live list is
          // asked before the pointer is used.
          if (!HasParamsManager(p)) continue;
          value = p->GetParameterValue(name);
          if (value) break;
        }
      } catch (...) {
        // The count must drop on failure as well, or later look-ups would start too deep and show
        // names instead of values.
        --s.depth;
        throw;
      }
      --s.depth;
    }
    out.append(value ? *value : name);
    pos = close + kClose.size();
  }
  out.append(text.substr(pos));
  return out;
}

// On false, out is left untouched. The language is settled first, because the index used below is
// not valid before that.
bool LocalizationManager::TryGetTranslation(std::string_view term, std::string& out, bool applyParameters) {
  ResolveLanguage();
  State& s = S();
  if (s.currentIndex < 0) return false;
  auto it = s.source.terms.find(term);
  if (it == s.source.terms.end()) return false;
  const Translation& t = it->second[static_cast<size_t>(s.currentIndex)];
  if (!t.present) return false;
  if (applyParameters && t.hasParameters) {
    // Providers must not import or set terms while they answer, since the text being scanned still
    // belongs to the term table.
    out = ApplyParameters(t.text);
  } else {
    out = t.text;
  }
  return true;
}

std::optional<std::string> LocalizationManager::TryGetTranslation(std::string_view term, bool applyParameters) {
  std::string out;
  if (!TryGetTranslation(term, out, applyParameters)) return std::nullopt;
  return out;
}

const std::vector<std::string>& LocalizationManager::Languages() { return S().source.languages; }

// Empty while no language is known. The reference leads into the shared state, so its content
// changes with the language.
const std::string& LocalizationManager::CurrentLanguageCode() {
  ResolveLanguage();
  return S().currentCode;
}

// An unknown code is refused before anything is saved, so the current choice stays. A known one is
// saved first, because ResolveLanguage reads it back from the settings.
bool LocalizationManager::SetCurrentLanguageCode(std::string_view code) {
  State& s = S();
  auto it = std::find(s.source.languages.begin(), s.source.languages.end(), code);
  if (it == s.source.languages.end()) {
    Engine::Log::Warning("localization: no language " + std::string(code) + "; keeping " + CurrentLanguageCode());
    return false;
  }
  Engine::PlayerPrefs::SetString(LanguageSettingKey, code);
  Engine::PlayerPrefs::Save();
  s.resolved = false;
  ResolveLanguage();
  // Not forced, so choosing the language already shown refreshes nothing.
  LocalizeAll(false);
  return true;
}

// All checks run before the first change, so a malformed sheet throws and leaves the terms as they
// were. The first record must be Key followed by at least one language, and every row needs as
// many cells as the header.
void LocalizationManager::ImportCsv(std::string_view text, std::string_view fileName) {
  std::vector<Record> records = ParseCsv(text, fileName);
  if (records.empty()) CsvError(fileName, 1, "no header");
  const Record& header = records.front();
  if (header.cells.size() < 2 || header.cells[0] != "Key")
    CsvError(fileName, header.line, "header must be Key,<language>...");
  for (size_t c = 1; c < header.cells.size(); ++c) {
    if (header.cells[c].empty()) CsvError(fileName, header.line, "empty language code");
  }
  for (size_t r = 1; r < records.size(); ++r) {
    const Record& rec = records[r];
    if (rec.cells.size() != header.cells.size())
      CsvError(fileName, rec.line,
               std::to_string(rec.cells.size()) + " cells, header has " + std::to_string(header.cells.size()));
    if (rec.cells[0].empty()) CsvError(fileName, rec.line, "empty key");
  }
  // Checked whole; now merge.
  Source& src = S().source;
  std::vector<size_t> columns;
  // All languages are added before any list is sized below. With en and ko known, a header
  // Key,ko,ja gives columns 1 and 2.
  for (size_t c = 1; c < header.cells.size(); ++c) columns.push_back(LanguageIndex(src, header.cells[c]));
  for (size_t r = 1; r < records.size(); ++r) {
    const Record& rec = records[r];
    std::vector<Translation> list(src.languages.size());
    for (size_t c = 1; c < rec.cells.size(); ++c) list[columns[c - 1]] = MakeTranslation(rec.cells[c]);
    // Replaces the term's whole list: a key imported again with only ko no longer has its earlier
    // en text. If a key repeats within a sheet, the last row wins.
    src.terms[rec.cells[0]] = std::move(list);
  }
}

void LocalizationManager::SetTerm(std::string_view term, std::string_view languageCode, std::string_view translation) {
  Source& src = S().source;
  size_t index = LanguageIndex(src, languageCode);
  auto& list = src.terms[std::string(term)];
  // A term created by the line above starts with an empty list, which has to reach full length
  // before it is indexed.
  list.resize(src.languages.size());
  list[index] = MakeTranslation(translation);
}

size_t LocalizationManager::TermCount() { return S().source.terms.size(); }

bool LocalizationManager::HasTranslation(std::string_view term, std::string_view languageCode) {
  const Source& src = S().source;
  auto lang = std::find(src.languages.begin(), src.languages.end(), languageCode);
  auto it = src.terms.find(term);
  if (lang == src.languages.end() || it == src.terms.end()) return false;
  return it->second[static_cast<size_t>(lang - src.languages.begin())].present;
}

// Null and repeated registrations are ignored, so a single removal is enough.
void LocalizationManager::AddParamsManager(ILocalizationParamsManager* provider) {
  if (provider && !HasParamsManager(provider)) S().providers.push_back(provider);
}

void LocalizationManager::RemoveParamsManager(ILocalizationParamsManager* provider) {
  auto& p = S().providers;
  p.erase(std::remove(p.begin(), p.end(), provider), p.end());
}

bool LocalizationManager::HasParamsManager(const ILocalizationParamsManager* provider) {
  const auto& p = S().providers;
  return std::find(p.begin(), p.end(), provider) != p.end();
}

// Tokens start at 1 and are not reused after a removal. The caller keeps the token to remove the
// listener later.
int LocalizationManager::AddLocalizeListener(std::function<void()> listener) {
  State& s = S();
  int token = s.nextListener++;
  s.listeners.emplace_back(token, std::move(listener));
  return token;
}

void LocalizationManager::RemoveLocalizeListener(int token) {
  auto& l = S().listeners;
  l.erase(std::remove_if(l.begin(), l.end(), [&](const auto& e) { return e.first == token; }), l.end());
}

// Unforced, it acts only when the language differs from that of the last refresh. Use force when
// texts or providers changed but the language did not.
void LocalizationManager::LocalizeAll(bool force) {
  State& s = S();
  const std::string& code = CurrentLanguageCode();
  if (!force && code == s.lastLocalizedCode) return;
  // Recorded before the listeners run, so an unforced call from inside one returns at once.
  s.lastLocalizedCode = code;
  // Listeners may add or remove others while they run, hence the copy. One removed during a round
  // is still called in that round if its turn has not come.
  auto listeners = s.listeners;
  for (auto& [token, fn] : listeners) {
    // One failing text is logged and the rest still refresh. Exceptions not derived from
    // std::exception pass through and end the round.
    try {
      fn();
    } catch (const std::exception& e) {
      Engine::Log::Exception(std::string("localization: a text failed to re-localise: ") + e.what());
    }
  }
}

// Also drops providers and listeners, but the language saved in PlayerPrefs stays and is picked up
// again after the next import.
void LocalizationManager::ResetForTests() { S() = State{}; }

}  // namespace VantrelPuzzle
