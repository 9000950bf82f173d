/*
 * Checks camera captures and the component that saves one to disk, using a small fake screen and a
 * renderer with predictable pixels. The fixture sets up a main camera whose PaintRenderer notes
 * each drawing request and whether a matching target was attached. Tests then capture through
 * ScreenshotTools, or step the world until a Screenshot component writes its file. Screen size,
 * render quality, data path, log listeners and the world are global, so SetUp saves or replaces
 * them and TearDown puts them back or resets them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderTexture.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/image/Png.h"
#include "sprite/image/Screenshot.h"
#include "sprite/image/ScreenshotTools.h"

namespace fs = std::filesystem;
using Engine::Color;
using Quill::Tools::ScreenshotTools;

namespace {

// Paints pixel (x, y) with (x / 100.3, y / 100.3, 0.5004, 1), off the 8-bit
// grid, except the bottom-left corner, and keeps the sizes it was asked for
// and whether the camera drew into a target of that size.
class PaintRenderer : public Engine::ICameraRenderer {
 public:
  // Unlike the painted gradient in all four channels, so a read from another pixel or a flipped
  // image cannot pass for the corner.
  static constexpr Color kCorner{0.9f, 0.1f, 0.2f, 0.3f};
  // One request, with whether the camera's target at that moment was created, had the same size
  // and held 24 depth bits.
  struct Ask {
    int w, h;
    bool intoTarget;
  };
  std::vector<Ask> asked;
  Engine::Texture2D Render(const Engine::Camera& camera, int w, int h) override {
    // Looked up during the drawing, because the target is detached again once the capture is done.
    auto target = Engine::RenderTexture::CameraTarget(camera);
    asked.push_back(
        {w, h,
         target && target->IsCreated() && target->width() == w && target->height() == h && target->depth() == 24});
    Engine::Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t.SetPixel(x, y, {x / 100.3f, y / 100.3f, 0.5004f, 1.0f});
    // Comes after the loop, which has already painted this pixel. In a 1 x 1 image the corner is
    // all there is.
    t.SetPixel(0, 0, kCorner);
    return t;
  }
};

// Sends an expected colour through the same byte conversion as a capture, so tests can compare
// exactly. A blue of 0.5004 is 127.602 in bytes, not a whole number, so a capture that kept the
// float would fail.
Color AtBytes(Color c) {
  return {Engine::Png::ToByte(c.r) / 255.0f, Engine::Png::ToByte(c.g) / 255.0f, Engine::Png::ToByte(c.b) / 255.0f,
          Engine::Png::ToByte(c.a) / 255.0f};
}

class CaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    // Kept so that TearDown can put back the size that later tests expect.
    screenW = Engine::Screen::Width();
    screenH = Engine::Screen::Height();
    Engine::Screen::SetResolution(40, 20);
    quality = ScreenshotTools::renderQuality();
    // 10 pixels high: the capture is 20 x 10 at this screen's aspect.
    ScreenshotTools::SetRenderQuality(static_cast<ScreenshotTools::RenderQuality>(10));
    Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
    // The tag is what makes this the main camera, which the capture functions look for.
    go->SetTag("MainCamera");
    camera = go->AddComponent<Engine::Camera>();
    camera->backgroundColor = {0.25f, 0.5f, 0.75f, 1.0f};
    painter = std::make_shared<PaintRenderer>();
    camera->renderer = painter;
    dataFolder = fs::temp_directory_path() / ("sprite-capture-" + std::to_string(::getpid()));
    fs::remove_all(dataFolder);
    Engine::Application::SetPersistentDataPath(dataFolder.string());
    token = Engine::Log::AddListener(
        [this](Engine::LogType, std::string_view message, std::string_view) { logs.emplace_back(message); });
  }
  void TearDown() override {
    // The listener captures `this`, so it must go before the fixture does.
    Engine::Log::RemoveListener(token);
    ScreenshotTools::SetRenderQuality(quality);
    Engine::Screen::SetResolution(screenW, screenH);
    Engine::World::Reset();
    Engine::Application::ResetForTests();
    fs::remove_all(dataFolder);
  }

  ScreenshotTools::RenderQuality quality{};
  int screenW = 0, screenH = 0;
  // Belongs to the world: the pointer is no longer valid after a reset or once its object is
  // destroyed.
  Engine::Camera* camera = nullptr;
  // Shared with the camera, so a test can read the requests after a capture.
  std::shared_ptr<PaintRenderer> painter;
  fs::path dataFolder;
  std::vector<std::string> logs;
  int token = 0;
};

TEST_F(CaptureTest, CaptureIsOneRenderingThroughItsOwnTargetAtByteDepth) {
  struct Case {
    int w, h;  // -1: the overload without a size
    int wantW, wantH;
  };
  for (const Case& k : {Case{-1, -1, 20, 10}, Case{7, 3, 7, 3}, Case{1, 1, 1, 1}}) {
    painter->asked.clear();
    const int renders = Engine::RenderTexture::RenderCount(*camera);
    // Both counters are global and keep growing, so the test compares differences and not totals.
    const int reclaims = Engine::Resources::collectRequests();
    Engine::Texture2D shot = k.w < 0 ? ScreenshotTools::ScreenShot() : ScreenshotTools::ScreenShot(k.w, k.h);
    ASSERT_EQ(shot.width(), k.wantW) << k.w;
    ASSERT_EQ(shot.height(), k.wantH) << k.w;
    // Exactly one drawing, and fatal because the next line reads the first entry.
    ASSERT_EQ(painter->asked.size(), 1u);
    EXPECT_TRUE(painter->asked[0].intoTarget) << "drawn into a target of the capture's size with 24 depth bits";
    EXPECT_EQ(Engine::RenderTexture::RenderCount(*camera), renders + 1);
    EXPECT_EQ(Engine::RenderTexture::CameraTarget(*camera), nullptr) << "the camera gets its normal target back";
    EXPECT_EQ(Engine::Resources::collectRequests(), reclaims + 1);
    EXPECT_EQ(shot.GetPixel(0, 0), AtBytes(PaintRenderer::kCorner));
    const Color last{(k.wantW - 1) / 100.3f, (k.wantH - 1) / 100.3f, 0.5004f, 1.0f};
    // At 1 x 1 the last pixel is the corner itself, which does not hold the gradient's colour.
    if (k.wantW > 1) {
      EXPECT_EQ(shot.GetPixel(k.wantW - 1, k.wantH - 1), AtBytes(last));
    }
  }
}

TEST_F(CaptureTest, FirstPixelIsTheCornerOfAFullSizeRendering) {
  const Color c = ScreenshotTools::ReadFirstPixel();
  EXPECT_EQ(c, AtBytes(PaintRenderer::kCorner));
  // The colour is read from a whole 20 x 10 rendering and not from a 1 x 1 one, in which the
  // corner could look different.
  ASSERT_EQ(painter->asked.size(), 1u);
  EXPECT_EQ(painter->asked[0].w, 20);
  EXPECT_EQ(painter->asked[0].h, 10);
  EXPECT_TRUE(painter->asked[0].intoTarget);
  EXPECT_EQ(Engine::RenderTexture::CameraTarget(*camera), nullptr);
}

TEST_F(CaptureTest, WithoutAMainCameraNothingIsCapturedAndItIsLogged) {
  Engine::Object::Destroy(camera->gameObject());
  // Gives the world a frame to carry out the destruction before the camera is looked up.
  Engine::World::Step(1.0f / 64);
  EXPECT_TRUE(ScreenshotTools::ScreenShot().empty());
  EXPECT_EQ(ScreenshotTools::ReadFirstPixel(), Color::clear());
  EXPECT_FALSE(logs.empty());
}

TEST_F(CaptureTest, ScreenshotIsSavedOnceAfterItsDelayAndNotBefore) {
  // Without a renderer the picture is the plain background, so the saved pixel can be compared
  // with one known colour.
  camera->renderer = nullptr;  // the background colour only
  Engine::GameObject* go = Engine::GameObject::Create("Shot");
  auto* shot = go->AddComponent<Quill::TwoD::Screenshot>();
  EXPECT_EQ(shot->m_FileName, "screenshot.png");
  shot->m_ShotTime = 2.0f;
  const fs::path file = dataFolder / "screenshot.png";
  int saves = 0;
  // 256 steps are 4 seconds, twice the delay, which leaves time for an unwanted second save to
  // show.
  for (int frame = 1; frame <= 64 * 4; ++frame) {
    Engine::World::Step(1.0f / 64);
    // 2 seconds are 128 steps. The file must be absent up to step 127 and present at step 129;
    // step 128 itself may go either way.
    if (frame < 2 * 64) {
      ASSERT_FALSE(fs::exists(file)) << "written at frame " << frame;
    }
    if (frame == 2 * 64 + 1) {
      ASSERT_TRUE(fs::exists(file)) << "not written a frame after its delay";
    }
  }
  // A second save would overwrite the same file and leave no trace on disk, so the log lines are
  // counted.
  for (const std::string& l : logs) saves += l == "sprite: screenshot saved to " + file.string() ? 1 : 0;
  EXPECT_EQ(saves, 1);
  auto png = Engine::Png::Read(file);
  ASSERT_TRUE(png.image) << png.error;
  EXPECT_EQ(png.image->width(), 20);
  EXPECT_EQ(png.image->height(), 10);
  EXPECT_EQ(png.image->GetPixel(19, 9), AtBytes(camera->backgroundColor));
  // No temporary file is left beside it.
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dataFolder)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u);
}

TEST_F(CaptureTest, ScreenshotThatCannotBeWrittenOrLeadsOutOfTheDataFolderIsRefused) {
  fs::create_directories(dataFolder);
  Engine::GameObject* go = Engine::GameObject::Create("Shot");
  auto* shot = go->AddComponent<Quill::TwoD::Screenshot>();
  shot->m_FileName = "taken";
  fs::create_directories(dataFolder / "taken");  // a folder stands where the file would go
  EXPECT_FALSE(shot->Save(Engine::Texture2D(2, 2, Color::white())));
  // A failed save leaves what was there in place and does not swap the folder for a file.
  EXPECT_TRUE(fs::is_directory(dataFolder / "taken"));
  EXPECT_FALSE(logs.empty());
  EXPECT_FALSE(shot->Save(Engine::Texture2D()));
  for (const std::string& bad : {std::string("../escape.png"), std::string("/tmp/escape.png"), std::string("")}) {
    shot->m_FileName = bad;
    EXPECT_FALSE(shot->Save(Engine::Texture2D(2, 2, Color::white()))) << bad;
  }
  // The place where "../escape.png" would have landed.
  EXPECT_FALSE(fs::exists(dataFolder.parent_path() / "escape.png"));
  // A subfolder inside the data folder is allowed, and Save() creates it: nothing here made
  // "shots" beforehand.
  shot->m_FileName = "shots/first.png";
  EXPECT_TRUE(shot->Save(Engine::Texture2D(2, 2, Color::white())));
  EXPECT_TRUE(fs::exists(dataFolder / "shots" / "first.png"));
}

}  // namespace
