// Version numbers: the scan of up to four fields against the C library's own, and the
// comparison as an order.
#include <cwchar>

#include "tests/fuzz/fuzz_check.h"
#include "update/update.h"

namespace {

// The C library's result is defined only while every number fits an int.
bool numbers_fit(const std::wstring& text) {
    int run = 0;
    for (wchar_t c : text) {
        run = (c >= L'0' && c <= L'9') ? run + 1 : 0;
        if (run > 9) return false;
    }
    return true;
}

bool ascii(const std::wstring& text) {
    for (wchar_t c : text) {
        if (c == 0 || c > 0x7f) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t half = size / 2;
    const std::wstring a = widened(data, half);
    const std::wstring b = widened(data + half, size - half);
    const std::array<int, 4> fa = version_fields(a);

    if (ascii(a) && numbers_fit(a)) {
        int f[4] = {0, 0, 0, 0};
        std::swscanf(a.c_str(), L"%d.%d.%d.%d", &f[0], &f[1], &f[2], &f[3]);
        FUZZ_CHECK((fa == std::array<int, 4>{f[0], f[1], f[2], f[3]}));
    }
    // Written back as four numbers, the fields read the same.
    std::wstring written = std::to_wstring(fa[0]) + L"." + std::to_wstring(fa[1]) + L"." +
                           std::to_wstring(fa[2]) + L"." + std::to_wstring(fa[3]);
    FUZZ_CHECK(version_fields(written) == fa);

    // Newer is a strict order: never both ways, never against itself, decided by the fields.
    FUZZ_CHECK(!is_newer_version(a, a));
    FUZZ_CHECK(!(is_newer_version(a, b) && is_newer_version(b, a)));
    FUZZ_CHECK(is_newer_version(a, b) == (fa > version_fields(b)));
    FUZZ_CHECK(check_result(a, b) == (!a.empty() && fa > version_fields(b) ? UpdateState::available
                                                                             : UpdateState::up_to_date));
    return 0;
}
