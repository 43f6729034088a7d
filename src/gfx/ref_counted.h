// Intrusive shared ownership for device objects: the count lives in the object, a Ref keeps one
// reference and the last Ref to go deletes the object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace gfx {

template <typename T>
class Ref;

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  // How many Refs hold the object (tests read it to see that nothing is kept or lost).
  std::uint32_t References() const { return references_; }

 protected:
  virtual ~RefCounted() = default;

 private:
  template <typename T>
  friend class Ref;

  void Retain() { ++references_; }
  void Drop() {
    if (--references_ == 0) delete this;
  }

  // A new object is made with none: the Ref that adopts it holds the first.
  std::uint32_t references_ = 0;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null Ref reads as null
  // Holds p (which may be null), new or already held elsewhere.
  explicit Ref(T* p) : p_(p) { Retain(); }
  Ref(const Ref& other) : Ref(other.p_) {}
  Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  template <typename U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT: a Ref of a derived kind converts
  template <typename U>
  Ref(Ref<U>&& other) noexcept : p_(other.Leak()) {}  // NOLINT
  ~Ref() { reset(); }

  Ref& operator=(Ref other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }

  void reset() {
    if (p_ != nullptr) std::exchange(p_, nullptr)->Drop();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  friend bool operator==(const Ref& r, std::nullptr_t) { return r.p_ == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }

 private:
  template <typename U>
  friend class Ref;

  void Retain() {
    if (p_ != nullptr) p_->Retain();
  }
  // Gives up the pointer without dropping its reference (for a move across kinds).
  T* Leak() { return std::exchange(p_, nullptr); }

  T* p_ = nullptr;
};

// A new T held by a Ref.
template <typename T, typename... Args>
Ref<T> MakeRef(Args&&... args) {
  return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace gfx
