/*
 * Builds the exceptions for keyed collections, pairing a Kind that code can test with a message
 * that starts with the collection's name. Each factory returns the exception and leaves the throw
 * to its caller.
 */
#include "rtf/model/errors.h"

namespace kxRTF {

CollectionError CollectionError::DuplicateKey(std::string_view collection, std::string_view key) {
  return {Kind::DuplicateKey, std::string(collection) + ": the key \"" + std::string(key) +
                                  "\" is already used by another element"};
}

CollectionError CollectionError::IndexOutOfRange(std::string_view collection, int64_t index,
                                                 int64_t count) {
  // Index 4 with count 3 gives "is outside 1 to 3"; count 0 has no such range to print.
  return {Kind::IndexOutOfRange, std::string(collection) + ": index " + std::to_string(index) +
                                     (count == 0 ? " is invalid, the collection is empty"
                                                 : " is outside 1 to " + std::to_string(count))};
}

CollectionError CollectionError::KeyNotFound(std::string_view collection, std::string_view key) {
  return {Kind::KeyNotFound,
          std::string(collection) + ": no element has the key \"" + std::string(key) + "\""};
}

}  // namespace kxRTF
