/*
 * Converts text between the service's wire forms: a base64-style bit packing over its own
 * alphabet, a keystream cipher with a built-in key, a blank-separated hex form and a '%name;'
 * entity form. Each function builds a new string from its argument and keeps no state between
 * calls. Encode64 and FixedKeyCipher read characters through ByteOf, so both see a character above
 * 255 as its Windows-1252 byte.
 */
#include "service/encodings.h"

#include <array>
#include <cstdint>

#include "service/code_page.h"
#include "service/form_encoding.h"

namespace tallimo {
namespace {

constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";

constexpr char kCipherKey[] = "Qm7#pW2xkL5tz%Nc8rVb3yHe6uJs1oGd4aZf9qTn0wXiKv";

// Codes up to 255 are used as they are; larger ones go through ToWindows1252Byte, and its result
// is narrowed to one byte.
unsigned char ByteOf(QChar ch) {
  const char16_t code = ch.unicode();
  return code <= 0xFF ? static_cast<unsigned char>(code)
                      : static_cast<unsigned char>(ToWindows1252Byte(code));
}

// Follows kAlphabet's order: '0' is 0, 'A' is 10, 'a' is 36, '+' 62 and '/' 63. Anything else
// gives -1, which ends Decode64.
int AlphabetValue(QChar ch) {
  const char16_t c = ch.unicode();
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
  if (c >= u'a' && c <= u'z') return c - u'a' + 36;
  if (c == u'+') return 62;
  if (c == u'/') return 63;
  return -1;
}

struct TEntity {
  const char16_t* Name;
  char16_t Character;
};

// In this order: decoding goes top to bottom, so "%amp;" is decoded last.
constexpr std::array<TEntity, 8> kEntities = {{
    {u"%euro;", 0x20AC},
    {u"%lt;", u'<'},
    {u"%gt;", u'>'},
    {u"%times;", 0x00D7},
    {u"%divide;", 0x00F7},
    {u"%quot;", u'"'},
    {u"%nbsp;", u' '},
    {u"%amp;", u'&'},
}};

bool IsUpperHex(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

}  // namespace

// Each character adds 8 bits to acc, and 6 are taken off the top while at least 6 are held, so acc
// never holds more than 13 bits. For "A" (0x41) the loop emits 010000, which is 16 or 'G', and
// keeps the 2 bits 01; the tail shifts them to 010000 and emits a second 'G', giving "GG".
QString Encode64(const QString& text) {
  QString out;
  out.reserve((text.size() * 8 + 5) / 6);
  std::uint32_t acc = 0;
  int bits = 0;
  for (const QChar ch : text) {
    acc = (acc << 8) | ByteOf(ch);
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += QLatin1Char(kAlphabet[(acc >> bits) & 0x3F]);
      acc &= (1u << bits) - 1;
    }
  }
  if (bits > 0) out += QLatin1Char(kAlphabet[(acc << (6 - bits)) & 0x3F]);
  return out;
}

// Each alphabet character adds 6 bits, so at most one byte completes per character and an if is
// enough. "GG" gives 12 bits: one byte 0x41, with 4 leftover bits dropped.
QString Decode64(const QString& text) {
  QString out;
  out.reserve(text.size() * 6 / 8);
  std::uint32_t acc = 0;
  int bits = 0;
  for (const QChar ch : text) {
    const int value = AlphabetValue(ch);
    if (value < 0) break;
    acc = (acc << 6) | std::uint32_t(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += QChar(char16_t((acc >> bits) & 0xFF));
      acc &= (1u << bits) - 1;
    }
  }
  return out;
}

// Builds the permutation s from the key afresh on each call, then XORs each input byte with the
// next keystream byte. The keystream depends only on the key and the position, so passing the
// output through again restores the bytes.
QString FixedKeyCipher(const QString& text) {
  constexpr std::size_t keyLength = sizeof(kCipherKey) - 1;
  std::array<unsigned char, 256> s;
  for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
  unsigned char j = 0;
  for (int i = 0; i < 256; ++i) {
    j = static_cast<unsigned char>(j + s[i] + static_cast<unsigned char>(kCipherKey[i % keyLength]));
    std::swap(s[i], s[j]);
  }
  unsigned char a = 0;
  unsigned char b = 0;
  QString out(text.size(), Qt::Uninitialized);
  for (qsizetype k = 0; k < text.size(); ++k) {
    a = static_cast<unsigned char>(a + 1);
    b = static_cast<unsigned char>(b + s[a]);
    std::swap(s[a], s[b]);
    const unsigned char key = s[static_cast<unsigned char>(s[a] + s[b])];
    out[k] = QChar(char16_t(ByteOf(text[k]) ^ key));
  }
  // The state is key material: leave nothing of it behind.
  volatile unsigned char* wipe = s.data();
  for (std::size_t i = 0; i < s.size(); ++i) wipe[i] = 0;
  a = b = j = 0;
  return out;
}

// Uses the full character code, not ByteOf, so a code above 255 gives more digits: the euro sign
// gives " 20AC".
QString StringToHex(const QString& Data) {
  QString out;
  out.reserve(Data.size() * 3);
  for (const QChar ch : Data) {
    out += u' ';
    out += QStringLiteral("%1").arg(ch.unicode(), 2, 16, QLatin1Char('0')).toUpper();
  }
  return out;
}

QString HexToString(const QString& Data) {
  QString out;
  for (const QStringView token : QStringView(Data).split(u' ', Qt::SkipEmptyParts)) {
    if (token == u"00") continue;
    bool valid = true;
    for (const QChar c : token) valid = valid && IsUpperHex(c);
    if (!valid) continue;
    bool ok = false;
    // Only the first two digits count, so a token "20AC" becomes the character 0x20.
    const int code = token.left(2).toInt(&ok, 16);
    if (ok) out += QChar(char16_t(code));
  }
  return out;
}

QString EntityEncode(const QString& text) {
  QString out = text;
  out.replace(u'&', QStringLiteral("%amp;"));
  for (const TEntity& entity : kEntities) {
    if (entity.Character == u'&') continue;
    out.replace(QChar(entity.Character), QString::fromUtf16(entity.Name));
  }
  return out;
}

QString EntityDecode(const QString& text) {
  QString out = text;
  // The order matters here. "%amp;lt;" becomes "%lt;" only at the last step, after the %lt; entry
  // has already run, so it stays as text.
  for (const TEntity& entity : kEntities) {
    out.replace(QString::fromUtf16(entity.Name), QString(QChar(entity.Character)), Qt::CaseInsensitive);
  }
  return out;
}

QString EntityParam(const QString& text) {
  return UriParamEncode(EntityEncode(text));
}

}  // namespace tallimo
