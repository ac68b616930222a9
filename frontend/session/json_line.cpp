/*
 * Builds one JSON object as text in a single growing string. Each Add calls Key, which writes the
 * separator, the quoted name and a colon, and then appends its value, so fields keep the order of
 * the calls.
 */
#include "frontend/session/json_line.h"

#include <cstdio>

namespace frontend::session {

std::string JsonLine::Quote(std::string_view s) {
  std::string out = "\"";
  for (char ch : s) {
    // Unsigned, because where char is signed a UTF-8 byte such as 0xC3 would be negative and pass
    // the control-character test below.
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

void JsonLine::Key(std::string_view key) {
  // An empty body_ marks the first field, which opens the object; later ones get a comma.
  body_ += body_.empty() ? "{" : ",";
  body_ += Quote(key);
  body_ += ":";
}

JsonLine& JsonLine::Add(std::string_view key, std::string_view value) {
  Key(key);
  body_ += Quote(value);
  return *this;
}

JsonLine& JsonLine::Add(std::string_view key, long long value) {
  Key(key);
  body_ += std::to_string(value);
  return *this;
}

JsonLine& JsonLine::Add(std::string_view key, std::uint64_t value) {
  Key(key);
  body_ += std::to_string(value);
  return *this;
}

JsonLine& JsonLine::Add(std::string_view key, bool value) {
  Key(key);
  body_ += value ? "true" : "false";
  return *this;
}

JsonLine& JsonLine::AddSeconds(std::string_view key, double seconds) {
  Key(key);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.3f", seconds);
  body_ += buf;
  return *this;
}

}  // namespace frontend::session
