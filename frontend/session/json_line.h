#pragma once
// One JSON object on one line, fields in the order they are added. Floats are written with a
// fixed number of decimals, so the same run writes the same bytes on every machine.

#include <cstdint>
#include <string>
#include <string_view>

namespace frontend::session {

class JsonLine {
 public:
  JsonLine& Add(std::string_view key, std::string_view value);
  JsonLine& Add(std::string_view key, const char* value) {
    return Add(key, std::string_view(value));
  }
  JsonLine& Add(std::string_view key, const std::string& value) {
    return Add(key, std::string_view(value));
  }
  JsonLine& Add(std::string_view key, long long value);
  JsonLine& Add(std::string_view key, int value) { return Add(key, static_cast<long long>(value)); }
  JsonLine& Add(std::string_view key, std::uint64_t value);
  JsonLine& Add(std::string_view key, bool value);
  JsonLine& AddSeconds(std::string_view key, double seconds);  // three decimals

  // The object with its closing brace and no newline.
  std::string str() const { return body_.empty() ? "{}" : body_ + "}"; }

  static std::string Quote(std::string_view s);

 private:
  void Key(std::string_view key);
  std::string body_;
};

}  // namespace frontend::session
