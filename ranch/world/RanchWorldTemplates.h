#pragma once

namespace VantrelPuzzle::Ranch {

// The catalog kinds of the ranch world: "RanchWorld" (the manager, the camera
// focus, a path grid and one building object per building with a screen),
// "RanchBuildingModel" (a level model with its states, ground and spawn
// points) and "RanchAgent" (a walking mount or rider).
class RanchWorldTemplates {
 public:
  static void RegisterKinds();
  // The building types the sample ranch places, in order.
  static const int* SampleBuildings(int& count);
};

}  // namespace VantrelPuzzle::Ranch
