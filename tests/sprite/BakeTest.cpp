/*
 * Bakes small sprite sets into temporary folders and checks the files, printed lines and manager
 * states that result. BakeTest supplies a fresh folder and the sample config; its Bake() runs a
 * whole bake and refills the lines that Printed() searches. ManagerTest builds the scene from the
 * same kind of config but steps it frame by frame, with a capture source that records the views it
 * is asked for. Other tests call the path, image, clip and template helpers directly. The engine's
 * world and clock are global, so the fixtures reset the world before a test, and ManagerTest also
 * resets the world and the time scale afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "sprite/BakedSpriteSet.h"
#include "sprite/baking/SafePath.h"
#include "sprite/baking/SpriteBaker.h"
#include "engine/image/Png.h"

namespace fs = std::filesystem;
using Engine::Png;
using Quill::Tools::SafePath;
using Quill::TwoD::BakeConfig;
using Quill::TwoD::BakedSpriteSet;
using Quill::TwoD::SpriteBaker;

namespace {

// Without the environment variable the path is relative, so the tests then have to be started from
// the directory that holds "assets".
fs::path Assets() {
  const char* env = std::getenv("VANTREL_ASSETS");
  return env ? fs::path(env) : fs::path("assets");
}

// The fixture for whole bakes: it pairs one scratch folder with a copy of the sample config that a
// test may alter freely.
class BakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    // The process id and the test's name keep test processes that run side by side out of each
    // other's folders. A folder left by an earlier process with the same id is removed before use.
    tmp = fs::temp_directory_path() / ("sprite-bake-" + std::to_string(::getpid()) + "-" +
                                       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    std::string error;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
    // half-loaded config; TearDown still runs.
    ASSERT_TRUE(BakeConfig::Load(Assets() / "bake" / "sample.bake.json", sample, error)) << error;
  }
  void TearDown() override { fs::remove_all(tmp); }

  // Runs a bake to its end and returns the result. Clearing the lines first means that Printed(),
  // front() and back() speak of the latest bake, even when a test bakes several times. Without a
  // dump folder an empty path is passed.
  SpriteBaker::Result Bake(const BakeConfig& c, const fs::path& out, const fs::path& dump = {}) {
    lines.clear();
    return SpriteBaker::Run(c, {out, dump}, [this](const std::string& l) { lines.push_back(l); });
  }
  // Matches a whole line, not a part of it, so an expected text has to be complete.
  bool Printed(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

  // Every PNG under `a` decodes to the same pixels as its twin under `b`, and
  // both hold the same files.
  static void ExpectSamePictures(const fs::path& a, const fs::path& b) {
    // Paths are kept relative to `a`, so that the same name can be looked up under either root.
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(a))
      if (e.is_regular_file()) files.push_back(fs::relative(e.path(), a));
    size_t count = 0;
    for (const auto& e : fs::recursive_directory_iterator(b)) count += e.is_regular_file() ? 1 : 0;
    // Equal counts close the gap that the loop below leaves: it finds files missing from `b`, but
    // not extra ones there.
    EXPECT_EQ(files.size(), count);
    for (const fs::path& rel : files) {
      auto x = Png::Read(a / rel);
      auto y = Png::Read(b / rel);
      // Guards the dereferences below. A fatal assertion in a helper returns from the helper
      // alone, so the calling test goes on after it.
      ASSERT_TRUE(x.image && y.image) << rel;
      EXPECT_EQ(x.image->width(), y.image->width()) << rel;
      // Decoded pixels are compared and not file bytes, so a different PNG compression of the same
      // picture does not count as a difference.
      EXPECT_EQ(x.image->GetPixels(), y.image->GetPixels()) << rel;
    }
  }

  fs::path tmp;
  BakeConfig sample;
  // What the bake reported, in order. ManagerTest bakes do not go through Bake(), so its tests
  // fill this from a log listener instead.
  std::vector<std::string> lines;
};

TEST_F(BakeTest, SampleBakeWritesTheCommittedSetAndItsClips) {
  ASSERT_EQ(Bake(sample, tmp / "out"), SpriteBaker::Result::FINISH);
  EXPECT_EQ(lines.front(), "Please wait...");
  EXPECT_TRUE(Printed("Start generating sprites"));
  // Each direction's resize reports its share: 9 images per Knight direction.
  EXPECT_TRUE(Printed("11.11%"));
  // The first of the nine images gives 1/9 = 11.11%, and the ninth gives this line.
  EXPECT_TRUE(Printed("100.00%"));
  EXPECT_EQ(lines.back(), "Done!");
  ExpectSamePictures(tmp / "out" / "sprites", Assets() / "sprites");
  for (int d = 0; d < 4; ++d) {
    EXPECT_TRUE(fs::exists(tmp / "out" / "anims" / "Knight" / "Attack" / ("Attack" + std::to_string(d) + ".anim")));
  }
  // Particles have no shadow or colour layer.
  EXPECT_FALSE(fs::exists(tmp / "out" / "sprites" / "Spark" / "Spark" / "0" / "s0.png"));
  // Reads the written folder back through the runtime loader, so the baker's file naming and the
  // loader's expectations are checked against each other.
  BakedSpriteSet set = BakedSpriteSet::Load(tmp / "out" / "sprites" / "Knight" / "Attack");
  ASSERT_EQ(set.directions.size(), 4u);
  EXPECT_EQ(set.frameCount(), 3);
  EXPECT_TRUE(set.errors.empty());
  // Each clip plays its direction's files at the generator's rate over its length.
  std::ifstream in(tmp / "out" / "anims" / "Knight" / "Attack" / "Attack2.anim");
  // With exceptions switched off, a missing or malformed clip parses to a discarded value. The
  // is_object() check then reports it as a plain test failure before any key is read.
  const nlohmann::json clip = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(clip.is_object());
  EXPECT_EQ(clip["frameRate"], 3.0);
  EXPECT_EQ(clip["duration"], 1.0);
  EXPECT_EQ(clip["loop"], false);
  // Three frames follow from the two values above: 3 frames a second over 1 second.
  ASSERT_EQ(clip["frames"].size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    for (const char* layer : {"body", "shadow", "color"}) {
      const std::string path = clip["frames"][i][layer].get<std::string>();
      // Searching backwards from position 0 can only match at the start, so this is a prefix test.
      // It has to be fatal, because substr(7) below throws on a string shorter than the prefix.
      ASSERT_EQ(path.rfind("Assets/", 0), 0u) << path;
      // The bake's output folder stands in for "Assets": dropping the 7 characters of "Assets/"
      // turns "Assets/sprites/Knight/Attack/2/s1.png" into a path below tmp / "out".
      EXPECT_TRUE(fs::exists(tmp / "out" / path.substr(7))) << path;
    }
  }
  EXPECT_EQ(clip["frames"][1]["shadow"], "Assets/sprites/Knight/Attack/2/s1.png");
}

// The first bake also dumps its captures, and the second reads them in place of rendering. Equal
// results show that a dump holds what the later steps of a bake need.
TEST_F(BakeTest, BakeFromDumpedCapturesReproducesTheSyntheticBake) {
  ASSERT_EQ(Bake(sample, tmp / "a", tmp / "dump"), SpriteBaker::Result::FINISH);
  BakeConfig frames = sample;
  // The source is chosen by the prefix "frames:", followed by the folder to read from.
  frames.captureSource = "frames:" + (tmp / "dump").string();
  ASSERT_EQ(Bake(frames, tmp / "b"), SpriteBaker::Result::FINISH);
  ExpectSamePictures(tmp / "a" / "sprites", tmp / "b" / "sprites");
}

// Each case starts again from the sample and spoils one setting, so the expected message can be
// traced to that setting alone.
TEST_F(BakeTest, OverlappingLinesFailValidationAndWriteNothing) {
  BakeConfig c = sample;
  // Equal heights leave no band between the two lines, which already counts as overlapping.
  c.lineTop = c.lineBot;
  EXPECT_EQ(Bake(c, tmp / "out"), SpriteBaker::Result::VALIDATION_FAILED);
  EXPECT_TRUE(Printed("The top line and bot line MUST NOT be overlapping on the Game View!"));
  // The output folder was never made by the test, so its absence shows that validation comes
  // before the first write.
  EXPECT_FALSE(fs::exists(tmp / "out"));
  c = sample;
  c.outputTemplates = {"Knight", "Extra"};
  EXPECT_EQ(Bake(c, tmp / "out"), SpriteBaker::Result::VALIDATION_FAILED);
  EXPECT_TRUE(Printed("outputTemplates must have one entry per character: run Quill / TwoD / Multi Characters"));
  c = sample;
  c.characters.clear();
  EXPECT_EQ(Bake(c, tmp / "out"), SpriteBaker::Result::VALIDATION_FAILED);
  EXPECT_TRUE(Printed("You must to assign your characters to SpriteGeneratorCharacterManager"));
  c = sample;
  // The generators still ask for "Idle", so removing the clips leaves them with a name that
  // nothing provides.
  c.clips.clear();
  EXPECT_EQ(Bake(c, tmp / "out"), SpriteBaker::Result::VALIDATION_FAILED);
  EXPECT_TRUE(Printed("validation: the subject has no clip \"Idle\""));
}

TEST_F(BakeTest, OnlyMaskedDirectionsAndChosenCharactersAreBaked) {
  BakeConfig c = sample;
  // The mask has one bit per direction: 5 is binary 101, which selects directions 0 and 2 and
  // leaves out 1.
  c.directionMask = 5;
  c.characters = {{"A", false}, {"B", true}, {"C", false}};
  // A non-empty template list needs one entry per character, and there are three now. With no
  // templates the output folder takes the character's own name, here "B".
  c.outputTemplates.clear();
  c.generators.resize(1);
  ASSERT_EQ(Bake(c, tmp / "out"), SpriteBaker::Result::FINISH);
  EXPECT_FALSE(fs::exists(tmp / "out" / "sprites" / "A"));
  EXPECT_FALSE(fs::exists(tmp / "out" / "sprites" / "C"));
  const fs::path idle = tmp / "out" / "sprites" / "B" / "Idle";
  EXPECT_TRUE(fs::exists(idle / "0" / "0.png"));
  EXPECT_FALSE(fs::exists(idle / "1"));
  // The folder is the direction and the file is the frame, so this is the third frame of direction
  // 2.
  EXPECT_TRUE(fs::exists(idle / "2" / "2.png"));
  // A gap is an empty direction when the set is read back.
  BakedSpriteSet set = BakedSpriteSet::Load(idle);
  // The size follows the highest direction found, 2, and not the number of folders. Direction
  // numbers therefore still work as indices when one in between is missing.
  ASSERT_EQ(set.directions.size(), 3u);
  EXPECT_TRUE(set.directions[1].body.empty());
}

// Bakes twice into the same folder, first with more frames, so the second run meets files that it
// does not overwrite.
TEST_F(BakeTest, RebakeRemovesOldFramesAndFramesSortByNumber) {
  BakeConfig c = sample;
  c.generators = {sample.generators[0]};
  c.generators[0].frameRate = 11;  // 11 frames: "10.png" sorts after "9.png"
  ASSERT_EQ(Bake(c, tmp / "out"), SpriteBaker::Result::FINISH);
  const fs::path dir = tmp / "out" / "sprites" / "Knight" / "Idle";
  BakedSpriteSet eleven = BakedSpriteSet::Load(dir);
  // Fatal, because index 10 below needs all eleven frames.
  ASSERT_EQ(eleven.frameCount(), 11);
  EXPECT_EQ(eleven.directions[0].body[10]->name, "10");
  // Sorting by text would give "0", "1", "10", "2" and put frame 10 at index 2; sorting by number
  // keeps index and name equal.
  EXPECT_EQ(eleven.directions[0].body[2]->name, "2");
  c.generators[0].frameRate = 3;
  ASSERT_EQ(Bake(c, tmp / "out"), SpriteBaker::Result::FINISH);
  EXPECT_FALSE(fs::exists(dir / "0" / "10.png"));
  // Leftover files 3.png to 10.png would be loaded as extra frames, so the loader has to count
  // three again.
  EXPECT_EQ(BakedSpriteSet::Load(dir).frameCount(), 3);
}

TEST_F(BakeTest, DirectionWithoutContentFailsAloneAndTheBakeGoesOn) {
  BakeConfig c = sample;
  // Nothing creates this folder, so no direction finds a capture to read.
  c.captureSource = "frames:" + (tmp / "no-captures").string();
  c.generators = {sample.generators[0]};
  EXPECT_EQ(Bake(c, tmp / "out"), SpriteBaker::Result::FAILED);
  // Directions 0 to 2 have no captures either, so a report for direction 3 shows that the earlier
  // failures did not stop the run.
  EXPECT_TRUE(Printed("bake: Knight / Idle direction 3 failed: no content in any frame"));
  EXPECT_EQ(lines.back(), "Done!");
  // A failed direction leaves no empty folder behind, which a loader could otherwise take for a
  // direction.
  EXPECT_FALSE(fs::exists(tmp / "out" / "sprites" / "Knight" / "Idle" / "0"));
}

TEST_F(BakeTest, GeneratorTypesAndSceneNamesAreCheckedWhenTheConfigIsRead) {
  struct Case {
    const char* config;
    bool loads;
  };
  // The first two rows differ in type, and neither names an animation: an image may do without
  // one, a character may not. The third row does name one, so its unknown type is what fails. The
  // last three show that scene names must match exactly: "FakeShadowEllipse" loads and "Fake" does
  // not.
  const Case cases[] = {
      {R"({"generators": [{"type": "image"}]})", true},  // a still names no animation
      {R"({"generators": [{"type": "character"}]})", false},
      {R"({"generators": [{"type": "sprite", "animationName": "Idle"}]})", false},
      {R"({"shadowType": "FakeShadowEllipse", "gamePlane": "VANTREL_CUSTOM", "generators": []})", true},
      {R"({"shadowType": "Fake", "generators": []})", false},
      {R"({"gamePlane": "YZ", "generators": []})", false},
  };
  for (const Case& k : cases) {
    const fs::path file = tmp / "config.bake.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load() opens it.
    std::ofstream(file) << k.config;
    BakeConfig c;
    std::string error;
    EXPECT_EQ(BakeConfig::Load(file, c, error), k.loads) << k.config;
    // The error text has to agree with the result: empty after a load, filled after a refusal.
    EXPECT_EQ(error.empty(), k.loads) << error;
  }
}

TEST_F(BakeTest, FakeShadowTakesNoShadowPassAndItsClipsShowTheSpriteOnThePlane) {
  BakeConfig c = sample;
  c.generators = {sample.generators[0]};
  // Bit 0 alone, so one direction is baked and the checks need to look at folder "0" only.
  c.directionMask = 1;
  c.realShadow = false;
  c.fakeShadow = true;
  c.fakeShadowSprite = "Shadows/Ellipse";
  c.gamePlane = Quill::TwoD::SpriteGeneratorManager::GamePlane::XY;
  ASSERT_EQ(Bake(c, tmp / "out"), SpriteBaker::Result::FINISH);
  const fs::path dir = tmp / "out" / "sprites" / "Knight" / "Idle" / "0";
  EXPECT_TRUE(fs::exists(dir / "0.png"));
  // No shadow picture is captured; the clip's frames refer to the named sprite instead.
  EXPECT_FALSE(fs::exists(dir / "s0.png"));
  std::ifstream in(tmp / "out" / "anims" / "Knight" / "Idle" / "Idle0.anim");
  const nlohmann::json clip = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(clip.is_object());
  EXPECT_EQ(clip["shadowType"], "FakeShadowEllipse");
  // On the XY plane the sprite needs no turn. The XZ plane gives 90 degrees about x, as the
  // AnimationGenerator test shows.
  EXPECT_EQ(clip["planeRotation"], (nlohmann::json{0.0, 0.0, 0.0}));
  ASSERT_EQ(clip["frames"].size(), 3u);
  for (const auto& frame : clip["frames"]) EXPECT_EQ(frame["shadow"], "Shadows/Ellipse");
}

TEST_F(BakeTest, PathsFromSettingsAreRefusedOutsideTheAssetFolder) {
  fs::create_directories(tmp / "assets");
  fs::create_directories(tmp / "victim" / "keep");
  // The plain name "link" contains no dots, yet it resolves to the folder beside the assets, so
  // looking at the text of a path would not be enough to refuse it.
  fs::create_symlink(tmp / "victim", tmp / "assets" / "link");
  for (const std::string& bad :
       {std::string("../victim"), std::string("link"), std::string("a/./b"), std::string(""), std::string("/abs")}) {
    BakeConfig c = sample;
    c.spritePath = bad;
    EXPECT_EQ(Bake(c, tmp / "assets"), SpriteBaker::Result::FAILED) << bad;
    // A bake clears old frames from its target, so "keep" would be at risk if one of these paths
    // were followed.
    EXPECT_TRUE(fs::exists(tmp / "victim" / "keep")) << bad;
  }
  BakeConfig c = sample;
  // The character's name becomes a folder name when there are no output templates, so it has to
  // meet the same rules as the sprite path.
  c.characters = {{"..", true}};
  c.outputTemplates.clear();
  EXPECT_EQ(Bake(c, tmp / "assets"), SpriteBaker::Result::FAILED);
  EXPECT_TRUE(fs::exists(tmp / "victim" / "keep"));
}

TEST(SafePath, JoinsOnlyPlainPartsUnderTheBase) {
  const fs::path base = fs::temp_directory_path();
  fs::path out;
  std::string error;
  EXPECT_TRUE(SafePath::Join(base, {"Textures/Gen", "Image"}, out, error)) << error;
  // The result starts from the canonical base: a temporary folder that is itself a symbolic link
  // appears resolved, and a comparison with the raw base could fail.
  EXPECT_EQ(out, fs::weakly_canonical(base) / "Textures" / "Gen" / "Image");
  // A part may hold several names, as "Textures/Gen" does, so the rules apply inside a part too:
  // "a/../b" is refused although it would end up under the base. The last row has a good first
  // part, which shows that later parts are checked as well.
  for (const std::vector<std::string>& parts :
       std::vector<std::vector<std::string>>{{}, {""}, {"."}, {".."}, {"a/../b"}, {"a\\b"}, {"a//b"}, {"x", ".."}}) {
    EXPECT_FALSE(SafePath::Join(base, parts, out, error)) << (parts.empty() ? "(none)" : parts[0]);
  }
}

TEST(BakedSpriteSet, BrokenFilesAreNullEntriesWithAnError) {
  const fs::path dir = fs::temp_directory_path() / "sprite-broken-set";
  fs::remove_all(dir);
  fs::create_directories(dir / "0");
  ASSERT_TRUE(Png::Write(dir / "0" / "0.png", Engine::Texture2D(2, 2, Engine::Color::white())));
  // The extension makes this file count as frame 1 although it cannot be decoded. It stays in the
  // list as a null entry, so later frames would keep their numbers.
  std::ofstream(dir / "0" / "1.png") << "not a picture";
  std::ofstream(dir / "0" / "notes.txt") << "ignored";
  BakedSpriteSet set = BakedSpriteSet::Load(dir);
  ASSERT_EQ(set.frameCount(), 2);
  EXPECT_TRUE(set.directions[0].body[0]);
  EXPECT_FALSE(set.directions[0].body[1]);
  // One error for the broken picture and none for the text file, which is passed over and not
  // counted as a frame.
  ASSERT_EQ(set.errors.size(), 1u);
  EXPECT_NE(set.errors[0].find("not a PNG file"), std::string::npos);
  EXPECT_TRUE(BakedSpriteSet::Load(dir / "missing").empty());
  fs::remove_all(dir);
}

}  // namespace

#include "engine/World.h"
#include "sprite/SpriteCharacterTemplate.h"

namespace {

// Builds a character from a template whose first animation names a committed baked set and whose
// second names a folder outside the assets. The refused path costs that animation its frames, but
// its animator is still created.
TEST(SpriteCharacterTemplate, BakedSetAddressesFillTheAnimatorsAndStayUnderTheAssetFolder) {
  Engine::World::Reset();
  Engine::TemplateSpec spec;
  spec.address = "KnightSprite";
  spec.params = nlohmann::json::parse(R"({"name": "Knight", "animations": [
      {"name": "Attack", "duration": 1.0, "frameEvents": [1], "bakedSet": "sprites/Knight/Attack"},
      {"name": "Escape", "duration": 1.0, "bakedSet": "../bake"}]})");
  Engine::GameObject* go = Quill::TwoD::SpriteCharacterTemplate::Build(spec, Assets());
  ASSERT_NE(go, nullptr);
  auto animators = go->GetComponents<Quill::TwoD::SpriteAnimator>();
  ASSERT_EQ(animators.size(), 2u);
  // Four directions of three frames: the size of the committed Attack set, which the sample bake
  // is also compared with.
  EXPECT_EQ(animators[0]->maxDirection(), 4);
  EXPECT_EQ(animators[0]->spriteMax(), 3);
  EXPECT_EQ(animators[0]->animationFrameEvents(), std::vector<int>{1});
  EXPECT_FALSE(animators[1]->hasFrames());
  Engine::World::Reset();
}

}  // namespace

#include "sprite/baking/ImageGenerator.h"

namespace {

TEST(ImageGenerator, WritesEachHeightAtTheScreensAspectUnderItsFolder) {
  const fs::path assets = fs::temp_directory_path() / "sprite-image-generator";
  fs::remove_all(assets);
  Quill::TwoD::ImageGenerator gen;
  EXPECT_EQ(gen.AssetRelativeFolder(), "Assets/Textures/Gen/Image");
  // Widths come from the 1920 x 1080 screen: a height of 45 gives 45 * 1920 / 1080 = 80, hence the
  // name Image_80x45.png. The zero in the middle does not stop the sizes after it.
  gen.m_Sizes = {{90}, {0}, {45}};
  std::vector<std::string> lines;
  ASSERT_TRUE(gen.Generate(Engine::Texture2D(320, 180, Engine::Color::white()), assets, 1920, 1080,
                           [&](const std::string& l) { lines.push_back(l); }));
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines.back(), "Done!");
  auto small = Png::Read(assets / "Textures" / "Gen" / "Image" / "Image_80x45.png");
  ASSERT_TRUE(small.image) << small.error;
  EXPECT_EQ(small.image->height(), 45);
  gen.m_Index = 0;
  // The image name is a folder below Textures/Gen, so ".." would climb out of it and Generate()
  // refuses.
  gen.imageName = "..";
  EXPECT_FALSE(gen.Generate(Engine::Texture2D(4, 4), assets, 4, 4, [](const std::string&) {}));
  fs::remove_all(assets);
}

}  // namespace

#include "engine/Camera.h"
#include "engine/Time.h"
#include "sprite/baking/CaptureSource.h"
#include "sprite/baking/SceneCapture.h"
#include "sprite/baking/SpriteGenerator.h"
#include "sprite/baking/SpriteGeneratorCharacterManager.h"
#include "sprite/baking/SpriteGeneratorManager.h"
#include "sprite/baking/SpriteParticleGenerator.h"

namespace {

using Quill::TwoD::CaptureView;
using Quill::TwoD::SpriteGeneratorManager;

// Draws as the synthetic renderer does and keeps every view it was asked for,
// with the game clock's scale at that moment.
class RecordingCapture : public Quill::TwoD::ICaptureSource {
 public:
  // One request to draw, with the state of the clock and the animator copied at that moment, since
  // both may change before a test looks at them.
  struct Shot {
    CaptureView view;
    float timeScale;
    float animatorSpeed;
  };
  // Points into the test fixture, which has to outlive this object. The fixture resets the world
  // in TearDown, while its vector still exists.
  std::vector<Shot>* shots;
  // Set after construction, because the manager belongs to the scene that is built first.
  Engine::Ref<SpriteGeneratorManager> manager;
  explicit RecordingCapture(std::vector<Shot>* s) : shots(s) {}
  Engine::Texture2D Capture(const CaptureView& v, int w, int h) override {
    // Stays at -1 when there is no manager or no animator, which keeps that case apart from a
    // speed of 0, a frozen pose.
    float speed = -1.0f;
    if (SpriteGeneratorManager* m = manager.Get())
      if (m->animator) speed = m->animator->speed;
    shots->push_back({v, Engine::Time::timeScale(), speed});
    return synthetic.Capture(v, w, h);
  }
  Quill::TwoD::SyntheticCapture synthetic;
};

// Runs the manager of a built scene frame by frame, keeping its states and labels.
class ManagerTest : public BakeTest {
 protected:
  // Builds the scene as a real bake does, then swaps the main camera's renderer for one that
  // records. The swap comes before the first step, so the calibration shot is recorded too. The
  // output goes to tmp / "out".
  Engine::Ref<SpriteGeneratorManager> Build(const BakeConfig& c) {
    Engine::World::Reset();
    // 1/64 is exact in binary, so adding up steps brings no rounding error into the timing checks.
    Engine::Time::SetFixedDeltaTime(1.0f / 64);
    std::string error;
    Engine::Ref<SpriteGeneratorManager> m = SpriteBaker::BuildScene(c, {tmp / "out", {}}, error);
    // GoogleTest's fatal assertions need a function returning void, so a failure is noted here and
    // the empty reference returned; callers assert on it themselves.
    EXPECT_TRUE(m) << error;
    if (!m) return m;
    auto source = std::make_unique<RecordingCapture>(&shots);
    source->manager = m;
    Engine::Camera::main()->renderer = std::make_shared<Quill::TwoD::SceneCapture>(std::move(source), m, fs::path());
    return m;
  }
  // Steps the world until the manager finishes or fails validation. The default limit is 600
  // seconds of game time at 64 steps a second, so a stuck bake becomes a failure and not a hang.
  void RunToEnd(Engine::Ref<SpriteGeneratorManager> m, int limit = 64 * 600) {
    for (int k = 0; k < limit && m; ++k) {
      Engine::World::Step(1.0f / 64);
      // Only changes are stored, so a state that lasts many frames appears once and a test can
      // compare the whole sequence.
      if (states.empty() || states.back() != m->state()) states.push_back(m->state());
      std::string label = m->label();
      if (labels.empty() || labels.back() != label) labels.push_back(label);
      if (m->state() == SpriteGeneratorManager::State::FINISH ||
          m->state() == SpriteGeneratorManager::State::VALIDATION_FAILED)
        return;
    }
    // Also reached when the manager disappears during the run, because the loop then ends early.
    ADD_FAILURE() << "the bake did not end";
  }
  void TearDown() override {
    Engine::World::Reset();
    // The clock is stopped during captures. A test that ends in the middle of a bake would
    // otherwise pass a stopped clock on to the next one.
    Engine::Time::SetTimeScale(1.0f);
    BakeTest::TearDown();
  }
  // Entry 0 is the calibration shot, so checks on baked frames start at index 1.
  std::vector<RecordingCapture::Shot> shots;
  std::vector<SpriteGeneratorManager::State> states;
  std::vector<std::string> labels;
};

TEST_F(ManagerTest, StatesAndLabelGoFromWaitThroughSetupToFinish) {
  BakeConfig c = sample;
  c.generators = {sample.generators[0]};
  c.directionMask = 1;
  auto m = Build(c);
  ASSERT_TRUE(m);
  RunToEnd(m);
  using S = SpriteGeneratorManager::State;
  EXPECT_EQ(states, (std::vector<S>{S::WAIT, S::SETUP, S::READY, S::GENERATING, S::FINISH}));
  // Makes the fixed label indices below valid.
  ASSERT_GE(labels.size(), 5u);
  EXPECT_EQ(labels[0], "Please wait...");
  EXPECT_EQ(labels[1], "");  // nothing while setting up
  EXPECT_EQ(labels[2], "Start generating sprites");
  EXPECT_EQ(labels[4], "11.11%");
  EXPECT_EQ(labels.back(), "Done!");
  // The calibration shot comes first, without a pass; then three frames of
  // shadow, body and colour, each with the game clock stopped.
  ASSERT_EQ(shots.size(), 1u + 9u);
  EXPECT_EQ(shots[0].view.pass, CaptureView::Pass::None);
  const CaptureView::Pass order[] = {CaptureView::Pass::Shadow, CaptureView::Pass::Body, CaptureView::Pass::Color};
  for (size_t k = 1; k < shots.size(); ++k) {
    // Three passes make up a frame. Shot 5, for example, has (5 - 1) % 3 = 1, the body pass, and
    // (5 - 1) / 3 = 1, the second frame.
    EXPECT_EQ(shots[k].view.pass, order[(k - 1) % 3]) << k;
    EXPECT_EQ(shots[k].view.frame, static_cast<int>((k - 1) / 3)) << k;
    EXPECT_EQ(shots[k].view.state, "Idle");
    EXPECT_FLOAT_EQ(shots[k].animatorSpeed, 1.0f);
  }
  // Frames fall a third of the clip apart on the game clock (to a frame or two).
  EXPECT_NEAR(shots[4].view.stateTime - shots[1].view.stateTime, 1.0f / 3, 2.0f / 64);
  // The clock runs again once the bake is over.
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(ManagerTest, CalibrationGivesTextureScaleAndShotSpeed) {
  BakeConfig c = sample;
  c.screenWidth = 1920;
  c.screenHeight = 1080;
  c.captureHeight = 1024;
  c.lineBot = 270;
  c.lineTop = 810;
  c.pixelHeight = 100;
  // With no generators the manager calibrates and then finishes, so the measured values can be
  // read without any baking.
  c.generators.clear();
  auto m = Build(c);
  ASSERT_TRUE(m);
  RunToEnd(m);
  EXPECT_EQ(m->state(), SpriteGeneratorManager::State::FINISH);
  // The lines are 810 - 270 = 540 pixels apart, half of the 1080-pixel screen. In a capture 1024
  // high that is 512 pixels, and shrinking them to 100 gives 100 / 512 = 0.1953125.
  EXPECT_FLOAT_EQ(m->textureScale(), 0.1953125f);
  // Two frames of 1/64 s pass between the noted time and the measurement.
  EXPECT_FLOAT_EQ(m->shotSpeed(), 1.0f / (2.0f / 64 + 0.125f));
  // The background as a render target holds it.
  EXPECT_NEAR(m->maskColorMeasured().r, shots[0].view.clearColor.r, 1.0f / 255);
  EXPECT_EQ(m->maskColorMeasured().a, 0.0f);
}

TEST_F(ManagerTest, MaskedDirectionsTurnTheRootAndRestoreIt) {
  BakeConfig c = sample;
  c.generators = {sample.generators[0]};
  c.generators[0].frameRate = 1;  // one frame: the pose is frozen
  c.maxDirection = 8;
  c.directionMask = 5;
  // Without shadow and colour each frame needs just the body pass: one calibration shot plus one
  // for each of two directions makes three.
  c.realShadow = false;
  c.colors = 0;
  auto m = Build(c);
  ASSERT_TRUE(m);
  RunToEnd(m);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[1].view.direction, 0);
  EXPECT_NEAR(shots[1].view.rootYaw, 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(shots[1].animatorSpeed, 0.0f);
  EXPECT_EQ(shots[2].view.direction, 2);
  // Eight directions are 45 degrees apart, so direction 2 stands at 90.
  EXPECT_NEAR(shots[2].view.rootYaw, 90.0f, 0.01f);
  EXPECT_NEAR(m->rootObject->localEulerAngles().y, 0.0f, 0.01f);
  EXPECT_TRUE(fs::exists(tmp / "out" / "sprites" / "Knight" / "Idle" / "2" / "0.png"));
  EXPECT_FALSE(fs::exists(tmp / "out" / "sprites" / "Knight" / "Idle" / "1"));
}

TEST_F(ManagerTest, ParticleFramesAndTheirLimits) {
  struct Case {
    float duration;
    int frames;  // -1: refused at set-up
  };
  for (Case k : {Case{0.3125f, 2}, Case{0.4375f, 4}, Case{0.125f, -1}}) {
    // Several bakes share this test, so what the last one recorded must go before the next starts.
    shots.clear();
    states.clear();
    BakeConfig c = sample;
    c.generators = {sample.generators[3]};
    c.generators[0].duration = k.duration;
    auto m = Build(c);
    ASSERT_TRUE(m);
    lines.clear();
    // The listener captures `this`, so it is removed right after the run, before any fatal
    // assertion could leave the test with it still registered.
    int token = Engine::Log::AddListener(
        [this](Engine::LogType, std::string_view message, std::string_view) { lines.emplace_back(message); });
    RunToEnd(m);
    Engine::Log::RemoveListener(token);
    if (k.frames < 0) {
      EXPECT_EQ(m->state(), SpriteGeneratorManager::State::VALIDATION_FAILED) << k.duration;
      EXPECT_TRUE(
          Printed("validation: particle generator \"Spark\" has 1 frames, fewer than its 2 textures per frame"));
      continue;
    }
    EXPECT_EQ(m->state(), SpriteGeneratorManager::State::FINISH) << k.duration;
    // Shadow and body per frame; the effect exists while it is captured.
    ASSERT_EQ(shots.size(), 1u + 2u * static_cast<size_t>(k.frames)) << k.duration;
    EXPECT_TRUE(shots.back().view.particleInstance);
    // Frame numbers start at 0, so the last one is one less than the count.
    EXPECT_EQ(shots.back().view.frame, k.frames - 1);
    // The cases bake into the same folder, so the run with four frames also has to replace the two
    // from the run before.
    EXPECT_EQ(BakedSpriteSet::Load(tmp / "out" / "sprites" / "Spark" / "Spark").frameCount(), k.frames);
  }
}

TEST_F(ManagerTest, FirstCharacterIsShownWhileCalibratingAndOnlyChosenOnesBake) {
  BakeConfig c = sample;
  c.characters = {{"A", false}, {"B", true}, {"C", false}};
  c.outputTemplates.clear();
  c.generators = {sample.generators[0]};
  c.directionMask = 1;
  auto m = Build(c);
  ASSERT_TRUE(m);
  // One step is enough to create the characters' state but not to finish calibrating. "A" is
  // visible here although it is not chosen for baking.
  Engine::World::Step(1.0f / 64);
  auto* man = Engine::FindObjectOfType<Quill::TwoD::SpriteGeneratorCharacterManager>();
  ASSERT_NE(man, nullptr);
  EXPECT_TRUE(man->characters[0]->gameObject()->activeSelf());
  EXPECT_FALSE(man->characters[1]->gameObject()->activeSelf());
  RunToEnd(m);
  EXPECT_EQ(m->characterIndex(), 1);
  // Shot 0 is left out because it shows the calibration character, "A".
  for (size_t k = 1; k < shots.size(); ++k) EXPECT_EQ(shots[k].view.character, "B");
}

TEST_F(ManagerTest, AStillImageTakesDirectionZeroOnceAndTheNextGeneratorFollowsOnce) {
  BakeConfig c = sample;
  BakeConfig::Generator still;
  still.type = "image";
  c.generators = {still, sample.generators[0]};
  c.maxDirection = 8;  // the still keeps its one direction
  c.directionMask = 1;
  auto m = Build(c);
  ASSERT_TRUE(m);
  // A turn that matches no direction's angle: at 45 degrees a direction, a still wrongly turned to
  // direction 0 would show up as 0 and not 30.
  m->rootObject->SetLocalRotation(Engine::Quaternion::Euler(0, 30, 0));
  lines.clear();
  int token = Engine::Log::AddListener(
      [this](Engine::LogType, std::string_view message, std::string_view) { lines.emplace_back(message); });
  RunToEnd(m);
  Engine::Log::RemoveListener(token);
  EXPECT_EQ(m->state(), SpriteGeneratorManager::State::FINISH);
  // Calibration, the still's shadow, body and colour, then the animation's
  // three frames: a second completion of the still would start it twice.
  ASSERT_EQ(shots.size(), 1u + 3u + 9u);
  const CaptureView::Pass order[] = {CaptureView::Pass::Shadow, CaptureView::Pass::Body, CaptureView::Pass::Color};
  for (size_t k = 1; k <= 3; ++k) {
    EXPECT_EQ(shots[k].view.pass, order[k - 1]);
    EXPECT_EQ(shots[k].view.direction, 0);
    EXPECT_NEAR(shots[k].view.rootYaw, 30.0f, 0.01f) << "a still is taken as the model stands";
  }
  // The shadow pass asks for the shadow without the model, the body pass for the model itself.
  EXPECT_TRUE(shots[1].view.shadowOnly);
  EXPECT_FALSE(shots[2].view.shadowOnly);
  // A still has no animation level, so its direction folder lies directly under the character's.
  const fs::path still0 = tmp / "out" / "sprites" / "Knight" / "0";
  EXPECT_TRUE(fs::exists(still0 / "0.png"));
  EXPECT_TRUE(fs::exists(still0 / "s0.png"));
  EXPECT_TRUE(fs::exists(still0 / "c0.png"));
  EXPECT_FALSE(fs::exists(still0 / "1.png"));
  EXPECT_TRUE(fs::exists(tmp / "out" / "anims" / "Knight" / "Knight0.anim"));
  EXPECT_TRUE(fs::exists(tmp / "out" / "sprites" / "Knight" / "Idle" / "0" / "2.png"));
  const auto created =
      std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("bake: created ", 0) == 0; });
  EXPECT_EQ(created, 2) << "the still logs its sprite and clip folders";
  // The root goes back to the rotation it had before the bake, not to zero.
  EXPECT_NEAR(m->rootObject->localEulerAngles().y, 30.0f, 0.01f);
}

}  // namespace

#include <nlohmann/json.hpp>

#include "sprite/baking/AnimationGenerator.h"
#include "sprite/baking/ImageGenerator2.h"

namespace {

using Quill::TwoD::AnimationGenerator;

// Sets the settings a bake takes from its manager and scene.
template <class Generator>
struct PathProbe : Generator {
  // The base class depends on the template parameter, so its members are found only through
  // this->. The character is copied and not moved, because an image generator needs it a second
  // time.
  void Set(const fs::path& assets, std::string spritePath, std::string animationPath, std::string character,
           std::string animation) {
    this->m_AssetFolder = assets;
    this->m_SpritePath = std::move(spritePath);
    this->m_AnimationPath = std::move(animationPath);
    this->m_CharacterName = character;
    this->m_AnimationName = std::move(animation);
    // A compile-time branch: m_ImageName is looked up only for the image generator, so the probe
    // also compiles for a generator that has no such member.
    if constexpr (std::is_same_v<Generator, Quill::TwoD::ImageGenerator2>) this->m_ImageName = character;
  }
};

TEST(SpriteGenerator, PathHelpersNameTheBakedSetsFilesAndFolders) {
  Engine::World::Reset();
  // The helpers return resolved paths, so the expected ones have to start from a resolved folder
  // as well.
  const fs::path assets = fs::weakly_canonical(fs::temp_directory_path());
  auto* go = Engine::GameObject::Create("Bake");
  auto* animation = go->AddComponent<PathProbe<Quill::TwoD::SpriteGenerator>>();
  auto* still = go->AddComponent<PathProbe<Quill::TwoD::ImageGenerator2>>();
  animation->Set(assets, "Sprites", "Anims/Clips", "Knight", "Walk");
  still->Set(assets, "Sprites", "Anims/Clips", "Knight", "");
  struct Case {
    Quill::TwoD::SpriteGenerator* g;
    std::string got, want;
  };
  // The helpers run while this table is being built, so the results belong to the settings above
  // and are not touched by the later calls to Set(). Numbers are not padded: frame 10 is "10.png".
  const Case cases[] = {
      {animation, animation->GetSpriteFilePath(10), "10.png"},
      {animation, animation->GetShadowSpriteFilePath(2), "s2.png"},
      {animation, animation->GetColorSpriteFilePath(0), "c0.png"},
      {animation, animation->GetAnimationClipFilePath(3), "Walk3.anim"},
      {animation, animation->GetSpriteFolderPathShort(1), "Assets/Sprites/Knight/Walk/1"},
      {animation, animation->GetSpriteFilePathShort(1, 10), "Assets/Sprites/Knight/Walk/1/10.png"},
      {animation, animation->GetShadowSpriteFilePathShort(0, 2), "Assets/Sprites/Knight/Walk/0/s2.png"},
      {animation, animation->GetColorSpriteFilePathShort(11, 0), "Assets/Sprites/Knight/Walk/11/c0.png"},
      {animation, animation->GetAnimationClipFolderPathShort(), "Assets/Anims/Clips/Knight/Walk"},
      {animation, animation->GetSpriteAnimFolderPathFull().string(), (assets / "Sprites/Knight/Walk").string()},
      {animation, animation->GetSpriteFolderPathFull(2).string(), (assets / "Sprites/Knight/Walk/2").string()},
      {animation, animation->GetAnimationClipFolderPathFull().string(), (assets / "Anims/Clips/Knight/Walk").string()},
      // A still has no animation level and is named after its image.
      {still, still->GetSpriteFolderPathShort(0), "Assets/Sprites/Knight/0"},
      {still, still->GetSpriteFilePathShort(0, 0), "Assets/Sprites/Knight/0/0.png"},
      {still, still->GetAnimationClipFilePath(0), "Knight0.anim"},
      {still, still->GetAnimationClipFolderPathFull().string(), (assets / "Anims/Clips/Knight").string()},
  };
  for (const Case& k : cases) EXPECT_EQ(k.got, k.want);
  // Settings that lead out of the asset folder give no full path to write to.
  for (const std::string& bad : {std::string("../x"), std::string(""), std::string("a//b")}) {
    animation->Set(assets, bad, bad, "Knight", "Walk");
    EXPECT_TRUE(animation->GetSpriteAnimFolderPathFull().empty()) << bad;
    EXPECT_TRUE(animation->GetSpriteFolderPathFull(0).empty()) << bad;
    EXPECT_TRUE(animation->GetAnimationClipFolderPathFull().empty()) << bad;
  }
  animation->Set(assets, "Sprites", "", "..", "Walk");
  // The sprite path is a good one here, so the character name ".." is what makes the result empty.
  EXPECT_TRUE(animation->GetSpriteFolderPathFull(0).empty());
  EXPECT_TRUE(animation->GetAnimationClipFolderPathFull().empty()) << "no clip folder without a clip path";
  Engine::World::Reset();
}

// A missing or malformed file gives a discarded value and throws nothing, so callers check
// is_object() before reading keys.
nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(AnimationGenerator, ClipShowsEachFramesSpritesOverItsLength) {
  using Shadow = Quill::TwoD::SpriteGeneratorManager::ShadowType;
  using Plane = Quill::TwoD::SpriteGeneratorManager::GamePlane;
  const fs::path dir = fs::temp_directory_path() / ("sprite-clip-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::vector<std::string> body{"b0", "b1", "b2"};
  // Frame 1 has no shadow here, and the colour list has gaps in the opposite places. A missing
  // sprite is written as null, so mixing up layers or frames would show.
  const std::vector<std::string> shadow{"s0", "", "s2"};
  const std::vector<std::string> color{"", "c1", ""};
  struct Case {
    Shadow type;
    Plane plane;
    std::string fake;
    std::vector<nlohmann::json> shadows;  // per frame
    nlohmann::json rotation;
  };
  const nlohmann::json null;
  // The captured shadows are written for RealShadow and NoShadow alike; only the fake type
  // replaces them. The plane sets the rotation: 90 degrees about x for XZ, none for XY and null
  // for the custom plane.
  const Case cases[] = {
      {Shadow::RealShadow, Plane::XZ, "", {"s0", null, "s2"}, {90.0, 0.0, 0.0}},
      {Shadow::NoShadow, Plane::XY, "", {"s0", null, "s2"}, {0.0, 0.0, 0.0}},
      // The fake shadow shows in every frame, whatever was captured.
      {Shadow::FakeShadowEllipse, Plane::VANTREL_CUSTOM, "Ellipse", {"Ellipse", "Ellipse", "Ellipse"}, null},
      {Shadow::FakeShadowEllipse, Plane::XZ, "", {null, null, null}, {90.0, 0.0, 0.0}},
  };
  for (const Case& k : cases) {
    AnimationGenerator clip;
    // The direction ends up in the file name, hence Walk7.anim below.
    clip.direction = 7;
    clip.rect = {1, 2, 3, 4};
    clip.shadowType = k.type;
    clip.gamePlane = k.plane;
    clip.fakeShadowSprite = k.fake;
    std::string error;
    // 1.5 seconds at 2 frames a second are three frames, the length of the lists passed in.
    ASSERT_TRUE(clip.GenerateSpriteAnimation(1.5f, 2.0f, false, body, "Body", shadow, "Shadow", dir, "Walk", color,
                                             "Color", &error))
        << error;
    const nlohmann::json j = ReadJson(dir / "Walk7.anim");
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["duration"], 1.5);
    EXPECT_EQ(j["frameRate"], 2.0);
    EXPECT_EQ(j["loop"], false);
    EXPECT_EQ(j["animation"], "Walk");
    EXPECT_EQ(j["renderers"], (nlohmann::json{{"body", "Body"}, {"shadow", "Shadow"}, {"color", "Color"}}));
    EXPECT_EQ(j["rect"], (nlohmann::json{1, 2, 3, 4}));
    EXPECT_EQ(j["planeRotation"], k.rotation);
    ASSERT_EQ(j["frames"].size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(j["frames"][i]["body"], body[i]);
      EXPECT_EQ(j["frames"][i]["shadow"], k.shadows[i]) << static_cast<int>(k.type) << " frame " << i;
      EXPECT_EQ(j["frames"][i]["color"], color[i].empty() ? null : nlohmann::json(color[i]));
    }
  }
  std::string error;
  // The folder is not created on demand: a missing one gives false and an error text.
  EXPECT_FALSE(AnimationGenerator().GenerateSpriteAnimation(1, 1, true, body, "", shadow, "", dir / "missing", "Walk",
                                                            color, "", &error));
  EXPECT_FALSE(error.empty());
  fs::remove_all(dir);
}

}  // namespace
