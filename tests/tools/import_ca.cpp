// Adds a DER certificate to the "Root" store of the Wine prefix it runs in, so that
// WinHTTP trusts the update tests' own server. Run only inside a private test prefix.
//   zumira_import_ca CA.der
#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    FILE* file = _wfopen(argv[1], L"rb");
    if (!file) return 3;
    std::vector<unsigned char> der;
    unsigned char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0) der.insert(der.end(), buffer, buffer + got);
    fclose(file);
    if (!CertAddEncodedCertificateToSystemStoreW(L"Root", der.data(), static_cast<DWORD>(der.size()))) {
        fwprintf(stderr, L"import failed: %lu\n", GetLastError());
        return 1;
    }
    return 0;
}
