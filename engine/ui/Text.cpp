/*
 * Lays out UTF-8 text as positioned glyphs and line widths, using computed advances instead of a
 * real font. Setters only mark the layout dirty; the measuring methods call Layout first, which
 * rebuilds the cached glyphs and widths when the text, a setting or the rectangle's width has
 * changed. Alignment is not part of the cache but is added when characterX is read.
 */
#include "engine/ui/Text.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

namespace {

// Decodes one UTF-8 sequence at s[i]; malformed bytes count as U+FFFD.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  // The high bits of the lead byte give the number of bytes that follow: 0xE2 >> 4 is 0xE, so two.
  // A stray continuation byte matches no pattern and gives -1.
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Strips the length marker from the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
  // three extra bytes.
  char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = byte(i + static_cast<size_t>(k));
    // Only the lead byte is consumed on failure, so valid text after it survives: 0xE2 followed by
    // "AB" gives U+FFFD, A, B.
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

bool IsTagName(std::string_view name) {
  static constexpr std::string_view tags[] = {"b", "i", "color", "size", "material", "quad"};
  for (auto t : tags) {
    if (name == t) return true;
  }
  return false;
}

// Length of a rich-text tag starting at s[i] ('<'), or 0 when it is not one.
size_t TagLength(const std::string& s, size_t i) {
  // "<color=#ff0000>" yields the name "color" and length 15, and "</b>" yields "b" and 4. An
  // unknown name or a missing '>' gives 0, so the '<' is shown as ordinary text.
  size_t end = s.find('>', i);
  if (end == std::string::npos) return 0;
  size_t nameStart = i + 1 + (i + 1 < s.size() && s[i + 1] == '/' ? 1 : 0);
  size_t nameEnd = nameStart;
  while (nameEnd < end && s[nameEnd] != '=' && s[nameEnd] != ' ') ++nameEnd;
  return IsTagName(std::string_view(s).substr(nameStart, nameEnd - nameStart)) ? end - i + 1 : 0;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

void Text::SetText(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  ++textRevision_;
  dirty_ = true;
}

void Text::AssignText(std::string_view value) {
  if (value == text_) return;
  text_.assign(value);
  ++textRevision_;
  dirty_ = true;
}

void Text::SetFontSize(int size) {
  // A negative size becomes 0. textRevision_ is left alone, as it counts changes of the text only.
  fontSize_ = Mathf::Max(0, size);
  dirty_ = true;
}

void Text::SetRichText(bool value) {
  richText_ = value;
  dirty_ = true;
}

void Text::SetLineSpacing(float value) {
  lineSpacing_ = value;
  dirty_ = true;
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  horizontalOverflow_ = mode;
  dirty_ = true;
}

float Text::GlyphAdvance(char32_t codePoint, int fontSize) {
  return static_cast<float>(fontSize) * (codePoint < 0x1100 ? 0.5f : 1.0f);
}

float Text::RectWidth() const {
  RectTransform* rt = gameObject() ? gameObject()->rectTransform() : nullptr;
  return rt ? rt->rect().width : 0.0f;
}

void Text::Layout() const {
  const float width = RectWidth();
  const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap && width > 0.0f;
  // The width is compared as well because the rectangle can change without any setter here being
  // called.
  if (!dirty_ && laidOutWidth_ == width) return;
  dirty_ = false;
  laidOutWidth_ = width;
  glyphs_.clear();
  lineWidths_.assign(1, 0.0f);
  for (size_t i = 0; i < text_.size();) {
    if (richText_ && text_[i] == '<') {
      if (size_t n = TagLength(text_, i)) {
        i += n;
        continue;
      }
    }
    char32_t cp = NextCodePoint(text_, i);
    // A line break makes no glyph, so character indices skip it: "a\nb" has two characters on two
    // lines.
    if (cp == U'\n') {
      lineWidths_.push_back(0.0f);
      continue;
    }
    float adv = GlyphAdvance(cp, fontSize_);
    // At font size 14 and width 20, "abc" puts c on a second line, since 14 + 7 > 20. The test for
    // a non-empty line keeps a glyph wider than the rectangle from leaving a blank line before it.
    if (wrap && lineWidths_.back() > 0.0f && lineWidths_.back() + adv > width) lineWidths_.push_back(0.0f);
    glyphs_.push_back(Glyph{cp, lineWidths_.back(), static_cast<int>(lineWidths_.size()) - 1});
    lineWidths_.back() += adv;
  }
}

int Text::characterCount() const {
  Layout();
  return static_cast<int>(glyphs_.size());
}

int Text::lineCount() const {
  Layout();
  // Layout starts with one line even for no text, so the empty string needs its own case; text
  // made up only of tags counts as one line.
  return text_.empty() ? 0 : static_cast<int>(lineWidths_.size());
}

float Text::characterX(int index) const {
  Layout();
  if (index < 0 || index >= static_cast<int>(glyphs_.size())) return 0.0f;
  const Glyph& g = glyphs_[static_cast<size_t>(index)];
  // Negative when the line is wider than the rectangle: a centred line of 140 in a width of 100
  // starts at -20.
  const float free = RectWidth() - lineWidths_[static_cast<size_t>(g.line)];
  // TextAnchor runs in rows of three, so the remainder is the column: LowerCenter is 7, and 7 % 3
  // = 1 means centred.
  const int column = static_cast<int>(alignment) % 3;
  return g.x + (column == 1 ? free * 0.5f : column == 2 ? free : 0.0f);
}

int Text::characterLine(int index) const {
  Layout();
  if (index < 0 || index >= static_cast<int>(glyphs_.size())) return 0;
  return glyphs_[static_cast<size_t>(index)].line;
}

float Text::preferredWidth() const {
  Layout();
  float w = 0.0f;
  for (float lw : lineWidths_) w = Mathf::Max(w, lw);
  return w;
}

float Text::preferredHeight() const {
  return static_cast<float>(lineCount()) * static_cast<float>(fontSize_) * lineSpacing_;
}

std::string Text::visibleText() const {
  std::string out;
  for (size_t i = 0; i < text_.size();) {
    if (richText_ && text_[i] == '<') {
      if (size_t n = TagLength(text_, i)) {
        i += n;
        continue;
      }
    }
    // Line breaks are kept, and malformed bytes come out as an encoded U+FFFD.
    AppendUtf8(out, NextCodePoint(text_, i));
  }
  return out;
}

bool Text::RaycastContains(Vector2 screenPosition) const {
  return CanvasGroup::AllowsRaycast(this) && Graphic::RaycastContains(screenPosition);
}

int Text::RaycastSortOrder() const { return Canvas::SortOrderFor(this); }

}  // namespace Engine
