/*
 * Measures a text by walking its visible characters and adding up how far they reach on each side
 * of the pivot. Awake fixes the pixel-to-canvas rate, OnEnable clears the last results, and
 * Measure stores new ones and raises _changed.
 */
#include "framework/ui/BasicPreferredSizeUI.h"

#include <cmath>

#include "engine/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/device/Screen.h"
#include "framework/core/UtilsScreen.h"

namespace Drovane {

void BasicPreferredSizeUI::Awake() {
  _rate = UtilsScreen::GetScreenScale() >= 1.0f
              ? UtilsScreen::DEFAULT_WIDTH / static_cast<float>(Engine::Screen::Width())
              : UtilsScreen::DEFAULT_HEIGHT / static_cast<float>(Engine::Screen::Height());
}

void BasicPreferredSizeUI::OnEnable() {
  // With zeros here, the next Measure of a non-empty text cannot match the old values and measures
  // again.
  _prevCnt = 0;
  _prevLine = 0;
  _prevW = 0.0f;
  _prevH = 0.0f;
}

void BasicPreferredSizeUI::Measure() {
  Engine::Text* text = targetText.Get();
  if (!text || !isUpdateOn) return;
  _changed = false;
  const int count = text->characterCount();
  const int lines = text->lineCount();
  const float preferredW = text->preferredWidth();
  const float preferredH = text->preferredHeight();
  if (count == _prevCnt && lines == _prevLine && preferredW == _prevW && _prevH == preferredH) return;
  _prevCnt = count;
  _prevLine = lines;
  // Character edges are taken from the text rectangle's pivot, so the two
  // extents on either side of it add up to the text's width.
  Engine::RectTransform* textRect = text->gameObject()->rectTransform();
  // With pivot x 0.5 and width 200 the origin is 100, so a character at x 30 gets left -70.
  const float origin = textRect ? textRect->pivot().x * textRect->rect().width : 0.0f;
  float widest = 0.0f;
  float minLeft = 0.0f;
  float maxRight = 0.0f;
  const std::string shown = text->visibleText();
  int index = 0;
  for (size_t i = 0; i < shown.size() && index < count;) {
    unsigned char lead = static_cast<unsigned char>(shown[i]);
    // The lead byte of a UTF-8 sequence gives its length and top bits. For example, EA B0 80 has
    // length 3 and starts as 0x0A; the next two bytes make it 0x2B0 and then 0xAC00.
    size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = lead < 0x80 ? lead : lead < 0xE0 ? (lead & 0x1F) : lead < 0xF0 ? (lead & 0x0F) : (lead & 0x07);
    for (size_t k = 1; k < len && i + k < shown.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(shown[i + k]) & 0x3F);
    i += len;
    // Line breaks do not advance index, so it counts only the other characters.
    if (cp == U'\n') continue;
    const float left = text->characterX(index) - origin;
    const float width = std::fabs(Engine::Text::GlyphAdvance(cp, text->fontSize()));
    widest = Engine::Mathf::Max(widest, width);
    minLeft = Engine::Mathf::Min(minLeft, left);
    maxRight = Engine::Mathf::Max(maxRight, left + width);
    ++index;
  }
  // One widest glyph is added as slack: three 20-wide glyphs centred on the pivot reach from -30
  // to 30 and give 20 + 30 + 30 = 80 before the rate.
  _prevW = (widest + std::fabs(maxRight) + std::fabs(minLeft)) * _rate;
  _prevH = preferredH;
  if (textRect) {
    // The text's own size caps the width but is a lower limit for the height.
    _prevW = Engine::Mathf::Min(_prevW, textRect->sizeDelta().x);
    _prevH = Engine::Mathf::Max(_prevH, textRect->sizeDelta().y);
  }
  _changed = true;
}

void BasicPreferredSizeUI::RemapReferences(const Engine::CloneMap& map) { map.Remap(targetText); }

}  // namespace Drovane
