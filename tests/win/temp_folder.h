#pragma once
// A fresh folder under the temporary directory for one test, unique across the test
// executables that ctest runs side by side.
#include <windows.h>

#include <string>

inline std::wstring make_temp_folder(const wchar_t* prefix) {
    static unsigned made = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + prefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
                          std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(++made);
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}
