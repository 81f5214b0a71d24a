/*
 * Collects executable names from a process snapshot, in lower case because find_other_input_method
 * compares them exactly.
 */
#include <windows.h>
#include <tlhelp32.h>

#include "base/scoped_win32.h"
#include "context/context.h"
#include "context/other_ime.h"

std::vector<std::wstring> running_process_names() {
    std::vector<std::wstring> names;
    ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return names;
    PROCESSENTRY32W entry = {};
    // Process32FirstW fails unless dwSize is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
        names.push_back(lower_case(entry.szExeFile));
    return names;
}
