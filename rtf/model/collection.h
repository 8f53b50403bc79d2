// KeyedCollection<T>: the shape shared by the seven kxRTF collections. It keeps shared
// elements in insertion order, indexes them from 1 and files each under an optional text
// key, unique within the collection (keys compare exactly). Every failure throws
// CollectionError and leaves the collection unchanged. Not thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Value.h"
#include "rtf/model/errors.h"

namespace kxRTF::detail {

template <class T>
class KeyedCollection : public platform::Object {
 public:
  using Items = std::vector<std::shared_ptr<T>>;

  // The element at a 1-based index, or filed under a key. Throws CollectionError.
  std::shared_ptr<T> Item(int32_t index) const { return items_[Position(index)]; }
  std::shared_ptr<T> Item(std::string_view key) const {
    auto it = by_key_.find(std::string(key));
    if (it == by_key_.end()) throw CollectionError::KeyNotFound(name_, key);
    return it->second;
  }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Drops the element at an index or under a key; later elements move up by one.
  void Remove(int32_t index) { Erase(Position(index)); }
  void Remove(std::string_view key) {
    for (std::size_t i = 0; i < keys_.size(); ++i)
      if (!keys_[i].empty() && keys_[i] == key) return Erase(i);
    throw CollectionError::KeyNotFound(name_, key);
  }
  // The elements in collection order (the enumerator of the collection).
  const Items& NewEnum() const { return items_; }
  typename Items::const_iterator begin() const { return items_.begin(); }
  typename Items::const_iterator end() const { return items_.end(); }

 protected:
  explicit KeyedCollection(std::string_view name) : name_(name) {}

  // Appends `item` under `key` (no key when empty); returns the new Count.
  int32_t Append(std::shared_ptr<T> item, const std::string& key) {
    if (!key.empty() && by_key_.count(key)) throw CollectionError::DuplicateKey(name_, key);
    items_.push_back(std::move(item));
    keys_.push_back(key);
    if (!key.empty()) by_key_.emplace(key, items_.back());
    return Count();
  }
  // The element at index Count. Throws CollectionError when empty.
  std::shared_ptr<T> LastItem() const { return Item(Count()); }

 private:
  std::size_t Position(int64_t index) const {
    if (index < 1 || index > Count()) throw CollectionError::IndexOutOfRange(name_, index, Count());
    return static_cast<std::size_t>(index - 1);
  }
  void Erase(std::size_t pos) {
    if (!keys_[pos].empty()) by_key_.erase(keys_[pos]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(pos));
  }

  std::string_view name_;
  Items items_;
  std::vector<std::string> keys_;                               // parallel to items_; "" = no key
  std::unordered_map<std::string, std::shared_ptr<T>> by_key_;  // key -> element
};

}  // namespace kxRTF::detail
