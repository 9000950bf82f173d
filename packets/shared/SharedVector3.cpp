/*
 * Appends a vector to existing text in the form (1, 2.5, -3).
 */
#include "packets/shared/SharedVector3.h"

#include <cstdio>

namespace PellowBase {

void PrintValue(std::string& out, const SharedVector3& value) {
  // Three %g numbers need about a dozen characters each, so 96 is ample.
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(value.x), static_cast<double>(value.y),
                static_cast<double>(value.z));
  out += text;
}

}  // namespace PellowBase
