#pragma once
// A number's decimal digits, written by hand: the C library's formatting (to_wstring,
// swprintf) brings mingw-w64's whole printf into the program, some 25 KB.
#include <string>

inline std::wstring decimal(unsigned long long value) {
    wchar_t digits[20];
    int n = 0;
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    std::wstring out;
    while (n > 0) out.push_back(digits[--n]);
    return out;
}

// At least width digits, with zeros in front.
inline std::wstring decimal(unsigned long long value, std::size_t width) {
    std::wstring out = decimal(value);
    if (out.size() < width) out.insert(0, width - out.size(), L'0');
    return out;
}
