// platform::DerefIterator — a forward iterator over a container of owning or non-owning
// pointers that yields the pointed-to objects, so collections hand out references.
#pragma once

namespace platform {

// Inner iterates the container; Get turns its element into T& (the default dereferences it).
template <class Inner, class T, class Get>
class DerefIterator {
 public:
  explicit DerefIterator(Inner it) : it_(it) {}
  T& operator*() const { return Get{}(*it_); }
  DerefIterator& operator++() {
    ++it_;
    return *this;
  }
  bool operator==(const DerefIterator&) const = default;

 private:
  Inner it_;
};

}  // namespace platform
