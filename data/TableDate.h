#pragma once
#include <optional>
#include <string_view>

#include "engine/core/DateTime.h"

namespace VantrelPuzzle::Data {

// Date texts of the table files: M/d/yyyy, M/d/yyyy h:mm[:ss] AM|PM,
// M/d/yyyy H:mm[:ss], yyyy-MM-dd, yyyy-MM-dd HH:mm[:ss], yyyy-MM-ddTHH:mm:ss;
// blanks around allowed, no zone, calendar-checked. No time-zone conversion.
class TableDate {
 public:
  static std::optional<Engine::DateTime> TryParse(std::string_view text);
  // Throws Engine::Error naming the text.
  static Engine::DateTime Parse(std::string_view text);
};

// A row's lazily parsed date column: the minimum value stands for "not yet
// parsed", so a text that fails is parsed again on each read and yields the minimum.
class LazyDate {
 public:
  Engine::DateTime Get(std::string_view text) const {
    if (cache_ != Engine::DateTime::MinValue()) return cache_;
    cache_ = TableDate::TryParse(text).value_or(Engine::DateTime::MinValue());
    return cache_;
  }

 private:
  mutable Engine::DateTime cache_;
};

}  // namespace VantrelPuzzle::Data
