// The device objects' handle: each Ref holds one reference, and the last one to go deletes the object.
#include "gfx/ref_counted.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

class Counted : public gfx::RefCounted {
 public:
  explicit Counted(int& deleted) : deleted_(deleted) {}

 protected:
  ~Counted() override { ++deleted_; }

 private:
  int& deleted_;
};

class Derived : public Counted {
 public:
  using Counted::Counted;
};

TEST(RefTest, CopiesMovesAndConversionsKeepOneReferenceEachAndTheLastDeletes) {
  int deleted = 0;
  gfx::Ref<Counted> first = gfx::MakeRef<Derived>(deleted);
  EXPECT_EQ(first->References(), 1u);
  {
    gfx::Ref<Counted> copy = first;
    EXPECT_EQ(first->References(), 2u);
    gfx::Ref<Counted> moved = std::move(copy);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(first->References(), 2u);
    moved = first;  // assigning what it already holds
    EXPECT_EQ(first->References(), 2u);
  }
  EXPECT_EQ(first->References(), 1u);
  gfx::Ref<Counted> again(first.get());  // a raw pointer held elsewhere takes a reference of its own
  EXPECT_EQ(first->References(), 2u);
  first.reset();
  EXPECT_EQ(deleted, 0);
  again = nullptr;
  EXPECT_EQ(deleted, 1);
}

}  // namespace
