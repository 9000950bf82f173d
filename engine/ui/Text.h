#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Graphic.h"
#include "engine/ui/Material.h"

namespace Engine {

enum class TextAnchor : int {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A text label as data with a fixed, fake font so layout is deterministic:
//   advance of a code point = fontSize x (0.5 below U+1100, else 1.0)
// (Latin narrow, Hangul and CJK full width); line height = fontSize x
// lineSpacing. With richText, tags such as <color=#ff0000>, </b>, <size=20>
// are not shown and take no room. Lines break at '\n'; with Wrap overflow a
// line also breaks before the character that would pass the rectangle's width.
class Text : public Graphic {
 public:
  enum class HorizontalWrapMode : int { Wrap = 0, Overflow = 1 };
  enum class VerticalWrapMode : int { Truncate = 0, Overflow = 1 };

  Text() = default;
  Text(const Text&) = default;

  const std::string& text() const { return text_; }
  void SetText(std::string value);
  // SetText that copies into the label's own storage: no allocation once it has room.
  void AssignText(std::string_view value);
  // Counts the changes of text(): a writer that caches what it showed can tell
  // whether someone else has written since.
  uint32_t textRevision() const { return textRevision_; }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  bool richText() const { return richText_; }
  void SetRichText(bool value);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float value);
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  TextAnchor alignment = TextAnchor::UpperLeft;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  std::string fontName = "Default";
  MaterialPtr material;

  // Shown characters (code points without tags and line breaks).
  int characterCount() const;
  int lineCount() const;
  // Left edge of shown character i, relative to the rectangle's left edge,
  // after alignment within the rectangle's width.
  float characterX(int index) const;
  // Line of shown character i.
  int characterLine(int index) const;
  float preferredWidth() const;
  float preferredHeight() const;
  // Text without rich-text tags.
  std::string visibleText() const;

  static float GlyphAdvance(char32_t codePoint, int fontSize);

  bool RaycastContains(Vector2 screenPosition) const override;
  int RaycastSortOrder() const override;
  ENGINE_COMPONENT(Text)

 private:
  struct Glyph {
    char32_t code;
    float x;
    int line;
  };
  void Layout() const;
  float RectWidth() const;

  std::string text_;
  uint32_t textRevision_ = 0;
  int fontSize_ = 14;
  bool richText_ = true;
  float lineSpacing_ = 1.0f;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Overflow;

  mutable bool dirty_ = true;
  mutable float laidOutWidth_ = -1.0f;
  mutable std::vector<Glyph> glyphs_;
  mutable std::vector<float> lineWidths_;
};

}  // namespace Engine
