#pragma once
#include <functional>
#include <string>
#include <vector>

#include "PellowTypes.h"

namespace VantrelPuzzle::Network {

// The packets the game session applies before any handler: one row per id.
// The receivers' owners (state mirror, managers) bind them at start-up; an
// unbound row does nothing.
class CommonPacketTable {
 public:
  using Receiver = std::function<void(PellowBase::PacketBase& packet)>;
  struct Row {
    int id;
    const char* className;
    Packets::Pellow::TypeId type;
    const char* receiver;
    Receiver bound;
  };

  static CommonPacketTable& Instance();
  // False for an id the table does not hold.
  bool Bind(int id, Receiver receiver);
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
