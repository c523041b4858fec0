#pragma once
// Weak references to scene objects and components. A reference knows when its
// object is gone: it then reads as empty, and using it anyway raises a
// MissingReferenceError (which the frame loop reports like any engine error).
#include <memory>
#include <stdexcept>
#include <string>

namespace redline {

class MissingReferenceError : public std::runtime_error {
 public:
  explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& object) : object_(object.get()), ptr_(object) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : object_(other.object_), ptr_(other.weak()) {}

  // The object, or nullptr when the reference is empty or its object is gone.
  // Scene objects live and die on the frame's thread, so a look at the count
  // is enough; a lock would cost two atomic updates on every use.
  T* get() const { return ptr_.expired() ? nullptr : object_; }
  explicit operator bool() const { return !ptr_.expired(); }
  bool IsEmpty() const { return ptr_.expired(); }

  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }

  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

  const std::weak_ptr<T>& weak() const { return ptr_; }
  std::shared_ptr<T> lock() const { return ptr_.lock(); }

 private:
  T& Deref() const {
    T* object = get();
    if (!object)
      throw MissingReferenceError("the object of this reference has been destroyed or was never set");
    return *object;
  }
  template <class U>
  friend class Ref;
  T* object_ = nullptr;  // read only while ptr_ has not expired
  std::weak_ptr<T> ptr_;
};

}  // namespace redline
