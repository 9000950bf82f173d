#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelPuzzle::DevTools {

// One administrator command of the console's list; Id 9999 is the built-in
// super-money row.
struct CheatCommandData {
  int32_t Id = 0;
  std::string Command;
  std::string Parameter;
  std::string Desc;
};

// The command-list asset: {"AdminCommandTable": [{"Id", "Command", "Parameter", "Desc"}, ...]}.
struct AdminCommand {
  std::vector<CheatCommandData> AdminCommandTable;
};

// One command text of the super-money batch; isOn 1 includes it.
struct SuperData {
  std::string cheat;
  std::string desc;
  int32_t isOn = 0;
};

// The super-money asset: {"supercheat": [{"cheat", "desc", "isOn"}, ...]}.
struct SuperCommand {
  std::vector<SuperData> supercheat;
};

// Keys are the member names: a missing key keeps the default, an unknown one
// is ignored. Malformed text or a value of the wrong type is logged (naming
// `source`) and gives an empty list.
AdminCommand ParseAdminCommand(std::string_view text, std::string_view source);
SuperCommand ParseSuperCommand(std::string_view text, std::string_view source);

}  // namespace VantrelPuzzle::DevTools
