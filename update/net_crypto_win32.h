#pragma once
// WinHTTP and CNG for the update helper, loaded from System32 at the first use rather
// than imported: the tray process, which never makes a request, thus maps neither
// them nor the TLS and crypto libraries beneath them. The owners of their handles are
// here too, closing through the loaded functions.
#include <windows.h>
#include <bcrypt.h>
#include <winhttp.h>

#include "base/scoped_win32.h"

struct WinHttpFunctions {
    decltype(&WinHttpOpen) open;
    decltype(&WinHttpSetTimeouts) set_timeouts;
    decltype(&WinHttpConnect) connect;
    decltype(&WinHttpOpenRequest) open_request;
    decltype(&WinHttpSendRequest) send_request;
    decltype(&WinHttpReceiveResponse) receive_response;
    decltype(&WinHttpQueryHeaders) query_headers;
    decltype(&WinHttpReadData) read_data;
    decltype(&WinHttpCloseHandle) close_handle;
};

struct CngFunctions {
    decltype(&BCryptOpenAlgorithmProvider) open_algorithm_provider;
    decltype(&BCryptCloseAlgorithmProvider) close_algorithm_provider;
    decltype(&BCryptCreateHash) create_hash;
    decltype(&BCryptHashData) hash_data;
    decltype(&BCryptFinishHash) finish_hash;
    decltype(&BCryptDestroyHash) destroy_hash;
    decltype(&BCryptImportKeyPair) import_key_pair;
    decltype(&BCryptVerifySignature) verify_signature;
    decltype(&BCryptDestroyKey) destroy_key;
};

// The functions, loaded once for the life of the process; null (with GetLastError)
// when the library or one of its functions is missing. For one thread at a time: the
// helper's, or a test's.
const WinHttpFunctions* winhttp_functions();
const CngFunctions* cng_functions();

// Sessions, connections and requests alike. A handle exists only once the functions
// are loaded.
struct InternetTraits {
    using Handle = HINTERNET;
    static Handle empty() { return nullptr; }
    static bool valid(Handle h) { return h != nullptr; }
    static void close(Handle h) { winhttp_functions()->close_handle(h); }
};
using ScopedInternet = Scoped<InternetTraits>;

struct AlgorithmTraits {
    using Handle = BCRYPT_ALG_HANDLE;
    static Handle empty() { return nullptr; }
    static bool valid(Handle h) { return h != nullptr; }
    static void close(Handle h) { cng_functions()->close_algorithm_provider(h, 0); }
};
using ScopedAlgorithm = Scoped<AlgorithmTraits>;

struct HashTraits {
    using Handle = BCRYPT_HASH_HANDLE;
    static Handle empty() { return nullptr; }
    static bool valid(Handle h) { return h != nullptr; }
    static void close(Handle h) { cng_functions()->destroy_hash(h); }
};
using ScopedHash = Scoped<HashTraits>;

struct CryptKeyTraits {
    using Handle = BCRYPT_KEY_HANDLE;
    static Handle empty() { return nullptr; }
    static bool valid(Handle h) { return h != nullptr; }
    static void close(Handle h) { cng_functions()->destroy_key(h); }
};
using ScopedCryptKey = Scoped<CryptKeyTraits>;
