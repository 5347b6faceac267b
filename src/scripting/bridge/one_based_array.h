#pragma once

#include <array>

[[noreturn]] void ThrowBadEntryNumber();

// A fixed list of settings numbered from 1, as their columns are. Any other number is refused.
template <typename Value, int kCount>
class OneBasedArray {
 public:
  static constexpr int Count() { return kCount; }
  Value& operator[](int number) { return values_[Position(number)]; }
  const Value& operator[](int number) const { return values_[Position(number)]; }

 private:
  static std::size_t Position(int number) {
    if (number < 1 || number > kCount) ThrowBadEntryNumber();
    return static_cast<std::size_t>(number - 1);
  }

  std::array<Value, kCount> values_{};
};
