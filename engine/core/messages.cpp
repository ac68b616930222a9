/*
 * Finds an operation by scanning the entries for its name and runs it through the closure stored
 * there. Accepts and Call apply the same argument rules in two separate switches, so a change to
 * one needs the same change in the other.
 */
#include "engine/core/messages.h"

namespace engine {

const Messages::Entry* Messages::Find(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

namespace {

// The case numbers follow the order None, Int, Float, String of Kind, so reordering that enum
// breaks this switch.
bool Fits(int kind, const MessageArg& arg) {
  switch (kind) {
    case 0: return true;  // an operation without an argument ignores any
    case 1: return std::holds_alternative<int>(arg);
    case 2: return std::holds_alternative<int>(arg) || std::holds_alternative<float>(arg);
    default: return std::holds_alternative<std::string>(arg);
  }
}

}  // namespace

bool Messages::Accepts(std::string_view name, const MessageArg& arg) const {
  const Entry* e = Find(name);
  return e && Fits(static_cast<int>(e->kind), arg);
}

bool Messages::Call(std::string_view name, const MessageArg& arg) const {
  const Entry* e = Find(name);
  if (!e) return false;
  switch (e->kind) {
    case Kind::None:
      e->call({});
      return true;
    case Kind::Int:
      if (!std::holds_alternative<int>(arg)) return false;
      e->call(arg);
      return true;
    case Kind::Float:
      if (std::holds_alternative<int>(arg)) {
        // The stored closure reads a float with std::get, which throws on an int, so 3 is passed
        // on as 3.0f.
        e->call(static_cast<float>(std::get<int>(arg)));
        return true;
      }
      if (!std::holds_alternative<float>(arg)) return false;
      e->call(arg);
      return true;
    case Kind::String:
      if (!std::holds_alternative<std::string>(arg)) return false;
      e->call(arg);
      return true;
  }
  return false;
}

std::vector<std::string> Messages::Names() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.name);
  return out;
}

}  // namespace engine
