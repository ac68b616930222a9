/*
 * Bakes a font into one texture of distance-field glyphs and lays text out as textured rectangles
 * cut from it. Build has to succeed first: it lists the font's characters, renders and packs them,
 * and fills the glyph table, the ascent and the white block's uvs that the rest reads. Layout
 * passes its text through DecodeUtf8 and WrapLines, then walks a pen along each line's baseline.
 * Glyph sizes are kept in bake pixels and scaled by lineHeight / kBakePixels on use.
 */
#include "frontend/render/font_atlas.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace frontend::render {
namespace {

constexpr int kWhiteBlock = 4;  // pixels of solid white, for plain rectangles

// Font tables store numbers high byte first, so they are put together byte by byte whatever the
// machine's own order: 01 2C reads as 300.
std::uint16_t ReadU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
std::uint32_t ReadU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// Every character the font maps to a glyph. The embedded font is cut to the game's characters
// at build time, so its character map is the list of what the atlas must hold.
std::vector<std::uint32_t> MappedCharacters(const stbtt_fontinfo& info) {
  std::vector<std::uint32_t> out;
  const auto add = [&](std::uint32_t first, std::uint32_t last) {
    // Glyph 0 is the font's "missing" glyph, so a character that maps to it is left out, as are
    // control characters. The 0x10ffff bound also ends the loop when a group claims a last
    // character of 0xffffffff, which cp could never pass.
    for (std::uint32_t cp = first; cp <= last && cp <= 0x10ffff; ++cp)
      if (cp >= 0x20 && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) != 0) out.push_back(cp);
  };
  const unsigned char* map = info.data + info.index_map;
  switch (ReadU16(map)) {
    case 4: {  // segments of the basic plane
      int segments = ReadU16(map + 6) / 2;
      for (int i = 0; i < segments; ++i) {
        // The table holds all the segment ends, two bytes of padding, then all the starts. With 3
        // segments the ends begin at byte 14 and the starts at 16 + 6 = 22.
        std::uint32_t last = ReadU16(map + 14 + 2 * i), first = ReadU16(map + 16 + 2 * (segments + i));
        // The closing segment is 0xffff to 0xffff; capping its end at 0xfffe makes its range
        // empty.
        add(first, std::min<std::uint32_t>(last, 0xfffe));
      }
      break;
    }
    case 12: {  // groups over every plane
      std::uint32_t groups = ReadU32(map + 12);
      for (std::uint32_t i = 0; i < groups; ++i) add(ReadU32(map + 16 + 12 * i), ReadU32(map + 20 + 12 * i));
      break;
    }
    default:  // an old map kind: ask for each character of the basic plane
      add(0x20, 0xfffe);
  }
  // A character listed by two ranges must appear once, or it would be rendered and packed twice.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace

std::vector<std::uint32_t> DecodeUtf8(std::string_view s) {
  std::vector<std::uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start a
    // character, such as a stray continuation byte.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A character cut off by the end of the text counts as malformed: a three-byte lead at i = 3
    // of 5 bytes gives 3 + 2 >= 5. This also keeps the reads below inside the string.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0)) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload, 5, 4 or 3 bits for 1, 2 or 3 extra bytes. C3 A9
    // gives 3, then 3 << 6 | 0x29 = 0xE9.
    std::uint32_t cp = extra == 0 ? b : (b & (0x3f >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((c & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3f);
    }
    if (!ok) {
      out.push_back(0xfffd);
      // Steps over the lead byte alone, so the byte that broke the sequence is read afresh: C3 41
      // gives U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// What the atlas keeps is copied out of the font, so `ttf` need only live through this call.
bool FontAtlas::Build(const unsigned char* ttf, std::size_t size) {
  stbtt_fontinfo info;
  if (size == 0 || !stbtt_InitFont(&info, ttf, stbtt_GetFontOffsetForIndex(ttf, 0))) return false;
  float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale;

  // Distance fields, so a 110-unit title is as sharp as a 20-unit label: alpha 128 on the
  // outline, falling off over kSdfPadding pixels either side.
  struct Pending {
    std::uint32_t cp;
    unsigned char* sdf;
    int w, h, xoff, yoff;
    float advance;
  };
  std::vector<Pending> pending;
  std::vector<stbrp_rect> rects;
  for (std::uint32_t cp : MappedCharacters(info)) {
    int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &adv, &lsb);
    Pending p{cp, nullptr, 0, 0, 0, 0, static_cast<float>(adv) * scale};
    // Alpha changes by 128 / 5 = 25.6 per pixel of distance and so reaches 0 at the edge of the
    // padding. A glyph with no outline, such as a space, gives null here and matters only for its
    // advance.
    p.sdf = stbtt_GetGlyphSDF(&info, scale, glyph, kSdfPadding, kSdfOnEdge,
                              static_cast<float>(kSdfOnEdge) / kSdfPadding, &p.w, &p.h, &p.xoff, &p.yoff);
    // The id is the index into `pending`, which ties the packed place back to its glyph. The extra
    // pixel each way keeps neighbours apart, so a filtered sample at one glyph's edge does not
    // pick up the next.
    rects.push_back({static_cast<int>(pending.size()), p.sdf ? p.w + 1 : 0, p.sdf ? p.h + 1 : 0, 0, 0, 0});
    pending.push_back(p);
  }
  // The block of solid white for plain rectangles.
  rects.push_back({static_cast<int>(pending.size()), kWhiteBlock + 1, kWhiteBlock + 1, 0, 0, 0});

  height_ = 0;
  // Tries 512, 1024, 2048 and 4096 rows, packing from scratch each time, and keeps the first
  // height that takes every rect.
  for (int h = 512; h <= 4096 && !height_; h *= 2) {
    // One node per pixel of width lets the packer place rects at exact widths instead of rounding
    // them up.
    std::vector<stbrp_node> nodes(kAtlasSize);
    stbrp_context ctx;
    stbrp_init_target(&ctx, kAtlasSize, h, nodes.data(), static_cast<int>(nodes.size()));
    if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) height_ = h;
  }
  bool packed = height_ > 0;
  if (packed) {
    rgba_.assign(static_cast<size_t>(kAtlasSize) * height_ * 4, 255);
    // Colour stays white even where alpha is 0, so blending between texels at an edge brings in no
    // dark fringe.
    for (size_t i = 3; i < rgba_.size(); i += 4) rgba_[i] = 0;
    auto W = static_cast<float>(kAtlasSize), H = static_cast<float>(height_);
    for (const stbrp_rect& rect : rects) {
      if (rect.id == static_cast<int>(pending.size())) {
        for (int y = 0; y < kWhiteBlock; ++y)
          for (int x = 0; x < kWhiteBlock; ++x)
            rgba_[(static_cast<size_t>(rect.y + y) * kAtlasSize + rect.x + x) * 4 + 3] = 255;
        // The middle of the block, two pixels from each side, so filtering sees solid white alone.
        white_u_ = (rect.x + kWhiteBlock * 0.5f) / W;
        white_v_ = (rect.y + kWhiteBlock * 0.5f) / H;
        continue;
      }
      const Pending& p = pending[static_cast<size_t>(rect.id)];
      Glyph g{};
      g.advance = p.advance;
      if (p.sdf) {
        for (int y = 0; y < p.h; ++y)
          for (int x = 0; x < p.w; ++x)
            rgba_[(static_cast<size_t>(rect.y + y) * kAtlasSize + rect.x + x) * 4 + 3] =
                p.sdf[y * p.w + x];
        g = Glyph{static_cast<float>(p.xoff), static_cast<float>(p.yoff),
                  static_cast<float>(p.xoff + p.w), static_cast<float>(p.yoff + p.h),
                  rect.x / W, rect.y / H, (rect.x + p.w) / W, (rect.y + p.h) / H, p.advance};
      }
      glyphs_[p.cp] = g;
    }
  }
  // The fields belong to stb_truetype's allocator and are freed whether or not the packing worked.
  for (const Pending& p : pending) stbtt_FreeSDF(p.sdf, nullptr);
  return packed && !glyphs_.empty();
}

bool FontAtlas::Has(std::uint32_t cp) const { return glyphs_.count(cp) != 0; }

const FontAtlas::Glyph* FontAtlas::Find(std::uint32_t cp) const {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return &it->second;
  it = glyphs_.find('?');
  return it != glyphs_.end() ? &it->second : nullptr;
}

// Takes the text as a single line: a '\n' has no glyph and is measured as '?', not as a break.
float FontAtlas::Measure(std::string_view line, float lineHeight) const {
  float scale = lineHeight / kBakePixels, w = 0;
  for (std::uint32_t cp : DecodeUtf8(line))
    if (const Glyph* g = Find(cp)) w += g->advance * scale;
  return w;
}

std::vector<std::vector<std::uint32_t>> FontAtlas::WrapLines(std::string_view text, float maxWidth,
                                                            float scale) const {
  // Starts with one empty line, so there is always a last line to append to.
  std::vector<std::vector<std::uint32_t>> lines(1);
  float width = 0;
  size_t lastSpace = std::string::npos;  // index in the current line
  float widthAtSpace = 0;
  for (std::uint32_t cp : DecodeUtf8(text)) {
    auto& line = lines.back();
    if (cp == '\n') {
      lines.emplace_back();
      width = 0;
      lastSpace = std::string::npos;
      continue;
    }
    if (cp == '\r') continue;
    const Glyph* g = Find(cp);
    float advance = g ? g->advance * scale : 0;
    if (cp == ' ') {
      lastSpace = line.size();
      // The width before the space, since the space itself is dropped if the line breaks here.
      widthAtSpace = width;
    } else if (width + advance > maxWidth && lastSpace != std::string::npos) {
      // Break at the last space: the word in progress moves to a new line.
      std::vector<std::uint32_t> rest(line.begin() + static_cast<long>(lastSpace) + 1, line.end());
      line.resize(lastSpace);
      // With every character 10 wide and maxWidth 45, "ab cd" overflows at 'd': width is 40,
      // widthAtSpace 20, so 'c' carries 40 - 20 - 10 = 10 to the new line. A word with no space
      // before it is not split and runs past the width.
      float restWidth = width - widthAtSpace - (Find(' ') ? Find(' ')->advance * scale : 0);
      lines.push_back(std::move(rest));
      width = restWidth;
      lastSpace = std::string::npos;
    }
    // Asks for the last line again because the push_back above may have moved the lines and left
    // `line` dangling.
    lines.back().push_back(cp);
    width += advance;
  }
  return lines;
}

std::vector<GlyphQuad> FontAtlas::Layout(std::string_view text, const engine::UiRect& rect,
                                         float lineHeight, engine::TextAnchor alignment) const {
  std::vector<GlyphQuad> quads;
  if (lineHeight <= 0 || text.empty()) return quads;
  float scale = lineHeight / kBakePixels;
  // A little slack so a label sized to its text does not wrap on rounding.
  auto lines = WrapLines(text, rect.size.x + lineHeight * 0.05f, scale);
  engine::Vec2 anchor = engine::TextAnchorPoint(alignment);
  float blockHeight = lineHeight * static_cast<float>(lines.size());
  // Upper: block's top at the rect's top; lower: its bottom at the rect's bottom; middle: centred.
  float blockTop = anchor.y >= 1   ? rect.max().y
                   : anchor.y <= 0 ? rect.min.y + blockHeight
                                   : rect.center().y + blockHeight * 0.5f;
  for (size_t li = 0; li < lines.size(); ++li) {
    const auto& line = lines[li];
    float w = 0;
    for (std::uint32_t cp : line)
      if (const Glyph* g = Find(cp)) w += g->advance * scale;
    float x = rect.min.x + (rect.size.x - w) * anchor.x;
    float baseline = blockTop - static_cast<float>(li) * lineHeight - ascent_ * scale;
    for (std::uint32_t cp : line) {
      const Glyph* g = Find(cp);
      if (!g) continue;
      if (g->x1 > g->x0 && g->y1 > g->y0)
        quads.push_back({x + g->x0 * scale, baseline - g->y1 * scale, x + g->x1 * scale,
                         baseline - g->y0 * scale, g->u0, g->v1, g->u1, g->v0});
      x += g->advance * scale;
    }
  }
  return quads;
}

}  // namespace frontend::render
