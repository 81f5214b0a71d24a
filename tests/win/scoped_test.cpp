// The handle owners of base/scoped_win32.h (and of update/net_crypto_win32.h): each closes its handle exactly once, a move
// hands the handle on, and release gives it up without closing it.
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>

#include "base/scoped_win32.h"
#include "update/net_crypto_win32.h"

namespace {

// Unnamed, so each call makes a separate event with a handle of its own.
HANDLE new_event() { return CreateEventW(nullptr, TRUE, FALSE, nullptr); }

// The query fails on a closed handle. Windows may give a closed handle's value to a new object, so
// the answer holds only while nothing else has been opened since; the tests therefore create their
// events up front.
bool is_open(HANDLE handle) {
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != 0;
}

// GetObjectType returns 0 for a handle that no longer names a GDI object.
bool gdi_alive(HGDIOBJ object) { return GetObjectType(object) != 0; }

TEST(ScopedHandle, ClosesOnceWhenItGoesOutOfScope) {
    HANDLE event = new_event();
    ASSERT_TRUE(is_open(event));
    {
        ScopedHandle owner(event);
        EXPECT_TRUE(owner);
        EXPECT_EQ(owner.get(), event);
    }
    EXPECT_FALSE(is_open(event));
}

TEST(ScopedHandle, MovesHandTheHandleOn) {
    HANDLE first = new_event(), second = new_event();
    ScopedHandle a(first);
    ScopedHandle b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.get(), first);
    EXPECT_TRUE(is_open(first));

    ScopedHandle c(second);
    c = std::move(b);  // the handle c held is closed, first moves in
    EXPECT_FALSE(is_open(second));
    EXPECT_TRUE(is_open(first));
    EXPECT_EQ(c.get(), first);
    EXPECT_FALSE(b);

    // The reference leads back to c, so the next line moves c onto itself. An assignment that
    // closed its own handle before taking the other's would lose the event here.
    ScopedHandle& same = c;
    c = std::move(same);
    EXPECT_TRUE(is_open(first)) << "a move onto itself keeps the handle";
    c.reset();
    EXPECT_FALSE(is_open(first));
    EXPECT_FALSE(c);
}

TEST(ScopedHandle, ReleaseResetAndOut) {
    HANDLE first = new_event(), second = new_event();
    {
        ScopedHandle owner(first);
        EXPECT_EQ(owner.release(), first);
        EXPECT_FALSE(owner);
    }
    EXPECT_TRUE(is_open(first)) << "released, so not closed";

    // Still open after the release, so a new owner can take it over and close it.
    ScopedHandle owner(first);
    owner.reset(second);
    EXPECT_FALSE(is_open(first));
    EXPECT_EQ(owner.get(), second);
    // Gives the address of the owner's own slot, emptied first, so a handle that a system call
    // writes there is owned at once.
    HANDLE* slot = owner.out();
    EXPECT_FALSE(is_open(second)) << "out closes what it held";
    EXPECT_EQ(*slot, nullptr);
    // GetCurrentProcess returns a pseudo handle; duplicating it gives a real one that has to be
    // closed.
    EXPECT_TRUE(DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), slot, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    HANDLE duplicate = owner.get();
    EXPECT_TRUE(is_open(duplicate));
    owner.reset();
    EXPECT_FALSE(is_open(duplicate));
}

TEST(ScopedHandle, AFileThatDidNotOpenIsEmpty) {
    // CreateFileW reports failure with INVALID_HANDLE_VALUE rather than null, so the owner has to
    // count that value as empty too.
    ScopedHandle file(CreateFileW(L"Z:\\no\\such\\folder\\file.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_FALSE(file);  // and its destructor closes nothing
    ScopedFind find;
    EXPECT_FALSE(find);
    EXPECT_EQ(find.get(), INVALID_HANDLE_VALUE);
}

TEST(ScopedFind, ClosesTheSearch) {
    wchar_t windows[MAX_PATH] = {};
    ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
    WIN32_FIND_DATAW found = {};
    // The Windows folder holds more than one entry, so the FindNextFileW below has something to
    // find and proves the owned search works.
    ScopedFind find(FindFirstFileW((std::wstring(windows) + L"\\*").c_str(), &found));
    ASSERT_TRUE(find);
    EXPECT_TRUE(FindNextFileW(find.get(), &found));
    ScopedFind moved(std::move(find));
    EXPECT_FALSE(find);
    EXPECT_TRUE(moved);
}

TEST(ScopedRegKey, ClosesTheKey) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_SUCCESS);
    { ScopedRegKey owner(key); }
    DWORD subkeys = 0;
    // Registry calls return their error code directly, so it is compared here without
    // GetLastError.
    EXPECT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_INVALID_HANDLE);
}

TEST(ScopedInternet, ClosesTheSession) {
    // Opening a session makes no connection, so the test needs no network.
    HINTERNET session = WinHttpOpen(L"ZUMIRA-test", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                                    WINHTTP_NO_PROXY_BYPASS, 0);
    ASSERT_NE(session, nullptr);
    { ScopedInternet owner(session); }
    DWORD timeout = 0, size = sizeof timeout;
    EXPECT_FALSE(WinHttpQueryOption(session, WINHTTP_OPTION_CONNECT_TIMEOUT, &timeout, &size));
    // Read straight after the failed query, before another call can change the thread's last
    // error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A freed CNG object cannot be asked whether it is gone; the owners must at least close
// a provider and a hash of it in the right order (the hash first, declared last).
TEST(ScopedAlgorithm, HashesAndClosesWithItsHash) {
    ScopedAlgorithm algorithm;
    ASSERT_EQ(BCryptOpenAlgorithmProvider(algorithm.out(), BCRYPT_SHA256_ALGORITHM, nullptr, 0), 0);
    ScopedHash hash;
    // With no buffer given for the hash object, CNG allocates that memory itself and frees it when
    // the hash is destroyed.
    ASSERT_EQ(BCryptCreateHash(algorithm.get(), hash.out(), nullptr, 0, nullptr, 0, 0), 0);
    // Three separate characters rather than a string literal, so no closing zero is hashed. The
    // digest takes 256 / 8 = 32 bytes.
    UCHAR data[3] = {'a', 'b', 'c'}, digest[32] = {};
    EXPECT_EQ(BCryptHashData(hash.get(), data, 3, 0), 0);
    EXPECT_EQ(BCryptFinishHash(hash.get(), digest, 32, 0), 0);
    EXPECT_EQ(digest[0], 0xBA);  // SHA-256("abc") = ba7816bf...
    EXPECT_EQ(digest[31], 0xAD);
}

TEST(ScopedGdi, DeletesFontsBrushesPensAndBitmaps) {
    HFONT font = CreateFontW(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, L"Segoe UI");
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    for (HGDIOBJ object : {(HGDIOBJ)font, (HGDIOBJ)brush, (HGDIOBJ)pen, (HGDIOBJ)bitmap}) ASSERT_TRUE(gdi_alive(object));
    {
        ScopedFont f(font);
        ScopedBrush b(brush);
        ScopedPen p(pen);
        ScopedBitmap moved_from(bitmap);
        // The bitmap changes owner inside the block, so two owners are destroyed but only m still
        // holds it.
        ScopedBitmap m(std::move(moved_from));
    }
    for (HGDIOBJ object : {(HGDIOBJ)font, (HGDIOBJ)brush, (HGDIOBJ)pen, (HGDIOBJ)bitmap})
        EXPECT_FALSE(gdi_alive(object));
}

TEST(ScopedSelect, PutsThePreviousObjectBackAndTheDcIsDeleted) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    {
        ScopedMemoryDc owner(dc);
        HGDIOBJ original = GetCurrentObject(dc, OBJ_BRUSH);
        // Declared before the guard that selects it, so it is deselected before it is deleted; a
        // brush should not be deleted while a device context still uses it.
        ScopedBrush brush(CreateSolidBrush(RGB(9, 8, 7)));
        {
            ScopedSelect selected(dc, brush.get());
            EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush.get());
            // Destroyed before selected, as it is declared later. It puts the old brush back, and
            // selected, now empty, must not do so again.
            ScopedSelect moved(std::move(selected));
            EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush.get());
        }
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), original) << "restored once, by the guard moved to";
        {
            // A null object selects nothing, so the guard also has nothing to put back when it
            // ends.
            ScopedSelect nothing(dc, nullptr);
            EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), original);
        }
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), original);
    }
    EXPECT_EQ(GetObjectType(dc), 0u);
}

TEST(WindowDc, IsTheScreensForNoWindow) {
    // GetDC with no window gives the device context of the whole screen, so HORZRES is the
    // screen's width in pixels.
    WindowDc screen(nullptr);
    ASSERT_TRUE(screen);
    EXPECT_GT(GetDeviceCaps(screen.get(), HORZRES), 0);
    WindowDc moved(std::move(screen));
    EXPECT_FALSE(screen);
    EXPECT_TRUE(moved);
}

TEST(ScopedIcon, DestroysTheIconAndScopedMenuTheMenu) {
    // LoadIconW returns a shared system icon that must not be destroyed, so the test owns a copy.
    HICON icon = CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
    ASSERT_NE(icon, nullptr);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    // GetIconInfo hands out new bitmaps that the caller must delete. The second call below fails
    // and makes none.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    { ScopedIcon owner(icon); }
    EXPECT_FALSE(GetIconInfo(icon, &info));

    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(IsMenu(menu));
    { ScopedMenu owner(menu); }
    EXPECT_FALSE(IsMenu(menu));
}

}  // namespace
