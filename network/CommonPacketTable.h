#pragma once
#include <functional>
#include <string>
#include <vector>

#include "PellowFwd.h"
#include "engine/Ref.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Network {

// The packets the game session applies before any handler: one row per id.
// The receivers' owners (state mirror, managers) bind them at start-up; an
// unbound row does nothing.
class CommonPacketTable {
 public:
  using Receiver = std::function<void(PellowBase::PacketBase& packet)>;
  struct Row {
    int id;
    Packets::Pellow::TypeId type;
    Receiver bound;
  };

  static CommonPacketTable& Instance();
  // False for an id the table does not hold.
  bool Bind(int id, Receiver receiver);
  // Binds the row of packet class P (found by P::kId) to handler(*owner, packet).
  // The receiver holds a weak handle: a packet arriving after the owner is gone
  // does nothing. False, logged, when the table has no row for P.
  template <class P, class Owner, class F>
  bool Bind(Owner* owner, F handler) {
    const int id = static_cast<int>(P::kId);
    Engine::Ref<Owner> ref(owner);
    const bool bound = Bind(id, [ref, handler](PellowBase::PacketBase& packet) {
      Owner* o = ref.Get();
      auto* typed = dynamic_cast<P*>(&packet);
      if (o && typed) handler(*o, *typed);
    });
    if (!bound) Engine::Log::Errorf("mirror: the common packet table has no row {}", id);
    return bound;
  }
  void Unbind(int id);
  void UnbindAll();
  // Runs the row's receiver when the packet really is of the row's class; throws what it throws.
  void Apply(PellowBase::PacketBase& packet) const;
  const Row* Find(int id) const;
  const std::vector<Row>& Rows() const { return _rows; }
  // Logged once at start-up.
  std::vector<int> UnboundIds() const;
  void LogUnboundOnce();

 private:
  CommonPacketTable();
  std::vector<Row> _rows;
  bool _logged = false;
};

}  // namespace VantrelPuzzle::Network
