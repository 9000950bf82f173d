/*
 * Turns the text bodies of rows into a map of names and values with Parse and back with Format,
 * while Num and NumList read numbers out of the values.
 */
#pragma once
// The "name=value;name=value" bodies of the stage, shop and quest family rows.
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

namespace VantrelPuzzle::StandIn::RowText {

using Fields = std::map<std::string, std::string>;

// The first '=' splits a part, so "a=1=2" gives a the value "1=2". A part without '=' is skipped,
// and a repeated name keeps its last value.
inline Fields Parse(const std::string& body) {
  Fields out;
  size_t start = 0;
  while (start <= body.size()) {
    size_t end = body.find(';', start);
    if (end == std::string::npos) end = body.size();
    std::string part = body.substr(start, end - start);
    if (size_t eq = part.find('='); eq != std::string::npos) out[part.substr(0, eq)] = part.substr(eq + 1);
    start = end + 1;
  }
  return out;
}

// A number too large for int64_t gives the fallback too.
inline int64_t Num(const Fields& f, const std::string& name, int64_t fallback = 0) {
  auto it = f.find(name);
  if (it == f.end() || it->second.empty()) return fallback;
  try {
    return std::stoll(it->second);
  } catch (const std::exception&) {
    return fallback;
  }
}

// An entry that is no number is left out: "4,,x,7" gives 4 and 7.
inline std::vector<int64_t> NumList(const std::string& text) {
  std::vector<int64_t> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    try {
      out.push_back(std::stoll(text.substr(start, end - start)));
    } catch (const std::exception&) {
    }
    start = end + 1;
  }
  return out;
}

inline std::string Format(const Fields& f) {
  std::string out;
  for (auto& [k, v] : f) out += (out.empty() ? "" : ";") + k + "=" + v;
  return out;
}

}  // namespace VantrelPuzzle::StandIn::RowText
