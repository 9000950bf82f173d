#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Drovane {

enum class WayPointType : int { BEZIER = 0, SPOT = 1 };

// A path of points and the uniform Catmull-Rom curve through them; t runs
// from 0 to 1 along the whole path.
class Waypoints : public Engine::Component {
 public:
  ENGINE_COMPONENT(Waypoints)

  using Path = std::vector<Engine::Vector3>;

  WayPointType pointType = WayPointType::SPOT;
  // In the component's local space.
  Path points;

  static Engine::Vector3 CatmullRom(Engine::Vector3 previous, Engine::Vector3 start, Engine::Vector3 end,
                                    Engine::Vector3 next, float elapsedTime);
  static Engine::Vector3 GetPosition(const Path& path, float t);
  static Engine::Vector3 GetLoopPosition(const Path& path, float t);
  static void GetPositionAndRotation(const Path& path, float t, Engine::Vector3& position,
                                     Engine::Quaternion& rotation);
  static void GetLoopPositionAndRotation(const Path& path, float t, Engine::Vector3& position,
                                         Engine::Quaternion& rotation);
  static void GetLoopPositionAndDirection(const Path& path, float t, Engine::Vector3& position,
                                          Engine::Vector3& foward);

  // The points in world space. The cache itself is returned: a caller that
  // rewrites its entries changes what later calls return.
  Path& GetCachedPoints(bool update);
  Engine::Vector3 GetPathPosition(float t) const;
  Engine::Vector3 GetLoopPathPosition(float t) const;

 private:
  template <typename Eval>
  static void PositionAndRotation(Eval eval, float t, Engine::Vector3& position, Engine::Quaternion& rotation);

  Path _cachedPoints;
  bool _cached = false;
};

}  // namespace Drovane
