// The signature's hexadecimal: only the canonical 128 lower-case digits decode, and
// decoding and writing back are each other's inverse.
#include "tests/fuzz/fuzz_check.h"
#include "update/update.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = widened(data, size);
    Signature out;
    out.fill(0xa5);
    const bool decoded = decode_hex(text, out.data(), out.size());
    bool canonical = text.size() == 128;
    for (wchar_t c : text) canonical = canonical && ((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'));
    FUZZ_CHECK(decoded == canonical);
    if (decoded) {
        FUZZ_CHECK(digest_hex(out.data(), out.size()) == text);
    } else {
        for (unsigned char c : out) FUZZ_CHECK(c == 0xa5);
    }

    if (size >= 64) {
        const std::wstring hex = digest_hex(data, 64);
        Signature back{};
        FUZZ_CHECK(decode_hex(hex, back.data(), back.size()));
        FUZZ_CHECK(std::equal(back.begin(), back.end(), data));
        // Any one digit changed to any other character is another signature or none.
        std::wstring changed = hex;
        std::size_t at = data[0] % 128;
        changed[at] = static_cast<wchar_t>(data[1] == changed[at] ? data[1] ^ 1 : data[1]);
        Signature other{};
        FUZZ_CHECK(!decode_hex(changed, other.data(), other.size()) || other != back);
    }
    return 0;
}
