#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Texture2D.h"
#include "sprite/image/ScreenshotTools.h"
#include "sprite/image/TextureTools.h"

namespace Quill::TwoD {

// Saves one screen capture as PNG images at a list of heights, into
// <asset folder>/<imagePath>/<imageName>/<imageName>_<w>x<h>.png.
class ImageGenerator {
 public:
  struct Size {
    int height = 0;
  };

  std::string imageName = "Image";
  std::string imagePath = "Textures/Gen";
  std::string spritePackingTag = "Image";
  Tools::ScreenshotTools::RenderQuality m_RenderQuality = Tools::ScreenshotTools::RenderQuality::High;
  Tools::TextureTools::ImageFilterMode m_FilterMode = Tools::TextureTools::ImageFilterMode::Average;
  std::vector<Size> m_Sizes;
  int m_Index = 0;

  // "Assets/<imagePath>/<imageName>".
  std::string AssetRelativeFolder() const;
  // Scales `capture` to each size from m_Index on (width from the screen's
  // aspect, halves to even; sizes of 0 are skipped), writes the files and logs
  // "Generated: <path>" for each, then "Done!". False when the output folder
  // is refused or a file cannot be written.
  bool Generate(const Engine::Texture2D& capture, const std::filesystem::path& assetFolder, int screenWidth,
                int screenHeight, const std::function<void(const std::string&)>& print);
};

}  // namespace Quill::TwoD
