// Intrusive reference counting for device objects: created with one reference, deleted at zero.
#pragma once

#include <cstdint>

namespace gfx {

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  std::uint32_t AddRef() { return ++references_; }
  std::uint32_t Release() {
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }
  std::uint32_t References() const { return references_; }

 protected:
  virtual ~RefCounted() = default;

 private:
  std::uint32_t references_ = 1;
};

// Releases p if it is set and nulls it.
template <typename T>
void SafeRelease(T*& p) {
  if (p != nullptr) {
    p->Release();
    p = nullptr;
  }
}

}  // namespace gfx
