/*
 * Encodes and decodes the service's own text forms without using the console's code. Service
 * Base64 is standard Base64 with the characters swapped between two alphabets by Translate.
 * FixedKeyRc4 runs RC4 with a built-in key over Latin-1 bytes.
 */
#include "demo_service_forms.h"

#include <QByteArray>
#include <array>
#include <cstring>
#include <utility>

namespace tallimo::demo {
namespace {

// The service's Base64 alphabet puts the digits first; the bits are packed as in RFC 4648.
constexpr char kServiceAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
constexpr char kStandardAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each character is replaced by the one at the same index in the other alphabet, so standard 'A'
// (index 0) becomes service '0'. The output stops at the first character that is not in the
// alphabet, such as '=' or a newline.
QByteArray Translate(const QByteArray& text, const char* from, const char* to) {
  QByteArray out;
  for (const char c : text) {
    const char* at = std::strchr(from, c);
    // strchr also finds the string's terminator, so a zero byte has to be stopped separately.
    if (!at || c == '\0') break;
    out += to[at - from];
  }
  return out;
}

}  // namespace

QString ToService64(const QString& text) {
  // The '=' padding is left off, since Translate would stop on it.
  QByteArray standard = text.toLatin1().toBase64(QByteArray::OmitTrailingEquals);
  return QString::fromLatin1(Translate(standard, kStandardAlphabet, kServiceAlphabet));
}
QString FromService64(const QString& text) {
  const QByteArray standard = Translate(text.toLatin1(), kServiceAlphabet, kStandardAlphabet);
  return QString::fromLatin1(QByteArray::fromBase64(standard, QByteArray::OmitTrailingEquals));
}

QString FixedKeyRc4(const QString& text) {
  static constexpr char kKey[] = "Qm7#pW2xkL5tz%Nc8rVb3yHe6uJs1oGd4aZf9qTn0wXiKv";
  constexpr size_t keyLength = sizeof(kKey) - 1;
  // The state is built again on each call, so the keystream always starts from the same point and
  // a second call restores the text.
  std::array<unsigned char, 256> s{};
  for (int i = 0; i < 256; ++i) s[size_t(i)] = static_cast<unsigned char>(i);
  unsigned j = 0;
  for (size_t i = 0; i < 256; ++i) {
    j = (j + s[i] + static_cast<unsigned char>(kKey[i % keyLength])) & 0xFF;
    std::swap(s[i], s[j]);
  }
  const QByteArray bytes = text.toLatin1();
  QByteArray out(bytes.size(), '\0');
  unsigned a = 0;
  unsigned b = 0;
  for (qsizetype k = 0; k < bytes.size(); ++k) {
    a = (a + 1) & 0xFF;
    b = (b + s[a]) & 0xFF;
    std::swap(s[a], s[b]);
    out[k] = char(static_cast<unsigned char>(bytes[k]) ^ s[(s[a] + s[b]) & 0xFF]);
  }
  return QString::fromLatin1(out);
}

}  // namespace tallimo::demo
