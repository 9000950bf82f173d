/*
 * Checks capture sizing, texture resizing and the trimming of sprite frames on textures built in
 * memory, so expected pixels can be worked out by hand. The resize tests mostly read a ramp whose
 * colour encodes its coordinates. The trim tests pack body textures, with optional shadow and
 * colour layers, into one frame set, then ask for a common bound or hand a bound to Trim, which
 * rewrites the set in place. The boolean given to both calls decides whether alpha counts when
 * pixels are compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sprite/baking/FrameTrim.h"
#include "sprite/image/ScreenshotTools.h"
#include "sprite/image/TextureTools.h"

using Engine::Color;
using Engine::Texture2D;
using Quill::Tools::ScreenshotTools;
using Quill::Tools::TextureTools;
using Quill::TwoD::DirectionFrames;
using Quill::TwoD::FrameTrim;
using Quill::TwoD::QuillRect;
using Filter = TextureTools::ImageFilterMode;

namespace {

// Pixel (x, y) holds (x / 10, y / 10, 0.5, 1), so each source cell is known.
Texture2D Ramp(int w, int h) {
  Texture2D t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t.SetPixel(x, y, {x / 10.0f, y / 10.0f, 0.5f, 1.0f});
  return t;
}

// The width is the first argument times the screen's aspect ratio, rounded: 1024 * 1920 / 1080 is
// 1820.4 and gives 1820, 512 * 2400 / 1080 is 1137.8 and gives 1138.
TEST(TextureTools, CaptureWidthFollowsTheScreenHalvesToEven) {
  EXPECT_EQ(ScreenshotTools::MaxWidthFor(1024, 1920, 1080), 1820);
  EXPECT_EQ(ScreenshotTools::MaxWidthFor(512, 2400, 1080), 1138);
  EXPECT_EQ(ScreenshotTools::MaxWidthFor(2, 5, 4), 2);  // 2.5 goes to the even 2
}

TEST(TextureTools, AverageMeansTheCoveredBox) {
  Texture2D src = Ramp(4, 4);
  Texture2D out = TextureTools::ResizeTexture(src, Filter::Average, 0.5f);
  ASSERT_EQ(out.width(), 2);
  ASSERT_EQ(out.height(), 2);
  EXPECT_FLOAT_EQ(out.GetPixel(0, 0).r, 0.0f);
  EXPECT_FLOAT_EQ(out.GetPixel(0, 0).g, 0.0f);
  // The mean 0.15 shows that column 3 stays out of the box; with it the result would be 0.2.
  // Output pixel 0 averages column 0 alone, hence the zeros above.
  EXPECT_FLOAT_EQ(out.GetPixel(1, 1).r, 0.15f);  // columns 1 and 2
  EXPECT_FLOAT_EQ(out.GetPixel(1, 1).g, 0.15f);  // rows 1 and 2
  EXPECT_FLOAT_EQ(out.GetPixel(1, 0).r, 0.15f);
  EXPECT_FLOAT_EQ(out.GetPixel(1, 0).g, 0.0f);
}

TEST(TextureTools, NearestAndBilinerSampleEveryOtherPixelOnHalving) {
  Texture2D src = Ramp(4, 4);
  for (Filter f : {Filter::Nearest, Filter::Biliner}) {
    Texture2D out = TextureTools::ResizeTexture(src, f, 0.5f);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c) EXPECT_EQ(out.GetPixel(c, r), src.GetPixel(2 * c, 2 * r)) << c << "," << r;
  }
  // At scale 1 nearest sampling must be an exact copy.
  Texture2D same = TextureTools::ResizeTexture(src, Filter::Nearest, 1.0f);
  EXPECT_EQ(same.GetPixels(), src.GetPixels());
  // Enlarging stays inside the source: the last row and column are clamped.
  Texture2D big = TextureTools::ResizeTexture(src, Filter::Biliner, 2.0f);
  // Output pixel 7 at scale 2 falls on 3.5 in the source, past the last index 3.
  EXPECT_EQ(big.GetPixel(7, 7), src.GetPixel(3, 3));
}

TEST(TextureTools, ResizeFrom1820x1024AtOneFifth) {
  Texture2D out = TextureTools::ResizeTexture(Ramp(1820, 1024), Filter::Average, 0.2f);
  EXPECT_EQ(out.width(), 364);
  // Sizes are rounded, since truncation would give 204.
  EXPECT_EQ(out.height(), 205);  // 204.8
}

// Shadows and colours start as empty slots, one per body frame, so a test fills just the layers it
// needs. The sizes are read from f.body because the parameter has already been moved from.
DirectionFrames Frames(std::vector<Texture2D> body) {
  DirectionFrames f;
  f.body = std::move(body);
  f.shadows.resize(f.body.size());
  f.colors.resize(f.body.size());
  return f;
}

// Both ends of a range are included, so x from 10 to 19 paints ten columns.
void Fill(Texture2D& t, int x0, int x1, int y0, int y1, Color c) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) t.SetPixel(x, y, c);
}

TEST(FrameTrim, BoundHoldsTheContentOfEveryFrame) {
  Texture2D a(50, 50), b(50, 50);
  Fill(a, 10, 19, 5, 40, Color::white());
  Fill(b, 15, 30, 5, 40, Color::white());
  auto frames = Frames({a, b, Texture2D(50, 50)});
  auto r = FrameTrim::GetMaxBound(frames, Color::clear(), false);
  ASSERT_TRUE(r);
  // The union covers columns 10 to 30 and rows 5 to 40, which is 21 by 36. The blank third frame
  // adds nothing.
  EXPECT_EQ(*r, QuillRect(10, 5, 21, 36));
  FrameTrim::Trim(frames, *r, Color::clear(), {0, 0, 0, 0.5f}, false);
  // Even the blank frame is cut to the common rectangle, which keeps the frames aligned with one
  // another.
  EXPECT_EQ(frames.body[2].width(), 21);
  // Pixel (5, 0) was (15, 5) before the cut, the first white corner of b.
  EXPECT_EQ(frames.body[1].GetPixel(5, 0), Color::white());
  // Without content in any frame there is no bound, so a caller has to test the result before
  // dereferencing it.
  EXPECT_FALSE(FrameTrim::GetMaxBound(Frames({Texture2D(8, 8)}), Color::clear(), false));
}

TEST(FrameTrim, ParticleFramesCountOpaqueBlackAsBackground) {
  Texture2D t(6, 6, Color::black());
  t.SetPixel(4, 2, {0.5f, 0.2f, 0.0f, 1.0f});
  auto r = FrameTrim::GetMaxBound(Frames({t}), Color::black(), true);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, QuillRect(4, 2, 1, 1));
  t.SetPixel(1, 1, Color::clear());  // transparent black is content here
  // The new pixel (1, 1) joins (4, 2), so the bound spans columns 1 to 4 and rows 1 to 2.
  EXPECT_EQ(*FrameTrim::GetMaxBound(Frames({t}), Color::black(), true), QuillRect(1, 1, 4, 2));
}

TEST(FrameTrim, ColoursCompareAtAThousandth) {
  // Red differs by 0.0004, under the tolerance, and the alphas 0 and 1 are ignored.
  EXPECT_TRUE(FrameTrim::CompareColor({0.2f, 0.4f, 0.6f, 0}, {0.2004f, 0.4f, 0.6f, 1}));
  EXPECT_FALSE(FrameTrim::CompareColorAlpha({0.2f, 0.4f, 0.6f, 0.5f}, {0.2f, 0.4f, 0.6f, 0.502f}));
  EXPECT_EQ(FrameTrim::ColorKey({0.25f, 0.5f, 1, 0.1234f}), "RGBA(0.250, 0.500, 1.000, 0.123)");
  EXPECT_EQ(FrameTrim::StringToColor("RGBA(0.250, 0.500, 1.000, 0.123)"), (Color{0.25f, 0.5f, 1, 0.123f}));
  // Alpha follows the channel sums: background 1.5, tone 0.3, pixel 0.9, so (1.5 - 0.9) / (1.5 -
  // 0.3) * 0.5 = 0.25.
  EXPECT_NEAR(FrameTrim::GetAlphaOfColor({0.5f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f}, 0, 0.5f, {0.3f, 0.3f, 0.3f}), 0.25f,
              1e-6f);
}

TEST(FrameTrim, ShadowAlphaFollowsDarknessFromTheMostFrequentTone) {
  const Color mask{0.5f, 0.5f, 0.5f, 0};
  Texture2D body(4, 1, Color::white());
  Texture2D shadow(4, 1, {0.5f, 0.5f, 0.5f, 1});
  shadow.SetPixel(0, 0, {0.1f, 0.1f, 0.1f, 1});  // the tone, sum 0.3
  shadow.SetPixel(1, 0, {0.1f, 0.1f, 0.1f, 1});
  shadow.SetPixel(2, 0, {0.3f, 0.3f, 0.3f, 1});  // sum 0.9
  auto frames = Frames({body});
  frames.shadows[0] = shadow;
  FrameTrim::Trim(frames, {0, 0, 4, 1}, mask, {0.1f, 0.2f, 0.3f, 0.5f}, false);
  ASSERT_TRUE(frames.shadows[0]);
  const Texture2D& s = *frames.shadows[0];
  EXPECT_FLOAT_EQ(s.GetPixel(0, 0).a, 0.5f);
  EXPECT_NEAR(s.GetPixel(2, 0).a, 0.25f, 1e-6f);
  // A background pixel becomes fully transparent but still takes the shadow colour.
  EXPECT_FLOAT_EQ(s.GetPixel(3, 0).a, 0.0f);
  EXPECT_FLOAT_EQ(s.GetPixel(3, 0).b, 0.3f);
  // A darker pixel than the tone: sum 0.1 gives about 0.583.
  Texture2D dark = shadow;
  dark.SetPixel(3, 0, {0.1f / 3, 0.1f / 3, 0.1f / 3, 1});
  auto f2 = Frames({body});
  f2.shadows[0] = dark;
  FrameTrim::Trim(f2, {0, 0, 4, 1}, mask, {0, 0, 0, 0.5f}, false);
  // (1.5 - 0.1) / 1.2 * 0.5 is 0.583, so the shadow's own alpha 0.5 is not an upper limit.
  EXPECT_NEAR(f2.shadows[0]->GetPixel(3, 0).a, 0.5833f, 1e-3f);
}

TEST(FrameTrim, TiedTonesTakeTheFirstMetAndBackgroundOnlyShadowsAreDropped) {
  const Color mask{0.5f, 0.5f, 0.5f, 0};
  Texture2D shadow(2, 1);
  shadow.SetPixel(0, 0, {0.2f, 0.2f, 0.2f, 1});
  shadow.SetPixel(1, 0, {0.1f, 0.1f, 0.1f, 1});
  auto frames = Frames({Texture2D(2, 1, Color::white()), Texture2D(2, 1, Color::white())});
  frames.shadows[0] = shadow;
  frames.shadows[1] = Texture2D(2, 1, {0.5f, 0.5f, 0.5f, 1});
  FrameTrim::Trim(frames, {0, 0, 2, 1}, mask, {0, 0, 0, 1}, false);
  // Both tones occur once and the first becomes the reference. With the darker one as reference
  // this pixel would get (1.5 - 0.6) / (1.5 - 0.3) = 0.75.
  EXPECT_FLOAT_EQ(frames.shadows[0]->GetPixel(0, 0).a, 1.0f);
  EXPECT_FALSE(frames.shadows[1]);
}

// Background and tone have equal sums, so the range that alpha is scaled by is zero and the layer
// is dropped.
TEST(FrameTrim, ShadowToneAsBrightAsTheBackgroundGivesNoShadow) {
  const Color mask{0.5f, 0.5f, 0.5f, 0};
  Texture2D shadow(2, 1, {0.7f, 0.4f, 0.4f, 1});  // differs, but the same sum 1.5
  auto frames = Frames({Texture2D(2, 1, Color::white())});
  frames.shadows[0] = shadow;
  FrameTrim::Trim(frames, {0, 0, 2, 1}, mask, {0, 0, 0, 1}, false);
  EXPECT_FALSE(frames.shadows[0]);
}

TEST(FrameTrim, ColourLayerKeepsOnlyChangedPixels) {
  Texture2D body(3, 1, {0.2f, 0.2f, 0.2f, 1});
  Texture2D color = body;
  color.SetPixel(1, 0, {0.9f, 0.1f, 0.1f, 1});
  color.SetPixel(2, 0, {0.2f, 0.2f, 0.2f, 0.998f});  // alpha differs by 0.002
  auto frames = Frames({body});
  frames.colors[0] = color;
  FrameTrim::Trim(frames, {0, 0, 3, 1}, Color::clear(), {0, 0, 0, 1}, true);
  EXPECT_EQ(frames.colors[0]->GetPixel(0, 0), Color::clear());
  EXPECT_EQ(frames.colors[0]->GetPixel(1, 0), (Color{0.9f, 0.1f, 0.1f, 1}));
  // A difference in alpha alone, once above the thousandth, is enough to keep a pixel.
  EXPECT_FLOAT_EQ(frames.colors[0]->GetPixel(2, 0).a, 0.998f);
}

}  // namespace
