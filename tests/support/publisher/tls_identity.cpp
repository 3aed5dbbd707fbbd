// A key and a self-signed certificate, made at run time so that none has to be kept in the repository.
#include "support/publisher/tls_identity.h"

#include <windows.h>

#include <openssl/x509v3.h>
#include <wincrypt.h>

#include <random>

namespace test {
namespace {

constexpr long kValiditySeconds = 24 * 60 * 60;

void CloseStore(HCERTSTORE store) { ::CertCloseStore(store, 0); }

using ScopedStore = base::Scoped<HCERTSTORE, &CloseStore>;
using ScopedStoreEntry = base::Scoped<PCCERT_CONTEXT, &::CertFreeCertificateContext>;
using ScopedCertificate = base::Scoped<X509*, &X509_free>;

ScopedStore OpenRootStore() {
  return ScopedStore(::CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root"));
}

ScopedStoreEntry Decode(const std::string& encoded) {
  return ScopedStoreEntry(::CertCreateCertificateContext(
      X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(encoded.data()), static_cast<DWORD>(encoded.size())));
}

ScopedCertificate MakeCertificate(EVP_PKEY* key, const std::string& ip) {
  ScopedCertificate owner(X509_new());
  X509* const certificate = owner.get();
  X509_set_version(certificate, X509_VERSION_3);
  X509_gmtime_adj(X509_getm_notBefore(certificate), -kValiditySeconds);
  X509_gmtime_adj(X509_getm_notAfter(certificate), kValiditySeconds);
  X509_set_pubkey(certificate, key);

  // Issuers are looked up by name, so two trusted publishers must not share one.
  const uint32_t serial = std::random_device()();
  const std::string name = "Local publisher " + std::to_string(serial);
  ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificate), serial);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
  X509_set_issuer_name(certificate, X509_get_subject_name(certificate));

  const base::Scoped<X509_EXTENSION*, &X509_EXTENSION_free> address(
      X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, ("IP:" + ip).c_str()));
  X509_add_ext(certificate, address.get(), -1);
  X509_sign(certificate, key, EVP_sha256());
  return owner;
}

}  // namespace

TlsIdentity::TlsIdentity(const std::string& ip) : context_(SSL_CTX_new(TLS_server_method())) {
  const base::Scoped<EVP_PKEY*, &EVP_PKEY_free> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
  const ScopedCertificate certificate = MakeCertificate(key.get(), ip);
  SSL_CTX_use_certificate(context(), certificate.get());
  SSL_CTX_use_PrivateKey(context(), key.get());

  encodedCertificate_.resize(i2d_X509(certificate.get(), nullptr));
  auto* out = reinterpret_cast<unsigned char*>(encodedCertificate_.data());
  i2d_X509(certificate.get(), &out);
}

TlsIdentity::~TlsIdentity() {
  if (!trusted_) return;
  const ScopedStore store = OpenRootStore();
  // Deleting frees the entry that was found.
  const PCCERT_CONTEXT entry = ::CertFindCertificateInStore(store.get(), X509_ASN_ENCODING, 0, CERT_FIND_EXISTING,
                                                            Decode(encodedCertificate_).get(), nullptr);
  if (entry) ::CertDeleteCertificateFromStore(entry);
}

bool TlsIdentity::Trust() {
  const ScopedStore store = OpenRootStore();
  trusted_ = store && ::CertAddCertificateContextToStore(store.get(), Decode(encodedCertificate_).get(),
                                                         CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
  return trusted_;
}

}  // namespace test
