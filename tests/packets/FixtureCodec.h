/*
 * Header-only helpers that turn fixture values into hex text and back, so a test can compare wire
 * bytes as strings and name the expected error kind.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "FixtureSerializer.h"
#include "Hex.h"
#include "packets/wire/CodecError.h"

// Encode and decode fixture values through the typed and keyed entry points.
namespace FixtureCodec {

// Built on first use and then shared by the helpers; it is const, so calls don't affect each
// other.
inline const Fixture::FixtureSerializer& Model() {
  static const Fixture::FixtureSerializer model;
  return model;
}

template <class T>
std::string Encode(const T& value) {
  std::vector<std::byte> buffer;
  Model().SerializeValue(buffer, value);
  return Hex(buffer);
}

// Decodes into `into` when given (merging), else into a new object.
template <class T>
T Decode(const std::string& hex, std::optional<T> into = std::nullopt) {
  const auto bytes = Bytes(hex);
  Packets::WireReader reader(bytes);
  Packets::ModelValue given;
  // The caller's value is moved into an owned object that the reader then fills further. Without
  // one, `given` stays empty.
  if (into) given = Packets::Fixture::Own(std::make_unique<T>(std::move(*into)));
  auto value = Model().Deserialize(Fixture::FixtureSerializer::GetKeyImpl<T>(), std::move(given), reader);
  T* object = Packets::Fixture::Get<T>(value);
  // The reader may return an object of another class than T, which Get reports as null.
  if (!object) throw Packets::CodecError(Packets::CodecErrorKind::InvalidCast, "decoded another class");
  return std::move(*object);
}

template <class T>
Packets::CodecErrorKind DecodeError(const std::string& hex) {
  try {
    Decode<T>(hex);
  } catch (const Packets::CodecError& e) {
    return e.Kind();
  }
  ADD_FAILURE() << "decoded " << hex;
  return Packets::CodecErrorKind::Malformed;
}

}  // namespace FixtureCodec
