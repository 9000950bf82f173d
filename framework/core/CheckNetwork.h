/*
 * Maps the reachability reported by the engine to a fixed display text, asking afresh on each
 * call.
 */
#pragma once
#include <string>

#include "engine/device/Application.h"

namespace Drovane {

// Names the device's current internet reachability.
struct CheckNetwork {
  static std::string Network_State() {
    switch (Engine::Application::InternetReachability()) {
      case Engine::NetworkReachability::NotReachable:
        return "Not Reachable";
      case Engine::NetworkReachability::ReachableViaCarrierDataNetwork:
        return "3G, LTE, 5G";
      case Engine::NetworkReachability::ReachableViaLocalAreaNetwork:
        return "Online, Wifi";
    }
    // Reached only when the value matches none of the cases above, so the caller still gets a
    // text.
    return "Checking.....";
  }
};

}  // namespace Drovane
