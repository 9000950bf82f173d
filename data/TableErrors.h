#pragma once
#include <string>

#include "engine/core/Error.h"

namespace VantrelPuzzle::Data {

// The error kinds the tables raise; what() is the table's message as it stands.
class KeyNotFoundError : public Engine::Error {
 public:
  using Engine::Error::Error;
};

class InvalidArgumentError : public Engine::Error {
 public:
  using Engine::Error::Error;
};

class NotImplementedError : public Engine::Error {
 public:
  using Engine::Error::Error;
};

class DuplicateKeyError : public Engine::Error {
 public:
  using Engine::Error::Error;
};

// An index the server or another table gave that the row cannot answer.
class OutOfRangeError : public Engine::Error {
 public:
  using Engine::Error::Error;
};

// A cell text (signal, slot position, count list) that does not read as its form.
class FormatError : public Engine::Error {
 public:
  using Engine::Error::Error;
};

// A table file, the root's saved data or the localisation sheet did not load;
// the message starts with the file name.
class TableLoadError : public Engine::Error {
 public:
  using Engine::Error::Error;
};

}  // namespace VantrelPuzzle::Data
