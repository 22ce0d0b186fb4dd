#include "service/code_page.h"

#include <array>

namespace tallimo {
namespace {

// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves undefined map to the
// C1 control of the same code, as Windows itself does, so that every byte round-trips.
constexpr std::array<char16_t, 32> kHighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char ToWindows1252Byte(char16_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<char>(ch);
  for (std::size_t i = 0; i < kHighBlock.size(); ++i) {
    if (kHighBlock[i] == ch) return static_cast<char>(0x80 + i);
  }
  return '?';
}

QByteArray ToWindows1252(QStringView text) {
  QByteArray out;
  out.resize(text.size());
  char* dst = out.data();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i].unicode();
    if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
      // One character outside the basic plane: one '?', not two.
      *dst++ = '?';
      ++i;
      continue;
    }
    *dst++ = ToWindows1252Byte(ch);
  }
  out.resize(dst - out.data());
  return out;
}

QString FromWindows1252(QByteArrayView bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* dst = out.data();
  for (char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    *dst++ = QChar(u >= 0x80 && u < 0xA0 ? kHighBlock[u - 0x80] : char16_t(u));
  }
  return out;
}

QString ThroughWindows1252(QStringView text) {
  return FromWindows1252(ToWindows1252(text));
}

}  // namespace tallimo
