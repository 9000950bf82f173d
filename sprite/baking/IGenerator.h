#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "sprite/UpdateRegister.h"

namespace Quill::TwoD {

// A baking generator on the manager's object. `Generate` bakes the current
// character; completion is reported by invoking `onDone` once.
class IGenerator {
 public:
  virtual ~IGenerator() = default;

  virtual std::vector<Callback>& onDone() = 0;
  virtual bool enabledComponent() const = 0;
  virtual void SetEnabledComponent(bool value) = 0;
  virtual const std::string& progress() const = 0;
  virtual void SetProgress(std::string value) = 0;
  virtual Engine::Color maskColor() const = 0;
  virtual void SetMaskColor(Engine::Color value) = 0;
  virtual const std::string& animationName() const = 0;
  virtual void SetAnimationName(std::string value) = 0;
  virtual float animationDuration() const = 0;
  virtual void SetAnimationDuration(float value) = 0;
  virtual float animationFrameRate() const = 0;
  virtual void SetAnimationFrameRate(float value) = 0;
  virtual bool animationLoop() const = 0;
  virtual void SetAnimationLoop(bool value) = 0;
  virtual int animationDirections() const = 0;
  virtual void SetAnimationDirections(int value) = 0;
  virtual void Generate() = 0;

  // Why this generator cannot bake the scene's characters (empty: it can);
  // the manager's set-up check asks each enabled generator.
  virtual std::string ValidationError() const = 0;
  // The direction, frame and pass being captured, for the capture source
  // (frame -1 outside a capture).
  virtual int currentDirection() const = 0;
  virtual int currentFrame() const = 0;
  virtual int framesPerDirection() const = 0;
  virtual bool isParticle() const = 0;
};

}  // namespace Quill::TwoD
