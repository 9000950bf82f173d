/*
 * Start launches the Shoot coroutine, which waits out m_ShotTime and then the end of that frame,
 * captures the main camera and hands the picture to Save. Save logs either outcome, and the
 * coroutine ignores its return value.
 */
#include "sprite/image/Screenshot.h"

#include <filesystem>

#include "engine/Wait.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/image/Png.h"
#include "sprite/baking/SafePath.h"
#include "sprite/image/ScreenshotTools.h"

namespace Quill::TwoD {

void Screenshot::Start() { StartCoroutine(Shoot()); }

Engine::Routine Screenshot::Shoot() {
  co_await Engine::WaitForSeconds(m_ShotTime);
  co_await Engine::WaitForEndOfFrame();
  Save(Tools::ScreenshotTools::ScreenShot());
}

bool Screenshot::Save(Engine::Texture2D texture) {
  const std::filesystem::path folder = Engine::Application::PersistentDataPath();
  std::filesystem::path path = folder / m_FileName;
  std::string error;
  bool ok = false;
  if (texture.empty()) {
    error = "nothing was captured";
  } else if (!Tools::SafePath::Join(folder, {m_FileName}, path, error)) {
    // The name is a scene setting: it may not lead out of the data folder.
  } else {
    // The target's parent folder must exist before Write can create a file there. ec is left
    // unread, so a folder that could not be made shows up as Write's error.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    ok = Engine::Png::Write(path, texture, &error);
  }
  texture = {};
  if (!ok) {
    Engine::Log::Warningf("sprite: screenshot {} not saved: {}", path.string(), error);
    return false;
  }
  Engine::Log::Info("sprite: screenshot saved to " + path.string());
  return true;
}

}  // namespace Quill::TwoD
