// Property declarations of the kxRTF classes: a property P is read with P() and written
// with P(value). These macros only store; a setter that does more is written by hand.
// Each leaves the class in its public section.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// A stored property of a value type (integer, flag, enumeration value).
#define KXRTF_PROPERTY(Type, Name, Initial)  \
 public:                                     \
  Type Name() const { return Name##_; }      \
  void Name(Type value) { Name##_ = value; } \
                                             \
 private:                                    \
  Type Name##_ = Initial;                    \
                                             \
 public:

// A stored text property (UTF-8).
#define KXRTF_TEXT_PROPERTY(Name)                              \
 public:                                                       \
  const std::string& Name() const { return Name##_; }          \
  void Name(std::string value) { Name##_ = std::move(value); } \
                                                               \
 private:                                                      \
  std::string Name##_;                                         \
                                                               \
 public:
