#pragma once
#include <string>

namespace Engine {

// The contents of a file under the assets folder (tables, CSV sheets), or
// text given inline by the catalog entry.
struct TextAsset {
  std::string name;  // file name without extension, or the address
  std::string text;
  const std::string& bytes() const { return text; }
};

}  // namespace Engine
