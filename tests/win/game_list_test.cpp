#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/watched_file_win32.h"
#include "context/game_list.h"
#include "base/app_directory.h"
#include "tests/win/temp_folder.h"

// Each test runs with AppDirectory in a fresh folder and an empty GameSet.
class GameListWin : public AppFolderTest {
protected:
    GameSet game_set;

    // A first look at games.txt, as at a start: 0, or why the default list could not
    // be made.
    unsigned long load_game_list() {
        UserFile file = games_user_file();
        return follow_game_list(file, game_set);
    }

    void SetUp() override {
        AppFolderTest::SetUp();
        game_set.clear();
    }

    void TearDown() override {
        game_set.clear();
        expect_only({L"games.txt"});
        AppFolderTest::TearDown();
    }

    std::wstring path() const { return folder + L"\\games.txt"; }

    void write_file(const std::string& bytes) { EXPECT_TRUE(write_test_file(path(), bytes)); }

    // The file's bytes, or "<missing>".
    std::string read_file() const {
        ScopedHandle file(CreateFileW(path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        // Any failure to open ends here, a sharing violation included, so a test that locks the
        // file must release it before reading. An empty file gives "" instead.
        if (!file) return "<missing>";
        std::string bytes(GetFileSize(file.get(), nullptr), '\0');
        DWORD read = 0;
        if (!bytes.empty()) ReadFile(file.get(), &bytes[0], (DWORD)bytes.size(), &read, nullptr);
        bytes.resize(read);
        return bytes;
    }
};

// Takes the length explicitly because UTF-16LE text is full of zero bytes, and a std::string built
// from the pointer alone would stop at the first.
static std::string bytes(const char* s, size_t n) { return std::string(s, n); }

TEST_F(GameListWin, CreatesTheDefaultListWhenTheFileIsMissing) {
    load_game_list();
    std::string file = read_file();
    EXPECT_EQ(file.size(), 532u);
    EXPECT_EQ(file, DEFAULT_GAMES_TEXT);
    EXPECT_EQ(game_set.size(), 12u);
    for (const wchar_t* name : {L"league of legends.exe", L"valorant-win64-shipping.exe", L"cs2.exe", L"javaw.exe"})
        EXPECT_TRUE((game_set.count(name) != 0)) << name;

    // The next start reads the file it made and leaves it alone.
    GameSet first = game_set;
    game_set.clear();
    load_game_list();
    EXPECT_EQ(game_set, first);
    EXPECT_EQ(read_file(), DEFAULT_GAMES_TEXT);
}

TEST_F(GameListWin, ReadsAnExistingFileInsteadOfTheDefault) {
    const std::string text = "# mine\r\n   CS2.EXE \t\r\n\r\nleague of legends.exe\nwith #hash.exe";
    write_file(text);
    // Loading replaces the set and does not merge into it: this entry must be gone afterwards.
    game_set.insert(L"stale.exe");
    load_game_list();
    // Spaces and tabs around a name go, those inside stay. A # makes a comment only at the start
    // of a line, so "with #hash.exe" is a name, and the last line counts without a line end.
    GameSet expected = {L"cs2.exe", L"league of legends.exe", L"with #hash.exe"};
    EXPECT_EQ(game_set, expected);
    EXPECT_EQ(read_file(), text);
}

TEST_F(GameListWin, ReadsNotepadUnicodeAndUtf8Files) {
    // "Trò.exe" LF "dota2.exe" as UTF-16LE with its mark, then as UTF-8 with its mark.
    write_file(bytes("\xFF\xFE" "T\0r\0\xF2\0.\0e\0x\0e\0\n\0d\0o\0t\0a\0" "2\0.\0e\0x\0e\0", 36));
    load_game_list();
    EXPECT_EQ(game_set, GameSet({L"tr\x00F2.exe", L"dota2.exe"}));

    write_file("\xEF\xBB\xBF" "Tr\xC3\xB2.exe\r\ndota2.exe\r\n");
    load_game_list();
    EXPECT_EQ(game_set, GameSet({L"tr\x00F2.exe", L"dota2.exe"}));
}

TEST_F(GameListWin, AFileThatCannotBeOpenedIsNeitherReadNorReplaced) {
    write_file("cs2.exe\r\n");
    // Share mode 0 makes another open fail although the file exists. The loader must not take that
    // for a missing file and write the default list over the user's own.
    ScopedHandle lock(CreateFileW(path().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(lock);
    load_game_list();
    lock.reset();
    EXPECT_TRUE(game_set.empty());
    EXPECT_EQ(read_file(), "cs2.exe\r\n");
}

// A games.txt that cannot be written keeps an added game for this run only, and says
// why it was not saved; the example list that cannot be made says why too.
TEST_F(GameListWin, AFileThatCannotBeWrittenKeepsTheGameForThisRunAndSaysWhy) {
    app_directory = folder + L"\\missing";
    EXPECT_EQ(load_game_list(), static_cast<unsigned long>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(game_set.empty());
    const GameAdded in_missing = add_game(game_set, L"cs2.exe");
    EXPECT_TRUE(in_missing.added);
    EXPECT_EQ(in_missing.save_error, static_cast<unsigned long>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(game_set.count(L"cs2.exe"), 1u);
    EXPECT_EQ(GetFileAttributesW(app_directory.c_str()), INVALID_FILE_ATTRIBUTES);

    // Held open by another program without sharing: not saved, and a restart proves it.
    app_directory = folder;
    game_set.clear();
    write_file("dota2.exe\r\n");
    ScopedHandle lock(CreateFileW(path().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(lock);
    const GameAdded locked = add_game(game_set, L"cs2.exe");
    lock.reset();
    EXPECT_TRUE(locked.added);
    EXPECT_EQ(locked.save_error, static_cast<unsigned long>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(game_set.count(L"cs2.exe"), 1u);
    EXPECT_EQ(read_file(), "dota2.exe\r\n");
    game_set.clear();
    EXPECT_EQ(load_game_list(), 0u);
    EXPECT_EQ(game_set, GameSet({L"dota2.exe"}));

    EXPECT_EQ(add_game(game_set, L"cs2.exe").save_error, 0u) << "written once the file is free";
}

TEST_F(GameListWin, AddGameAppendsInTheFilesEncodingAndSurvivesARestart) {
    const std::wstring name = L"tr\x00F2 ch\x01A1i.exe";
    const std::string utf8 = "tr\xC3\xB2 ch\xC6\xA1i.exe";
    const std::string utf16 = bytes("t\0r\0\xF2\0 \0c\0h\0\xA1\x01i\0.\0e\0x\0e\0", 24);
    struct Case { const char* what; std::string before; std::string appended; };
    const Case cases[] = {
        {"ended ASCII", "cs2.exe\r\n", utf8 + "\r\n"},
        {"last line without LF", "cs2.exe", "\r\n" + utf8 + "\r\n"},
        {"UTF-8 mark", "\xEF\xBB\xBF" "cs2.exe\n", utf8 + "\r\n"},
        {"empty", "", utf8 + "\r\n"},
        {"UTF-16LE without final LF", bytes("\xFF\xFE" "c\0s\0" "2\0.\0e\0x\0e\0", 16),
         bytes("\r\0\n\0", 4) + utf16 + bytes("\r\0\n\0", 4)},
        {"UTF-16LE ended", bytes("\xFF\xFE" "c\0s\0" "2\0.\0e\0x\0e\0\r\0\n\0", 20), utf16 + bytes("\r\0\n\0", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(c.before);
        load_game_list();
        GameSet before = game_set;
        EXPECT_TRUE(add_game(game_set, name).added);
        EXPECT_TRUE((game_set.count(name) != 0));
        EXPECT_FALSE(add_game(game_set, name).added);
        EXPECT_EQ(read_file(), c.before + c.appended);

        GameSet expected = before;
        expected.insert(name);
        game_set.clear();
        load_game_list();
        EXPECT_EQ(game_set, expected);
    }
}

TEST_F(GameListWin, AddGameIgnoresEmptyAndListedNames) {
    write_file("cs2.exe\r\n");
    load_game_list();
    EXPECT_FALSE(add_game(game_set, L"").added);
    EXPECT_FALSE(add_game(game_set, L"cs2.exe").added);
    EXPECT_EQ(read_file(), "cs2.exe\r\n");
    EXPECT_EQ(game_set, GameSet({L"cs2.exe"}));
}

// A name is listed as the next start will read it, or not at all.
TEST_F(GameListWin, AddGameListsANameAsItReadsBackOrRefusesIt) {
    write_file("cs2.exe\r\n");
    load_game_list();
    EXPECT_TRUE(add_game(game_set, L"  Dota2.EXE\t").added);
    EXPECT_FALSE(add_game(game_set, L"dota2.exe").added) << "listed by its trimmed name";
    EXPECT_FALSE(add_game(game_set, L" CS2.exe ").added) << "already listed";
    for (const wchar_t* refused : {L"#cs2.exe", L" \t# mine.exe", L"   ", L"a.exe\r\nb.exe", L"a\nb.exe",
                                   L"a\rb.exe", L"\xFEFF" L"x.exe"})
        EXPECT_FALSE(add_game(game_set, refused).added) << "refused";
    EXPECT_EQ(read_file(), "cs2.exe\r\ndota2.exe\r\n");
    const GameSet expected = {L"cs2.exe", L"dota2.exe"};
    EXPECT_EQ(game_set, expected);
    game_set.clear();
    load_game_list();
    EXPECT_EQ(game_set, expected);
}

TEST_F(GameListWin, AddGameCreatesAMissingFileWithOnlyTheName) {
    EXPECT_EQ(add_game(game_set, L"cs2.exe").save_error, 0u);
    EXPECT_TRUE(add_game(game_set, L"dota2.exe").added);
    EXPECT_EQ(read_file(), "cs2.exe\r\ndota2.exe\r\n");
}
