/*
 * Makes a self-signed certificate with a fresh P-256 key in memory and writes either part to a PEM
 * file. The constructor builds and signs everything, the destructor frees the OpenSSL objects, and
 * the write methods can be called in any order after construction.
 */
#include "tls_identity.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>

namespace tallimo::demo {
namespace {

// True for dotted IPv4 or textual IPv6; the 16-byte buffer fits either form.
bool IsIpAddress(const std::string& name) {
  unsigned char buffer[16];
  return inet_pton(AF_INET, name.c_str(), buffer) == 1 || inet_pton(AF_INET6, name.c_str(), buffer) == 1;
}

// Subject and issuer in the context are both the certificate itself, which the "hash" key
// identifier needs; X509_add_ext stores a copy, so the local one is freed.
void AddExtension(X509* cert, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (!ext) throw std::runtime_error("cannot build certificate extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

}  // namespace

TTlsIdentity::TTlsIdentity(const std::vector<std::string>& names) {
  char curve[] = "P-256";  // the key generator reads its curve as a plain char pointer
  key_ = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", curve);
  if (!key_) throw std::runtime_error("cannot generate a key");
  cert_ = X509_new();
  // 2 is the zero-based code for an X.509 version 3 certificate, which is needed for extensions.
  X509_set_version(cert_, 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  // Clearing the top bit keeps the 16 random bytes a positive serial number.
  serial[0] &= 0x7F;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert_));
  BN_free(bn);
  // Valid from an hour ago, to absorb clock differences, until 30 days on (2,592,000 seconds).
  X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert_), 60L * 60 * 24 * 30);
  X509_set_pubkey(cert_, key_);
  X509_NAME* subject = X509_get_subject_name(cert_);
  X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Tallimo demo"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(
      subject, "CN", MBSTRING_ASC,
      reinterpret_cast<const unsigned char*>(names.empty() ? "localhost" : names[0].c_str()), -1, -1, 0);
  X509_set_issuer_name(cert_, subject);

  std::string altNames;
  for (const std::string& name : names) {
    if (!altNames.empty()) altNames += ',';
    altNames += (IsIpAddress(name) ? "IP:" : "DNS:") + name;
  }
  AddExtension(cert_, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(cert_, NID_key_usage, "critical,digitalSignature,keyCertSign");
  AddExtension(cert_, NID_subject_key_identifier, "hash");
  if (!altNames.empty()) AddExtension(cert_, NID_subject_alt_name, altNames);
  if (X509_sign(cert_, key_, EVP_sha256()) == 0) throw std::runtime_error("cannot sign the certificate");
}

TTlsIdentity::~TTlsIdentity() {
  X509_free(cert_);
  EVP_PKEY_free(key_);
}

bool TTlsIdentity::WriteCertificate(const std::string& path) const {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  const bool ok = PEM_write_X509(f, cert_) == 1;
  return std::fclose(f) == 0 && ok;
}

bool TTlsIdentity::WriteKey(const std::string& path) const {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  // Restricts the file to its owner before the key goes in.
  chmod(path.c_str(), 0600);
  const bool ok = PEM_write_PrivateKey(f, key_, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  return std::fclose(f) == 0 && ok;
}

}  // namespace tallimo::demo
