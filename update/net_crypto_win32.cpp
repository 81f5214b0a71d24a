#include "update/net_crypto_win32.h"

namespace {

// From System32 only, never from the program's folder or the current one.
HMODULE load_system_library(const wchar_t* name) {
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

template <typename Function>
bool bind(HMODULE module, const char* name, Function* function) {
    FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    // Through the generic function type, which converts to any other without a warning.
    *function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
    return address != nullptr;
}

bool load(WinHttpFunctions& f) {
    HMODULE m = load_system_library(L"winhttp.dll");
    return bind(m, "WinHttpOpen", &f.open) && bind(m, "WinHttpSetTimeouts", &f.set_timeouts) &&
           bind(m, "WinHttpConnect", &f.connect) && bind(m, "WinHttpOpenRequest", &f.open_request) &&
           bind(m, "WinHttpSendRequest", &f.send_request) && bind(m, "WinHttpReceiveResponse", &f.receive_response) &&
           bind(m, "WinHttpQueryHeaders", &f.query_headers) && bind(m, "WinHttpQueryOption", &f.query_option) &&
           bind(m, "WinHttpReadData", &f.read_data) && bind(m, "WinHttpCloseHandle", &f.close_handle);
}

bool load(CngFunctions& f) {
    HMODULE m = load_system_library(L"bcrypt.dll");
    return bind(m, "BCryptOpenAlgorithmProvider", &f.open_algorithm_provider) &&
           bind(m, "BCryptCloseAlgorithmProvider", &f.close_algorithm_provider) &&
           bind(m, "BCryptCreateHash", &f.create_hash) && bind(m, "BCryptHashData", &f.hash_data) &&
           bind(m, "BCryptFinishHash", &f.finish_hash) && bind(m, "BCryptDestroyHash", &f.destroy_hash) &&
           bind(m, "BCryptImportKeyPair", &f.import_key_pair) &&
           bind(m, "BCryptVerifySignature", &f.verify_signature) && bind(m, "BCryptDestroyKey", &f.destroy_key);
}

// One library's functions, loaded at the first ask and kept; the modules stay mapped
// for the life of the process.
template <typename Functions>
struct Loaded {
    Functions functions{};
    bool tried = false;
    bool ok = false;
    DWORD error = 0;

    const Functions* get() {
        if (!tried) {
            tried = true;
            ok = load(functions);
            error = ok ? 0 : GetLastError();
        }
        if (!ok) SetLastError(error ? error : ERROR_PROC_NOT_FOUND);
        return ok ? &functions : nullptr;
    }
};
Loaded<WinHttpFunctions> winhttp;
Loaded<CngFunctions> cng;

}  // namespace

const WinHttpFunctions* winhttp_functions() { return winhttp.get(); }
const CngFunctions* cng_functions() { return cng.get(); }
