/*
 * Adds events to the log file, opening and closing it for each one. log_event has the line built
 * first, then writes it at the end of the file or, when the cap would be passed, reads the newer
 * content, lets log_appended shorten it and writes the file from the start. A failed step ends the
 * call quietly.
 */
#include "settings/log_win32.h"

#include <windows.h>

#include <string>

#include "settings/log.h"
#include "base/app_directory.h"
#include "base/scoped_win32.h"

std::wstring log_path() { return app_directory + L"\\zumira.log"; }

static LocalTime local_time_now() {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    LocalTime t;
    t.year = now.wYear;
    t.month = now.wMonth;
    t.day = now.wDay;
    t.hour = now.wHour;
    t.minute = now.wMinute;
    t.second = now.wSecond;
    return t;
}

static bool write_all(HANDLE file, const std::string& bytes) {
    DWORD written = 0;
    // A write that succeeds but stores fewer bytes counts as failed.
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

void log_event(const std::wstring& text) {
    const std::string line = log_line(local_time_now(), text);
    // Creates the file when missing. Others may read it meanwhile, but if another program has it
    // open for writing, this open fails and the line is dropped.
    ScopedHandle file(CreateFileW(log_path().c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.get(), &size)) return;
    if (static_cast<unsigned long long>(size.QuadPart) + line.size() <= LOG_CAP_BYTES) {
        LARGE_INTEGER end = {};
        if (SetFilePointerEx(file.get(), end, nullptr, FILE_END)) write_all(file.get(), line);
        return;
    }
    // Full: read what is there (only its newer part, should something have grown it far
    // past the cap), drop the older half and write the file anew.
    const unsigned long long keep = size.QuadPart > static_cast<LONGLONG>(LOG_CAP_BYTES)
                                        ? LOG_CAP_BYTES
                                        : static_cast<unsigned long long>(size.QuadPart);
    LARGE_INTEGER from = {};
    // A file of 200000 bytes is read from 134464 on; one within the cap is read from 0.
    from.QuadPart = size.QuadPart - static_cast<LONGLONG>(keep);
    std::string existing(static_cast<size_t>(keep), '\0');
    DWORD read = 0;
    if (!SetFilePointerEx(file.get(), from, nullptr, FILE_BEGIN) ||
        !ReadFile(file.get(), existing.data(), static_cast<DWORD>(keep), &read, nullptr)) {
        return;
    }
    // Cuts off the zero bytes that a short read leaves in the buffer.
    existing.resize(read);
    const std::string content = log_appended(existing, line);
    LARGE_INTEGER start = {};
    if (SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN) && write_all(file.get(), content)) {
        // The new content can be shorter than the old. The file pointer stands just after it, so
        // this removes the old tail.
        SetEndOfFile(file.get());
    }
}
