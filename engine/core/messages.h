#pragma once
// The table of a behaviour's operations that can be called by name: delayed calls, messages
// sent to a node and animation clip events all resolve through it. Each behaviour fills it once
// in `Register`.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Behaviour;

// The argument of a named call: none, an int, a float or a string.
using MessageArg = std::variant<std::monostate, int, float, std::string>;

class Messages {
 public:
  template <class B>
  void Add(std::string name, void (B::*fn)()) {
    B* self = Self<B>();
    entries_.push_back({std::move(name), Kind::None, [self, fn](const MessageArg&) { (self->*fn)(); }});
  }
  template <class B>
  void Add(std::string name, void (B::*fn)(int)) {
    B* self = Self<B>();
    entries_.push_back({std::move(name), Kind::Int,
                        [self, fn](const MessageArg& a) { (self->*fn)(std::get<int>(a)); }});
  }
  template <class B>
  void Add(std::string name, void (B::*fn)(float)) {
    B* self = Self<B>();
    entries_.push_back({std::move(name), Kind::Float,
                        [self, fn](const MessageArg& a) { (self->*fn)(std::get<float>(a)); }});
  }
  template <class B>
  void Add(std::string name, void (B::*fn)(const std::string&)) {
    B* self = Self<B>();
    entries_.push_back({std::move(name), Kind::String,
                        [self, fn](const MessageArg& a) { (self->*fn)(std::get<std::string>(a)); }});
  }

  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  // True when `name` exists and `arg` can be passed to it (what Call would accept).
  bool Accepts(std::string_view name, const MessageArg& arg) const;
  // Calls `name` with `arg`. An operation without an argument ignores any argument it is given;
  // an int argument reaches a float operation as a float. Returns false (and calls nothing) when
  // the name is unknown or the argument cannot be passed.
  bool Call(std::string_view name, const MessageArg& arg = {}) const;
  std::vector<std::string> Names() const;

 private:
  friend class Behaviour;
  friend class Engine;
  enum class Kind { None, Int, Float, String };
  struct Entry {
    std::string name;
    Kind kind;
    std::function<void(const MessageArg&)> call;
  };
  const Entry* Find(std::string_view name) const;
  // The owner as the class that registers: a real downcast, so a behaviour whose Behaviour part
  // does not start the object (another base listed first) still gets the right `this`.
  template <class B>
  B* Self() const {
    static_assert(std::is_base_of_v<Behaviour, B>, "operations belong to a behaviour");
    return static_cast<B*>(owner_);
  }

  Behaviour* owner_ = nullptr;
  std::vector<Entry> entries_;
};

}  // namespace engine
