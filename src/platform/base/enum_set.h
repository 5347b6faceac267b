#pragma once

#include <bitset>
#include <initializer_list>

// A set of the values of an enumeration whose ordinals run from 0 to Count - 1.
template <typename Enum, int Count>
class EnumSet {
 public:
  constexpr EnumSet() = default;
  EnumSet(std::initializer_list<Enum> values) {
    for (Enum value : values) Include(value);
  }

  bool Has(Enum value) const { return bits_.test(static_cast<size_t>(value)); }
  EnumSet& Include(Enum value) {
    bits_.set(static_cast<size_t>(value));
    return *this;
  }
  EnumSet& Exclude(Enum value) {
    bits_.reset(static_cast<size_t>(value));
    return *this;
  }
  void Clear() { bits_.reset(); }
  bool Empty() const { return bits_.none(); }

  EnumSet& operator+=(Enum value) { return Include(value); }
  EnumSet& operator-=(Enum value) { return Exclude(value); }
  friend EnumSet operator+(EnumSet set, Enum value) { return set.Include(value); }
  friend EnumSet operator-(EnumSet set, Enum value) { return set.Exclude(value); }
  friend bool operator==(const EnumSet&, const EnumSet&) = default;

  // Bit n is the value of ordinal n, as stored where the set is kept as a number.
  unsigned long long Bits() const { return bits_.to_ullong(); }

 private:
  std::bitset<Count> bits_;
};
