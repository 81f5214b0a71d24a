#include "base/watched_file_win32.h"

#include <cstring>

#include "base/app_directory.h"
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

std::wstring user_file_path(const UserFile& file) { return app_directory + L"\\" + file.name; }

unsigned long create_user_file(const UserFile& file) {
    ScopedHandle created(CreateFileW(user_file_path(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!created) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_EXISTS ? 0 : error;
    }
    const DWORD size = static_cast<DWORD>(std::strlen(file.default_text));
    DWORD written = 0;
    if (!WriteFile(created.get(), file.default_text, size, &written, nullptr)) return GetLastError();
    return written == size ? 0 : ERROR_WRITE_FAULT;
}

UserFileLook look_at_user_file(UserFile& file) {
    UserFileLook look;
    const std::wstring path = user_file_path(file);
    look.changed = watched_file_changed(path, file.watched);
    if (!look.changed || !file.watched.exists) return look;
    look.error = read_small_file(path, look.bytes, file.max_bytes);
    look.exists = look.error == 0;
    return look;
}
