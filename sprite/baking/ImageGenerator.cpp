/*
 * Resolves the output folder through SafePath first, then scales one capture to each listed height
 * and writes the results as PNG files, reporting through the caller's print function.
 */
#include "sprite/baking/ImageGenerator.h"

#include <system_error>

#include "sprite/baking/SafePath.h"
#include "engine/image/Png.h"

namespace Quill::TwoD {

std::string ImageGenerator::AssetRelativeFolder() const {
  return (std::filesystem::path("Assets") / imagePath / imageName).generic_string();
}

bool ImageGenerator::Generate(const Engine::Texture2D& capture, const std::filesystem::path& assetFolder,
                              int screenWidth, int screenHeight, const std::function<void(const std::string&)>& print) {
  std::filesystem::path folder;
  std::string error;
  if (!Tools::SafePath::Join(assetFolder, {imagePath, imageName}, folder, error)) {
    print("ImageGenerator: " + error);
    return false;
  }
  bool ok = true;
  // The position lives in m_Index, not in a local, so the loop starts wherever that member stands
  // and leaves it at the end of the list.
  for (; m_Index < static_cast<int>(m_Sizes.size()); ++m_Index) {
    const int h = m_Sizes[static_cast<size_t>(m_Index)].height;
    const int w = Tools::ScreenshotTools::MaxWidthFor(h, screenWidth, screenHeight);
    if (w <= 0 || h <= 0 || capture.height() <= 0) continue;
    // The factor is the wanted height over the capture's: 540 from a 1080-high capture gives 0.5.
    Engine::Texture2D scaled = Tools::TextureTools::ResizeTexture(
        capture, m_FilterMode, static_cast<float>(h) / static_cast<float>(capture.height()));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto file = folder / (imageName + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    if (ec || !Engine::Png::Write(file, scaled, &error)) {
      print("ImageGenerator: " + (ec ? ec.message() : error));
      // One failed size makes the result false, yet the remaining sizes are still tried.
      ok = false;
      continue;
    }
    print("Generated: " + file.string());
  }
  print("Done!");
  return ok;
}

}  // namespace Quill::TwoD
