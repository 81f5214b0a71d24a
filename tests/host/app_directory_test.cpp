/*
 * Tests two string functions against literal cases: one cuts a module path down to its directory,
 * the other wraps a path in double quotes.
 */
#include <gtest/gtest.h>

#include "base/app_directory.h"
#include "settings/settings.h"

TEST(AppDirectory, CutsBeforeTheLastSeparator) {
    struct Case { const wchar_t* path; const wchar_t* directory; };
    // A path whose only separator is its first character gives an empty directory; one without a
    // separator gives ".".
    const Case cases[] = {
        {L"C:\\Games\\ZUMIRA\\ZUMIRA.exe", L"C:\\Games\\ZUMIRA"},
        {L"C:/tools/ZUMIRA.exe", L"C:/tools"},
        {L"C:\\a/b\\ZUMIRA.exe", L"C:\\a/b"},
        {L"\\ZUMIRA.exe", L""},
        {L"ZUMIRA.exe", L"."},
        {L"", L"."},
    };
    for (const Case& c : cases) EXPECT_EQ(app_directory_from_module_path(c.path), c.directory) << c.path;
}

TEST(AutostartCommand, QuotesThePathSoSpacesStayInIt) {
    EXPECT_EQ(autostart_command(L"C:\\Program Files\\ZUMIRA\\ZUMIRA.exe"), L"\"C:\\Program Files\\ZUMIRA\\ZUMIRA.exe\"");
    EXPECT_EQ(autostart_command(L""), L"\"\"");
}
