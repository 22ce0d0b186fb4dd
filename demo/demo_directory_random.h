#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace tallimo::demo {

// Deterministic numbers for the seed (SplitMix64): the same seed gives the same directory on
// every run and every machine.
class TRng {
 public:
  explicit TRng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  int Below(int n) { return n <= 0 ? 0 : int(Next() % std::uint64_t(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Chance(int percent) { return Below(100) < percent; }

  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(int(N))];
  }

 private:
  std::uint64_t state_;
};

// Lower-case ASCII letters and digits of a text, Finnish letters folded: for user names, domains.
inline QString AsciiWord(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text.toLower()) {
    if (c == u'ä' || c == u'å') c = u'a';
    if (c == u'ö') c = u'o';
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) out += c;
  }
  return out;
}

}  // namespace tallimo::demo
