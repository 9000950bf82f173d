#pragma once

namespace Drovane {

// What the scene loader asks of a loading screen.
class ILoadingUI {
 public:
  virtual ~ILoadingUI() = default;
  virtual bool IsInitComplete() = 0;
  virtual bool IsLoadingEnd() = 0;
  virtual void SetProgress(float value) = 0;
};

}  // namespace Drovane
