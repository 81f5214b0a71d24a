/*
 * Lets a caller poll a file cheaply and read it whole only when needed: one function compares
 * attributes without opening the file, the other reads it under a size limit.
 */
#include "base/watched_file_win32.h"

#include "base/scoped_win32.h"

bool watched_file_changed(const std::wstring& path, WatchedFile& watched) {
    WatchedFile now;
    now.looked = true;
    WIN32_FILE_ATTRIBUTE_DATA data;
    // On failure exists, time and size keep their zero defaults, so two misses in a row compare
    // equal and report no change.
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        now.exists = true;
        now.written = data.ftLastWriteTime;
        now.size = (ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    }
    const bool same = watched.looked && now.exists == watched.exists && now.size == watched.size &&
                      CompareFileTime(&now.written, &watched.written) == 0;
    watched = now;
    return !same;
}

unsigned long read_small_file(const std::wstring& path, std::string& bytes, std::size_t max_bytes) {
    // Sharing write access lets the read succeed while an editor still holds the file open for
    // writing.
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size)) return GetLastError();
    if (static_cast<ULONGLONG>(size.QuadPart) > max_bytes) return ERROR_FILE_TOO_LARGE;
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() && !ReadFile(file.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr)) {
        return GetLastError();
    }
    // The file may have shrunk since its size was read; this cuts off the unused zero fill.
    bytes.resize(read);
    return 0;
}
