#pragma once

namespace PellowBase {

// Known to both models as a type only: none of its state travels.
class MersenneTwister {
 public:
  MersenneTwister() = default;
};

}  // namespace PellowBase
