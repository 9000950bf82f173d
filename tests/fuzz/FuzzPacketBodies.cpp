// Body decoders of both models against arbitrary bytes: a typed error or a packet,
// never a crash, a hang or a sanitizer report. A decoded packet must re-encode and
// decode to itself, and a record decoded over a kept one must match a fresh decode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "CGPacketSerializer.h"
#include "CLPacketSerializer.h"
#include "PellowCore.h"
#include "PellowRecords.h"
#include "packets/wire/CodecError.h"

namespace {

template <class Model>
void Exercise(const Model& model, std::span<const std::byte> body) {
  std::unique_ptr<PellowBase::PacketBase> packet;
  try {
    packet = model.Deserialize(body);
  } catch (const Packets::CodecError&) {
    return;
  }
  std::vector<std::byte> again;
  try {
    model.Serialize(again, *packet);
  } catch (const Packets::CodecError&) {
    return;  // e.g. a decoded bundle nested deeper than the writer allows
  }
  const auto back = model.Deserialize(again);
  if (!(*back == *packet)) std::abort();
}

// Record trees and keyed values read through the keyed entry point.
template <class Model>
void ExerciseKey(const Model& model, int32_t key, std::span<const std::byte> body) {
  try {
    Packets::WireReader reader(body);
    model.Deserialize(key, {}, reader);
  } catch (const Packets::CodecError&) {
  }
}

// A record with record lists, decoded over one object kept from input to input:
// it fails where a fresh decode of the same body fails, else it equals that decode.
template <class T>
void ExerciseKept(const PellowShare::Packet::CGPacketSerializer& model, std::span<const std::byte> body) {
  static T kept;
  std::optional<T> fresh;
  try {
    Packets::WireReader reader(body);
    auto value = model.Deserialize(model.template GetKeyImpl<T>(), {}, reader);
    fresh = std::move(*static_cast<T*>(value.Raw()));
  } catch (const Packets::CodecError&) {
  }
  try {
    Packets::WireReader reader(body);
    model.DeserializeOver(kept, reader);
  } catch (const Packets::CodecError&) {
    if (fresh) std::abort();
    return;
  }
  if (!fresh || !(kept == *fresh)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const PellowShare::Packet::CGPacketSerializer game;
  static const PellowShare::Packet::CLPacketSerializer lobby;
  const std::span body(reinterpret_cast<const std::byte*>(data), size);
  Exercise(game, body);
  Exercise(lobby, body);
  ExerciseKept<PellowBase::BasicInfo>(game, body);
  ExerciseKept<PellowBase::CharacterDeckData>(game, body);
  ExerciseKept<PellowBase::RankingDetailInfoData>(game, body);
  if (size > 1) {
    // The first two bytes pick a key over the whole range, the rest is the message.
    const int32_t pick = data[0] | (data[1] << 8);
    ExerciseKey(game, pick % PellowShare::Packet::CGPacketSerializer::KeyCount, body.subspan(2));
    ExerciseKey(lobby, pick % PellowShare::Packet::CLPacketSerializer::KeyCount, body.subspan(2));
  }
  return 0;
}
