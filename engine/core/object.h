#pragma once
// Base of everything a scene owns (nodes and components), and `Ref<T>`, the weak handle that
// reads as null once its target has been destroyed. Every long-lived pointer into a scene that
// may be left (a static `instance`, a target remembered across frames) is a Ref.

#include <memory>

namespace engine {

class Object {
 public:
  Object() : cell_(std::make_shared<Object*>(this)) {}
  virtual ~Object() { *cell_ = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // True from the moment destruction was asked for (the object goes at the end of the frame).
  bool IsDestroying() const { return destroying_; }

 protected:
  bool destroying_ = false;

 private:
  template <class T>
  friend class Ref;
  std::shared_ptr<Object*> cell_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : cell_(target ? static_cast<const Object*>(target)->cell_ : nullptr) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return cell_ && *cell_ ? static_cast<T*>(*cell_) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { cell_.reset(); }

 private:
  std::shared_ptr<Object*> cell_;
};

}  // namespace engine
