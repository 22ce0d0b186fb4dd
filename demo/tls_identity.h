#pragma once

#include <memory>
#include <string>
#include <vector>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace tallimo::demo {

// A throw-away self-signed certificate and its key, made in memory for a local HTTPS service.
class TTlsIdentity {
 public:
  // `names` become the certificate's subject alternative names: IP addresses or DNS names.
  explicit TTlsIdentity(const std::vector<std::string>& names = {"127.0.0.1", "localhost"});
  ~TTlsIdentity();
  TTlsIdentity(const TTlsIdentity&) = delete;
  TTlsIdentity& operator=(const TTlsIdentity&) = delete;

  X509* Certificate() const { return cert_; }
  EVP_PKEY* Key() const { return key_; }

  // PEM files: the certificate doubles as the authority a client must trust.
  bool WriteCertificate(const std::string& path) const;
  bool WriteKey(const std::string& path) const;

 private:
  X509* cert_ = nullptr;
  EVP_PKEY* key_ = nullptr;
};

}  // namespace tallimo::demo
