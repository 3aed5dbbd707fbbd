// A key and a self-signed certificate, made at run time so that none has to be kept in the repository.
#pragma once

#include <openssl/ssl.h>

#include <string>

#include "base/scoped_handle.h"

namespace test {

class TlsIdentity {
 public:
  // The certificate is valid for the IP address `ip` alone.
  explicit TlsIdentity(const std::string& ip);
  TlsIdentity(const TlsIdentity&) = delete;
  TlsIdentity& operator=(const TlsIdentity&) = delete;
  ~TlsIdentity();

  SSL_CTX* context() const { return context_.get(); }

  // Puts the certificate among the machine's trusted roots until this object goes. The key dies with the process.
  bool Trust();

 private:
  base::Scoped<SSL_CTX*, &SSL_CTX_free> context_;
  std::string encodedCertificate_;
  bool trusted_ = false;
};

}  // namespace test
