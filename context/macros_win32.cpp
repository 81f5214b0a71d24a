#include <windows.h>

#include "base/app_directory.h"
#include "base/scoped_win32.h"
#include "context/macros.h"

namespace {

// The file as it was at the last read; none read yet at start.
struct FileStamp {
    bool exists = false;
    FILETIME written = {};
    DWORD size_high = 0;
    DWORD size_low = 0;
};

FileStamp last_read_stamp;
bool read_once = false;

bool same_stamp(const FileStamp& a, const FileStamp& b) {
    return a.exists == b.exists && a.size_high == b.size_high && a.size_low == b.size_low &&
           CompareFileTime(&a.written, &b.written) == 0;
}

FileStamp stamp_of(const std::wstring& path) {
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return stamp;
    stamp.exists = true;
    stamp.written = data.ftLastWriteTime;
    stamp.size_high = data.nFileSizeHigh;
    stamp.size_low = data.nFileSizeLow;
    return stamp;
}

// The whole file; false with the error number when it cannot be read.
bool read_bytes(const std::wstring& path, std::string& bytes, unsigned long& error) {
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        error = GetLastError();
        return false;
    }
    LARGE_INTEGER size = {};
    // A shorthand list is a few kilobytes; anything near this is not one.
    constexpr LONGLONG MAX_BYTES = 1 << 20;
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > MAX_BYTES) {
        error = size.QuadPart > MAX_BYTES ? ERROR_FILE_TOO_LARGE : GetLastError();
        return false;
    }
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() && !ReadFile(file.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr)) {
        error = GetLastError();
        return false;
    }
    bytes.resize(read);
    return true;
}

}  // namespace

std::wstring macros_path() { return app_directory + L"\\macros.txt"; }

ShorthandReload reload_shorthand_if_changed() {
    ShorthandReload reload;
    const std::wstring path = macros_path();
    const FileStamp stamp = stamp_of(path);
    if (read_once && same_stamp(stamp, last_read_stamp)) return reload;
    read_once = true;
    last_read_stamp = stamp;
    if (!stamp.exists) {
        reload.read = true;  // no file, no shorthand
        return reload;
    }
    std::string bytes;
    if (!read_bytes(path, bytes, reload.error)) return reload;
    reload.read = true;
    reload.file = parse_shorthand(bytes);
    return reload;
}
