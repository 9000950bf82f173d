#pragma once
#include <string>
#include <vector>

namespace Engine {

// Screenshots as files. Nothing draws in this engine, so a capture is an
// opaque black PNG of the screen's size; the request is recorded all the
// same. The file is written beside its final name and renamed into place, so
// a reader never sees half an image; missing folders are made.
class ScreenCapture {
 public:
  // `path` is relative to the base folder (the working folder unless set).
  // False, logged, when the folder or the file cannot be written.
  static bool CaptureScreenshot(const std::string& path);

  static void SetBaseFolder(const std::string& folder);
  // Paths asked for, in order, whether or not the write succeeded.
  static const std::vector<std::string>& Requests();
  static void ResetForTests();

  // The PNG bytes of an opaque black image; sides are held to 1..Png::kMaxSide.
  // Throws PngError when libpng fails.
  static std::string EncodeBlackPng(int width, int height);
};

}  // namespace Engine
