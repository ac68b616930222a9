/*
 * Turns one table of colours into the dress of every side: a flag and a separately named material
 * for each garment. MakeDressData passes the rows through MakeKit in table order and adds the
 * whites last. ShirtColourOf reads the same rows without building a kit, so changing a shirt here
 * recolours players and supporters together.
 */
#include "content/roster/kits.h"

#include <cstdint>
#include <string>

#include "content/art/flags.h"
#include "engine/math/color.h"

namespace content {
namespace {

using engine::Color;
using engine::Material;

struct KitColours {
  const char* country;
  std::uint32_t shirt;
  std::uint32_t pant;
  std::uint32_t helmet;
  std::uint32_t trim;  // gloves
};

// Shirts are far apart in colour so the two sides never look alike on the field.
constexpr KitColours kKits[] = {
    {"India", 0x1E5BC6, 0x0E2A66, 0x0E2A66, 0xFF9933},
    {"Australia", 0xFFCD00, 0x00613A, 0x00613A, 0x00613A},
    {"England", 0xC8102E, 0x0B1F4B, 0x0B1F4B, 0xFFFFFF},
    {"Pakistan", 0x0B5D1E, 0x06381A, 0x06381A, 0xC9D64F},
    {"South Africa", 0x7FD13B, 0x0F4D2A, 0x0F4D2A, 0xFFB81C},
    {"New Zealand", 0x111111, 0x1C1C1C, 0x111111, 0x7FD6C9},
    {"Sri Lanka", 0x0A2A6B, 0x0A2A6B, 0x0A2A6B, 0xFFBE29},
    {"West Indies", 0x7B1E3A, 0x4A0F22, 0x4A0F22, 0xFCD116},
    {"Bangladesh", 0x00A19A, 0x005A4E, 0x005A4E, 0xF42A41},
    {"Afghanistan", 0x7EC8F2, 0x1D3F8F, 0x1D3F8F, 0xD32011},
};

constexpr std::uint32_t kPads = 0xFAFAFA;
constexpr std::uint32_t kShoes = 0xF0F0F0;
constexpr std::uint32_t kGlasses = 0x101010;
constexpr std::uint32_t kCream = 0xF3F0E6;  // Test whites
constexpr std::uint32_t kTestHelmet = 0x1A2340;

DressData MakeKit(std::string country, std::uint32_t shirt, std::uint32_t pant,
                  std::uint32_t helmet, std::uint32_t trim) {
  auto part = [&](const char* name, std::uint32_t rgb) {
    return Material::Colored(country + " " + name, Color::Hex(rgb));
  };
  DressData kit;
  kit.flag = MakeFlag(country);
  kit.pant = part("pant", pant);
  kit.shirt = part("shirt", shirt);
  kit.shoes = part("shoes", kShoes);
  kit.helmet = part("helmet", helmet);
  kit.gloves1 = part("gloves1", trim);
  kit.gloves2 = part("gloves2", trim);
  kit.glasses = part("glasses", kGlasses);
  kit.pads = part("pads", kPads);
  // Moved last: `part` holds `country` by reference and reads it for each material's name, such as
  // "India shirt".
  kit.country = std::move(country);
  return kit;
}

}  // namespace

// Looks for each row's name inside `country`, case-sensitively, and takes the first match: "India
// A" would give 0x1E5BC6. An empty name matches no row and gets cream, as does "Test", whose shirt
// is that same cream.
engine::Color ShirtColourOf(const std::string& country) {
  for (const KitColours& k : kKits)
    if (country.find(k.country) != std::string::npos) return Color::Hex(k.shirt);
  return Color::Hex(kCream);
}

std::vector<DressData> MakeDressData() {
  std::vector<DressData> kits;
  for (const KitColours& k : kKits)
    kits.push_back(MakeKit(k.country, k.shirt, k.pant, k.helmet, k.trim));
  // The last argument gives the whites gloves of the pads' colour.
  kits.push_back(MakeKit("Test", kCream, kCream, kTestHelmet, kPads));
  return kits;
}

}  // namespace content
