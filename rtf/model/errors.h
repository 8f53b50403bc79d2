// Errors of the kxRTF model. Every failure is an exception derived from kxRTF::Error
// whose what() is a readable description; the model changes nothing when it throws.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kxRTF {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failure of one of the seven keyed collections.
class CollectionError : public Error {
 public:
  enum class Kind {
    DuplicateKey,     // Add under a key the collection already holds
    IndexOutOfRange,  // an index outside 1 to Count (also Last... on an empty collection)
    KeyNotFound,      // a key the collection does not hold
  };
  CollectionError(Kind kind, std::string message) : Error(std::move(message)), kind_(kind) {}
  Kind kind() const { return kind_; }

  static CollectionError DuplicateKey(std::string_view collection, std::string_view key);
  static CollectionError IndexOutOfRange(std::string_view collection, int64_t index, int64_t count);
  static CollectionError KeyNotFound(std::string_view collection, std::string_view key);

 private:
  Kind kind_;
};

// A member that the object at hand does not have (a paragraph has no Alignment, a table
// has no default member, a cell's Data holds no object where one is needed, ...).
class MemberError : public Error {
 public:
  using Error::Error;
};

}  // namespace kxRTF
