#include "update/net_crypto_win32.h"

#include <cstring>

namespace {

const char* const WINHTTP_NAMES[] = {"WinHttpOpen",         "WinHttpSetTimeouts", "WinHttpConnect",
                                     "WinHttpOpenRequest",  "WinHttpSendRequest", "WinHttpReceiveResponse",
                                     "WinHttpQueryHeaders", "WinHttpReadData",    "WinHttpCloseHandle"};
const char* const CNG_NAMES[] = {"BCryptOpenAlgorithmProvider", "BCryptCloseAlgorithmProvider", "BCryptCreateHash",
                                 "BCryptHashData",              "BCryptFinishHash",             "BCryptDestroyHash",
                                 "BCryptImportKeyPair",         "BCryptVerifySignature",        "BCryptDestroyKey"};
// Each table is its functions' pointers in the order of the names.
static_assert(sizeof(WinHttpFunctions) == sizeof(WINHTTP_NAMES) / sizeof(WINHTTP_NAMES[0]) * sizeof(FARPROC),
              "one name for each WinHTTP function");
static_assert(sizeof(CngFunctions) == sizeof(CNG_NAMES) / sizeof(CNG_NAMES[0]) * sizeof(FARPROC),
              "one name for each CNG function");

// The library's functions of names into table (count pointers); false, with
// GetLastError, when the library or one of them is missing.
bool load(const wchar_t* library, const char* const* names, std::size_t count, void* table) {
    // From System32 only, never from the program's folder or the current one.
    HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return false;
    FARPROC addresses[16];
    for (std::size_t i = 0; i < count; ++i) {
        addresses[i] = GetProcAddress(module, names[i]);
        if (!addresses[i]) return false;
    }
    std::memcpy(table, addresses, count * sizeof(FARPROC));
    return true;
}

// One library's functions, loaded at the first ask and kept; the module stays mapped
// for the life of the process.
struct Loaded {
    bool tried = false;
    bool ok = false;
    DWORD error = 0;

    bool get(const wchar_t* library, const char* const* names, std::size_t count, void* table) {
        if (!tried) {
            tried = true;
            ok = load(library, names, count, table);
            error = ok ? 0 : GetLastError();
        }
        if (!ok) SetLastError(error ? error : ERROR_PROC_NOT_FOUND);
        return ok;
    }
};
WinHttpFunctions winhttp;
CngFunctions cng;
Loaded winhttp_loaded;
Loaded cng_loaded;

}  // namespace

const WinHttpFunctions* winhttp_functions() {
    return winhttp_loaded.get(L"winhttp.dll", WINHTTP_NAMES, sizeof(WINHTTP_NAMES) / sizeof(WINHTTP_NAMES[0]), &winhttp)
               ? &winhttp
               : nullptr;
}

const CngFunctions* cng_functions() {
    return cng_loaded.get(L"bcrypt.dll", CNG_NAMES, sizeof(CNG_NAMES) / sizeof(CNG_NAMES[0]), &cng) ? &cng : nullptr;
}
