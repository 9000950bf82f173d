#pragma once

namespace Drovane {

// Parameters handed to a scene's resource loading; scenes that take some derive from it.
class BaseSceneParam {
 public:
  virtual ~BaseSceneParam() = default;
};

}  // namespace Drovane
