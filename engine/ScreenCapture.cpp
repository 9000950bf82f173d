/*
 * Records each screenshot request and writes a black PNG of the screen's size for it.
 * CaptureScreenshot builds the target path, makes its folder, encodes and writes, stopping with a
 * log line at the first failure. Base folder and request list share one static state.
 */
#include "engine/ScreenCapture.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/image/Png.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

struct CaptureState {
  std::string baseFolder;
  std::vector<std::string> requests;
};

CaptureState& State() {
  static CaptureState s;
  return s;
}

}  // namespace

std::string ScreenCapture::EncodeBlackPng(int width, int height) {
  RgbaImage black;
  black.width = std::clamp(width, 1, Png::kMaxSide);
  black.height = std::clamp(height, 1, Png::kMaxSide);
  // Widened before multiplying, so large sides do not overflow int.
  black.bytes.resize(static_cast<size_t>(black.width) * static_cast<size_t>(black.height) * 4, 0);
  // Sets alpha only: a 2x1 image has 8 bytes, and 3 and 7 become 255.
  for (size_t i = 3; i < black.bytes.size(); i += 4) black.bytes[i] = 255;
  const std::vector<uint8_t> png = Png::EncodeRgba(black);
  return std::string(png.begin(), png.end());
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
  CaptureState& s = State();
  s.requests.push_back(path);
  // An absolute path replaces the base folder, as the path operator defines.
  const fs::path target = s.baseFolder.empty() ? fs::path(path) : fs::path(s.baseFolder) / path;
  std::error_code ec;
  // A bare file name has no folder to make.
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
      Log::Error("capture: cannot make the folder of " + target.string() + " (" + ec.message() + ")");
      return false;
    }
  }
  std::string png;
  try {
    png = EncodeBlackPng(Screen::Width(), Screen::Height());
  } catch (const PngError& e) {
    Log::Error("capture: cannot encode the screenshot " + target.string() + " (" + e.what() + ")");
    return false;
  }
  std::string error;
  if (!Png::WriteFileAtomic(target, png.data(), png.size(), &error)) {
    Log::Error("capture: " + error);
    return false;
  }
  return true;
}

void ScreenCapture::SetBaseFolder(const std::string& folder) { State().baseFolder = folder; }

const std::vector<std::string>& ScreenCapture::Requests() { return State().requests; }

// Forgets the base folder too.
void ScreenCapture::ResetForTests() { State() = CaptureState{}; }

}  // namespace Engine
