// folimo-devserver-signpatch: publishes a patch library on the local server. Signs it with
// the key pair of the build folder (made on first use; the secret never leaves that folder)
// and writes the file and its information into the built fixtures.
#include <sodium.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
std::vector<unsigned char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which is how the callers notice it.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteAll(const fs::path& path, const void* data, std::size_t size, fs::perms perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so a write that fails only then still shows in good() below.
    out.close();
    fs::permissions(path, perms, ec);
    // ec holds the result of setting the permissions, which replaced that of creating the folders;
    // a folder that could not be made shows up as a file that did not open.
    return out.good() && !ec;
}

std::string Base64(const unsigned char* data, std::size_t size) {
    // The length includes the closing NUL, which is cut off again below: a 64-byte signature takes
    // 89 characters here and leaves 88.
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.find('\0'));
    return out;
}

// The key pair of this build folder; made when it is missing.
bool LoadOrMakeKey(const fs::path& folder, std::vector<unsigned char>& secret) {
    const fs::path secretFile = folder / "hotfix_secret.key";
    secret = ReadAll(secretFile);
    // The length is the only test. A file of any other size counts as missing and is replaced by a
    // new pair, after which signatures made with the former key no longer match the public key
    // file.
    if (secret.size() == crypto_sign_SECRETKEYBYTES) return true;
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    secret.assign(crypto_sign_SECRETKEYBYTES, 0);
    crypto_sign_keypair(publicKey, secret.data());
    const std::string text = Base64(publicKey, sizeof publicKey) + "\n";
    // The public key is written only once the secret is stored, and the secret gets permissions
    // for its owner alone.
    return WriteAll(secretFile, secret.data(), secret.size(), fs::perms::owner_read | fs::perms::owner_write) &&
           WriteAll(folder / "hotfix_public.key", text.data(), text.size());
}
}  // namespace

// Runs in strict order: key pair, patch bytes, signature and digest, then the two fixture files.
// Returns 2 for a wrong argument count and 1 for any step that fails.
int main(int argc, char** argv) {
    if (argc != 6) {
        std::fputs("usage: folimo-devserver-signpatch PATCH KEY_FOLDER FIXTURES FILE_NAME APP_VERSION\n", stderr);
        return 2;
    }
    const fs::path patchFile = argv[1], keyFolder = argv[2], fixtures = argv[3];
    const std::string fileName = argv[4], version = argv[5];
    // Must come before the other sodium calls. It returns 1 when the library is already set up, so
    // only a negative result is a failure.
    if (sodium_init() < 0) return 1;
    std::vector<unsigned char> secret;
    if (!LoadOrMakeKey(keyFolder, secret)) {
        std::fprintf(stderr, "cannot make the key pair in %s\n", keyFolder.c_str());
        return 1;
    }
    const auto patch = ReadAll(patchFile);
    if (patch.empty()) {
        std::fprintf(stderr, "cannot read %s\n", patchFile.c_str());
        return 1;
    }
    unsigned char signature[crypto_sign_BYTES];
    // Signs the exact bytes that are published below; a patch changed afterwards, even by one
    // byte, no longer fits its signature.
    crypto_sign_detached(signature, nullptr, patch.data(), patch.size(), secret.data());
    unsigned char digest[16];
    crypto_generichash(digest, sizeof digest, patch.data(), patch.size(), nullptr, 0);
    // 16 digest bytes become 32 hex digits, plus one place for the NUL that sodium_bin2hex writes
    // and pop_back removes. The same patch bytes give the same id.
    std::string sourceId(sizeof digest * 2 + 1, '\0');
    sodium_bin2hex(sourceId.data(), sourceId.size(), digest, sizeof digest);
    sourceId.pop_back();

    nlohmann::ordered_json info = {
        {"code", 200},
        {"message", "success"},
        {"data",
         {{"version", version},
          {"sourceId", sourceId},
          {"fileUrl", "{{origin}}/files/hotfix/" + fileName},
          {"fileName", fileName},
          {"size", patch.size()},
          {"signature", Base64(signature, sizeof signature)}}},
    };
    const std::string text = info.dump(2) + "\n";
    // The patch goes first, and a failure there skips the information file, so new information is
    // not written for a patch that could not be stored.
    if (!WriteAll(fixtures / "files" / "hotfix" / fileName, patch.data(), patch.size()) ||
        !WriteAll(fixtures / "api" / "GET" / "sys" / "hot-patching" / "download.json", text.data(), text.size())) {
        std::fprintf(stderr, "cannot write the fixtures in %s\n", fixtures.c_str());
        return 1;
    }
    return 0;
}
