// Checking a server's certificate against the roots that Windows trusts.
#include "services/download/root_certificates.h"

#include <windows.h>

#include <wincrypt.h>

// After wincrypt.h, some of whose macros they have to take back.
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <vector>

#include "base/scoped_handle.h"

namespace {

void CloseStore(HCERTSTORE store) { ::CertCloseStore(store, 0); }

using ScopedStore = base::Scoped<HCERTSTORE, &CloseStore>;
using ScopedCertificate = base::Scoped<PCCERT_CONTEXT, &::CertFreeCertificateContext>;
using ScopedChain = base::Scoped<PCCERT_CHAIN_CONTEXT, &::CertFreeCertificateChain>;

ScopedCertificate AddToStore(const ScopedStore& store, const X509* certificate) {
  ScopedCertificate added;
  const int length = i2d_X509(certificate, nullptr);
  if (length <= 0) return added;
  std::vector<BYTE> encoded(length);
  BYTE* next = encoded.data();
  i2d_X509(certificate, &next);
  ::CertAddEncodedCertificateToStore(store.get(), X509_ASN_ENCODING, encoded.data(), length,
                                     CERT_STORE_ADD_USE_EXISTING, added.put());
  return added;
}

// Building the chain is what makes Windows fetch a missing root. Its verdict is not used.
void ShowToWindows(const X509_STORE_CTX* check) {
  const ScopedStore sent(::CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr));
  if (!sent) return;
  const STACK_OF(X509)* const intermediates = X509_STORE_CTX_get0_untrusted(check);
  for (int i = 0; i < sk_X509_num(intermediates); ++i) AddToStore(sent, sk_X509_value(intermediates, i));
  const ScopedCertificate server = AddToStore(sent, X509_STORE_CTX_get0_cert(check));
  if (!server) return;

  CERT_CHAIN_PARA parameters{};
  parameters.cbSize = sizeof parameters;
  ScopedChain chain;
  ::CertGetCertificateChain(nullptr, server.get(), nullptr, sent.get(), &parameters, 0, nullptr, chain.put());
}

int VerifyChain(X509_STORE_CTX* check, void*) {
  if (X509_verify_cert(check) > 0) return 1;
  ShowToWindows(check);
  return 0;
}

CURLcode OnTlsContext(CURL*, void* context, void*) {
  SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(context), &VerifyChain, nullptr);
  return CURLE_OK;
}

}  // namespace

void TrustWindowsRoots(CURL* easy) {
  curl_easy_setopt(easy, CURLOPT_SSL_OPTIONS, long{CURLSSLOPT_NATIVE_CA});
  // libcurl would otherwise go on with its first copy of the roots for a day.
  curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &OnTlsContext);
}
