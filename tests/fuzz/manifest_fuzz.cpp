// The manifest reader on any bytes, the manifest as scripts/publish-release.sh writes
// it read back field for field, and the answer's Content-Length.
#include <cstdio>

#include "tests/fuzz/fuzz_check.h"
#include "update/update.h"

namespace {

bool accept_all(const UpdateKey&, const std::string&, const Signature&) { return true; }
bool refuse_all(const UpdateKey&, const std::string&, const Signature&) { return false; }

// The message and signature last handed to the verifier.
std::string seen_message;
Signature seen_signature;
bool record(const UpdateKey&, const std::string& message, const Signature& signature) {
    seen_message = message;
    seen_signature = signature;
    return true;
}

std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += static_cast<char>(c);
    return out;
}

void any_bytes(const std::string& text) {
    const UpdateKey key{};
    for (const char* field : {"version", "sha256", "sig"}) {
        std::wstring value = json_string_field(text, field);
        FUZZ_CHECK(value.find(L'"') == std::wstring::npos);
        FUZZ_CHECK(value.size() <= text.size());
    }
    ManifestOutcome refused = read_manifest(text, L"0.5", key, refuse_all);
    ManifestOutcome accepted = read_manifest(text, L"0.5", key, accept_all);
    UpdateState by_version = check_result(json_string_field(text, "version"), L"0.5");
    // A newer version is never offered without a signature that verifies.
    FUZZ_CHECK(refused.state != UpdateState::available);
    FUZZ_CHECK(refused.refused == (by_version == UpdateState::available));
    FUZZ_CHECK(accepted.state == by_version || (accepted.refused && by_version == UpdateState::available));
    FUZZ_CHECK(accepted.version == json_string_field(text, "version"));
    FUZZ_CHECK(accepted.sha256 == json_string_field(text, "sha256"));
}

// A release as the script writes it: version of up to four numbers, 64 lower-case
// digest digits, 128 lower-case signature digits, in its printf format.
void published(const std::uint8_t* data, std::size_t size) {
    if (size < 1 + 4 + 32 + 64) return;
    std::string version;
    int fields = 1 + data[0] % 4;
    for (int f = 0; f < fields; ++f) {
        if (f > 0) version += '.';
        version += std::to_string(data[1 + f] % 100);
    }
    std::wstring sha = digest_hex(data + 5, 32);
    std::wstring sig = digest_hex(data + 37, 64);
    char manifest[512];
    std::snprintf(manifest, sizeof(manifest), "{\"version\": \"%s\", \"sha256\": \"%s\", \"sig\": \"%s\"}\n",
                  version.c_str(), narrow(sha).c_str(), narrow(sig).c_str());
    const std::string text = manifest;
    FUZZ_CHECK(narrow(json_string_field(text, "version")) == version);
    FUZZ_CHECK(json_string_field(text, "sha256") == sha);
    FUZZ_CHECK(json_string_field(text, "sig") == sig);

    seen_message.clear();
    ManifestOutcome outcome = read_manifest(text, L"0.0.0.0", UpdateKey{}, record);
    bool newer = is_newer_version(std::wstring(version.begin(), version.end()), L"0.0.0.0");
    FUZZ_CHECK(outcome.state == (newer ? UpdateState::available : UpdateState::up_to_date));
    if (newer) {
        // The verifier sees exactly the bytes the script signed, and the signature's bytes.
        FUZZ_CHECK(seen_message == "ZUMIRA update\n" + version + "\n" + narrow(sha) + "\n");
        FUZZ_CHECK(std::equal(seen_signature.begin(), seen_signature.end(), data + 37));
    }
}

// A length read is the digits of the text, without leading zeros, and nothing else.
void content_length(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = widened(data, size);
    std::uint64_t length = 0;
    if (!parse_content_length(text, &length)) return;
    std::size_t first = text.find_first_not_of(L" \t");
    std::size_t last = text.find_last_not_of(L" \t");
    FUZZ_CHECK(first != std::wstring::npos);
    std::wstring digits = text.substr(first, last - first + 1);
    while (digits.size() > 1 && digits[0] == L'0') digits.erase(0, 1);
    FUZZ_CHECK(digits == std::to_wstring(length));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    any_bytes(std::string(reinterpret_cast<const char*>(data), size));
    published(data, size);
    content_length(data, size);
    return 0;
}
