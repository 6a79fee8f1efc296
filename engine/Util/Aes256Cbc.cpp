/*
 * Encrypts and decrypts whole buffers through one shared routine, with a flag choosing the
 * direction, so both ways go through the same size checks and cleanup. Each call makes its own
 * cipher context, and nothing is kept between calls.
 */
#include "engine/Util/Aes256Cbc.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

namespace engine::util {

namespace {
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::optional<Bytes> Run(bool encrypt, const Bytes& key, const Bytes& iv, const Bytes& in) {
  if (key.size() != Aes256Cbc::KEY_SIZE || iv.size() != Aes256Cbc::IV_SIZE) return std::nullopt;
  if (!encrypt && (in.empty() || in.size() % Aes256Cbc::BLOCK_SIZE != 0)) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes of input encrypt to 32, and
  // empty input to 16.
  Bytes out(in.size() + Aes256Cbc::BLOCK_SIZE);
  int len = 0, total = 0;
  if (!in.empty() &&
      EVP_CipherUpdate(ctx.get(), out.data(), &len, in.data(), static_cast<int>(in.size())) != 1) {
    OPENSSL_cleanse(out.data(), out.size());
    return std::nullopt;
  }
  total = len;
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &len) != 1) {
    // Bad padding shows up only in this last step, after the update may have written plain text,
    // so the buffer is wiped before it is freed.
    OPENSSL_cleanse(out.data(), out.size());
    return std::nullopt;
  }
  total += len;
  out.resize(static_cast<std::size_t>(total));
  return out;
}
}  // namespace

std::optional<Bytes> Aes256Cbc::Encrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) {
  return Run(true, key, iv, plain);
}

std::optional<Bytes> Aes256Cbc::Decrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
  return Run(false, key, iv, cipher);
}

}  // namespace engine::util
