// The helper's side of self-update: the process started with --update-helper. It alone
// loads WinHTTP and CNG, makes the one request with its bounds, checks the signature and
// the digest, writes the staging file of a download, and writes its answer.
#include "update/update_win32.h"

#include <cstring>

#include "base/app_win32.h"
#include "base/scoped_win32.h"
#include "update/net_crypto_win32.h"

static HttpAnswer http_failure(DWORD error, DWORD status = 0) {
    HttpAnswer answer;
    answer.error = error;
    answer.status = status;
    return answer;
}

static HttpAnswer http_get_within(const std::wstring& path, std::vector<char>& body, std::size_t max_body,
                                  DWORD deadline_ms, DWORD timeout_ms) {
    const ULONGLONG started = GetTickCount64();
    const WinHttpFunctions* http = winhttp_functions();
    if (!http) return http_failure(GetLastError());
    ScopedInternet session(http->open(USER_AGENT, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                      WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) return http_failure(GetLastError());
    const int timeout = static_cast<int>(timeout_ms);
    http->set_timeouts(session.get(), timeout, timeout, timeout, timeout);
    ScopedInternet connection(http->connect(session.get(), UPDATE_HOST, INTERNET_DEFAULT_HTTPS_PORT, 0));
    if (!connection) return http_failure(GetLastError());
    ScopedInternet request(http->open_request(connection.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                              WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE));
    if (!request) return http_failure(GetLastError());
    if (!http->send_request(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !http->receive_response(request.get(), nullptr)) {
        return http_failure(GetLastError());
    }
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!http->query_headers(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
        return http_failure(GetLastError());
    }
    if (status != 200) return http_failure(0, status);

    // A stated length is the whole body: above the bound it is refused before any of
    // it is read, and fewer bytes than stated is a connection cut off.
    bool has_length = false;
    std::uint64_t length = 0;
    wchar_t length_text[32] = {};
    DWORD length_size = sizeof(length_text);
    if (http->query_headers(request.get(), WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, length_text,
                            &length_size, WINHTTP_NO_HEADER_INDEX)) {
        if (!parse_content_length(length_text, &length)) return http_failure(ERROR_WINHTTP_INVALID_SERVER_RESPONSE, status);
        has_length = true;
        if (length > max_body) return http_failure(ERROR_FILE_TOO_LARGE, status);
    }

    std::vector<char> received;
    std::vector<char> chunk(16384);
    for (;;) {
        if (GetTickCount64() - started > deadline_ms) return http_failure(ERROR_WINHTTP_TIMEOUT, status);
        DWORD got = 0;
        if (!http->read_data(request.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &got)) {
            return http_failure(GetLastError(), status);
        }
        if (got == 0) break;
        if (received.size() + got > max_body) return http_failure(ERROR_FILE_TOO_LARGE, status);
        received.insert(received.end(), chunk.data(), chunk.data() + got);
    }
    if (has_length && received.size() != length) return http_failure(ERROR_WINHTTP_CONNECTION_ERROR, status);
    body.insert(body.end(), received.begin(), received.end());
    HttpAnswer answer;
    answer.ok = true;
    answer.status = status;
    return answer;
}

HttpAnswer http_get(const std::wstring& path, std::vector<char>& body, std::size_t max_body, DWORD deadline_ms) {
    return http_get_within(path, body, max_body, deadline_ms, update_times.timeout_ms);
}

bool cng_verify_signature(const UpdateKey& key, const std::string& message, const Signature& signature) {
    const CngFunctions* cng = cng_functions();
    if (!cng) return false;
    ScopedAlgorithm sha;
    ScopedHash hash;
    unsigned char digest[32] = {};
    if (cng->open_algorithm_provider(sha.out(), BCRYPT_SHA256_ALGORITHM, nullptr, 0) < 0 ||
        cng->create_hash(sha.get(), hash.out(), nullptr, 0, nullptr, 0, 0) < 0 ||
        cng->hash_data(hash.get(), reinterpret_cast<PUCHAR>(const_cast<char*>(message.data())),
                       static_cast<ULONG>(message.size()), 0) < 0 ||
        cng->finish_hash(hash.get(), digest, sizeof(digest), 0) < 0) {
        return false;
    }
    // BCRYPT_ECCPUBLIC_BLOB: the header, then X and Y.
    unsigned char blob[sizeof(BCRYPT_ECCKEY_BLOB) + 64];
    BCRYPT_ECCKEY_BLOB header;
    header.dwMagic = BCRYPT_ECDSA_PUBLIC_P256_MAGIC;
    header.cbKey = 32;
    std::memcpy(blob, &header, sizeof(header));
    std::memcpy(blob + sizeof(header), key.data(), key.size());
    ScopedAlgorithm ecdsa;
    ScopedCryptKey public_key;
    if (cng->open_algorithm_provider(ecdsa.out(), BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0) < 0 ||
        cng->import_key_pair(ecdsa.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, public_key.out(), blob, sizeof(blob), 0) < 0) {
        return false;
    }
    return cng->verify_signature(public_key.get(), nullptr, digest, sizeof(digest),
                                 const_cast<PUCHAR>(signature.data()), static_cast<ULONG>(signature.size()), 0) == 0;
}

static UpdateResult run_check(const HelperRequest& request) {
    std::vector<char> body;
    HttpAnswer answer = http_get_within(manifest_request_path(GetTickCount()), body, MANIFEST_LIMIT,
                                        request.deadline_ms, request.timeout_ms);
    if (!answer.ok) return failure(UpdateResult::Kind::check, answer.error, answer.status);
    ManifestOutcome outcome =
        read_manifest(std::string(body.begin(), body.end()), CURRENT_VERSION, UPDATE_KEY, cng_verify_signature);
    UpdateResult result;
    result.http_status = answer.status;
    result.state = outcome.state;
    if (outcome.refused) {
        result.error_text = UNSIGNED_TEXT;
        result.error = static_cast<DWORD>(NTE_BAD_SIGNATURE);
    } else {
        result.fetched = true;
        result.version = outcome.version;
        result.sha256 = outcome.sha256;
    }
    return result;
}

bool sha256_file_hex(const std::wstring& path, std::wstring& hex) {
    const CngFunctions* cng = cng_functions();
    if (!cng) return false;
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    ScopedAlgorithm algorithm;
    ScopedHash hash;
    unsigned char digest[32] = {};
    bool ok = cng->open_algorithm_provider(algorithm.out(), BCRYPT_SHA256_ALGORITHM, nullptr, 0) >= 0 &&
              cng->create_hash(algorithm.get(), hash.out(), nullptr, 0, nullptr, 0, 0) >= 0;
    if (ok) {
        std::vector<unsigned char> chunk(32768);
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) || got == 0) break;
            if (cng->hash_data(hash.get(), chunk.data(), got, 0) < 0) {
                ok = false;
                break;
            }
        }
        if (ok) ok = cng->finish_hash(hash.get(), digest, sizeof(digest), 0) >= 0;
    }
    if (ok) hex = digest_hex(digest, sizeof(digest));
    return ok;
}

// The error number of a failed write, 0 when the whole body is in the file.
static DWORD write_staging_file(const std::wstring& staging, const std::vector<char>& body) {
    ScopedHandle file(
        CreateFileW(staging.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    DWORD written = 0;
    // One WriteFile call holds at most 4 GiB; the download bound keeps far below.
    if (body.size() > MAXDWORD ||
        !WriteFile(file.get(), body.data(), static_cast<DWORD>(body.size()), &written, nullptr)) {
        return GetLastError();
    }
    return written == body.size() ? 0 : ERROR_HANDLE_DISK_FULL;
}

// The download's error number, 0 when the staging file is written and verified.
static DWORD download_to_staging(const HelperRequest& request, DWORD* status) {
    std::vector<char> body;
    HttpAnswer answer = http_get_within(DOWNLOAD_PATH, body, DOWNLOAD_LIMIT, request.deadline_ms, request.timeout_ms);
    *status = answer.status;
    if (!answer.ok) return answer.error ? answer.error : ERROR_INVALID_DATA;
    if (!download_body_accepted(body.size())) return ERROR_INVALID_DATA;
    if (DWORD error = write_staging_file(request.staging, body)) return error;
    std::wstring actual;
    if (request.expected_sha256.empty()) return ERROR_INVALID_DATA;
    if (!sha256_file_hex(request.staging, actual)) return GetLastError() ? GetLastError() : ERROR_INVALID_DATA;
    return digests_match(request.expected_sha256, actual) ? 0 : ERROR_INVALID_DATA;
}

static UpdateResult run_download(const HelperRequest& request) {
    DWORD status = 0;
    const DWORD error = download_to_staging(request, &status);
    if (error) {
        DeleteFileW(request.staging.c_str());
        return failure(UpdateResult::Kind::download, error, status);
    }
    UpdateResult result;
    result.kind = UpdateResult::Kind::download;
    result.state = UpdateState::downloading;
    result.http_status = status;
    return result;
}

static UpdateResult run_update_request(const HelperRequest& request) {
    return request.kind == UpdateResult::Kind::check ? run_check(request) : run_download(request);
}

bool run_update_helper_if_asked(int* exit_code) {
    const std::vector<std::wstring> args = command_line_args();
    HelperRequest request;
    if (!helper_request(args, &request)) {
        if (args.size() < 2 || args[1] != HELPER_SWITCH) return false;
        *exit_code = ERROR_BAD_ARGUMENTS;  // a helper line that does not read: no answer
        return true;
    }
    const std::string answer = encode_update_result(run_update_request(request));
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    const bool sent = out && out != INVALID_HANDLE_VALUE &&
                      WriteFile(out, answer.data(), static_cast<DWORD>(answer.size()), &written, nullptr) &&
                      written == answer.size();
    *exit_code = sent ? 0 : ERROR_WRITE_FAULT;
    return true;
}

