#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Texture2D.h"
#include "engine/core/TypeName.h"

namespace Quill::TwoD {

// Saves one capture of the main camera as a PNG file in the application's
// data folder, m_ShotTime seconds of game time after it starts.
class Screenshot : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Quill::TwoD, Screenshot)

  std::string m_FileName = "screenshot.png";
  float m_ShotTime = 0.0f;

  // Writes the picture to <data folder>/m_FileName (a temporary file renamed
  // over any older one), logs the path and lets the picture go. False,
  // logged, for an empty picture, a name that leads out of the data folder
  // or a file that cannot be written.
  bool Save(Engine::Texture2D texture);

  void Start() override;

 private:
  Engine::Routine Shoot();
};

}  // namespace Quill::TwoD
