#pragma once
// A double as the shortest plain decimal that reads back as the same value ("1", "2.5",
// "1000000"), as std::to_chars with chars_format::fixed writes it. libc++ 13 (the browser
// build's) has no floating-point to_chars, so there the shortest is found by widening the
// precision until the text reads back exactly.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

namespace charconv_detail {

inline std::string ShortestFixedBySearch(double v) {
  char buf[64];  // as the to_chars form: a longer number falls back to std::to_string
  for (int precision = 0; precision <= 17; ++precision) {
    int n = std::snprintf(buf, sizeof buf, "%.*f", precision, v);
    if (n <= 0 || n >= static_cast<int>(sizeof buf)) break;
    if (std::strtod(buf, nullptr) == v) return std::string(buf, static_cast<std::size_t>(n));
  }
  return std::to_string(v);
}

}  // namespace charconv_detail

inline std::string FixedDecimal(double v) {
#if defined(__cpp_lib_to_chars)
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
#else
  return charconv_detail::ShortestFixedBySearch(v);
#endif
}

}  // namespace engine
