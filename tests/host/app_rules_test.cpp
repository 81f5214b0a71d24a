#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/app_language.h"
#include "context/app_rules.h"
#include "tests/host/test_text.h"

namespace {

// One rule as a line of text, to compare whole tables at once.
std::string described(const AppRule& rule) {
    std::string out = utf8(rule.exe) + ":";
    for (unsigned vk : rule.chat_keys) out += std::to_string(vk) + ",";
    out += " start=" + std::to_string(static_cast<int>(rule.start));
    if (rule.never_vietnamese) out += " never";
    out += " send=" + std::to_string(static_cast<int>(rule.send));
    out += " table=" + std::to_string(static_cast<int>(rule.table));
    return out;
}

std::vector<std::string> described(const AppRules& rules) {
    std::vector<std::string> out;
    for (const AppRule& rule : rules.rules) out.push_back(described(rule));
    return out;
}

}  // namespace

TEST(AppRulesFile, ReadsOptionsSpacingCaseAndNamesBadLines) {
    const std::string bytes =
        "\xEF\xBB\xBF# a comment\r\n"                          // 1: after the byte-order mark
        "javaw.exe\tchat=t,slash\r\n"                          // 2
        "  CS2.EXE   CHAT=Y,U   \r\n"                          // 3: blanks and case aside
        "code.exe start=e\n"                                   // 4
        "\n"                                                   // 5
        "   # indented comment\n"                              // 6
        "league of legends.exe  chat=enter start=V\n"         // 7: a name with spaces; Enter alone
        "jx.exe table=TCVN3 send=paste vietnamese=never\n"    // 8
        "bad.exe chat=t,nokey start=e\n"                       // 9: bad key: chat left out, start holds
        "other.exe colour=red\n"                               // 10: unknown option
        "chat=t\n"                                             // 11: no name
        "word.exe start=e stray\n"                             // 12: a word that is no option
        "vni.exe table=vni start=x\n"                          // 13: bad value
        "code.exe start=v\n"                                   // 14: the later line wins
        "plain.exe";                                           // 15: no options, no line end
    const AppRulesFile file = parse_app_rules(bytes);
    EXPECT_EQ(described(file.rules), (std::vector<std::string>{
                                         "bad.exe: start=2 send=0 table=0",
                                         "code.exe: start=1 send=0 table=0",
                                         "cs2.exe:89,85, start=0 send=0 table=0",
                                         "javaw.exe:84,191, start=0 send=0 table=0",
                                         "jx.exe: start=0 never send=1 table=1",
                                         "league of legends.exe: start=1 send=0 table=0",
                                         "other.exe: start=0 send=0 table=0",
                                         "plain.exe: start=0 send=0 table=0",
                                         "vni.exe: start=0 send=0 table=2",
                                         "word.exe: start=2 send=0 table=0",
                                     }));
    EXPECT_EQ(file.bad_lines, (std::vector<unsigned>{9, 10, 11, 12, 13}));
    ASSERT_NE(find_app_rule(file.rules, L"javaw.exe"), nullptr);
    EXPECT_EQ(find_app_rule(file.rules, L"JAVAW.EXE"), nullptr);  // the caller lower-cases
    EXPECT_EQ(find_app_rule(file.rules, L"missing.exe"), nullptr);
}

TEST(AppRulesFile, BoundsNamesAndChatLists) {
    const std::string long_name(APP_NAME_MAX + 1, 'a');
    const std::string bytes = long_name + " start=e\n" +                  // 1: bad, no rule
                              std::string(APP_NAME_MAX, 'b') + "\n" +      // 2: the longest name
                              "many.exe chat=a,b,c,d,e,f,g,h,i\n"          // 3: nine keys: too many
                              "eight.exe chat=a,b,c,d,e,f,g,h,a\n"         // 4: a repeat counts once
                              "empty.exe chat=\n"                          // 5: bad
                              "comma.exe chat=t,\n";                       // 6: bad
    const AppRulesFile file = parse_app_rules(bytes);
    EXPECT_EQ(file.bad_lines, (std::vector<unsigned>{1, 3, 5, 6}));
    EXPECT_EQ(find_app_rule(file.rules, w(long_name.c_str())), nullptr);
    EXPECT_NE(find_app_rule(file.rules, std::wstring(APP_NAME_MAX, L'b')), nullptr);
    ASSERT_NE(find_app_rule(file.rules, L"eight.exe"), nullptr);
    EXPECT_EQ(find_app_rule(file.rules, L"eight.exe")->chat_keys.size(), 8u);
    EXPECT_TRUE(find_app_rule(file.rules, L"many.exe")->chat_keys.empty());
}

TEST(AppRulesFile, KeyNames) {
    struct Case {
        const wchar_t* name;
        unsigned vk;
    } cases[] = {
        {L"t", 'T'},       {L"Y", 'Y'},          {L"0", '0'},        {L"enter", 0x0D},
        {L"SLASH", 0xBF},  {L"grave", 0xC0},     {L"space", 0x20},   {L"tab", 0x09},
        {L"/", 0},         {L"", 0},             {L"tt", 0},         {L"f1", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(app_key_for_name(c.name), c.vk) << utf8(c.name);
}

TEST(AppRulesFile, DefaultTextGivesTheThreeGamesTheirKeys) {
    const AppRulesFile file = parse_app_rules(DEFAULT_APPS_TEXT);
    EXPECT_TRUE(file.bad_lines.empty());
    EXPECT_EQ(described(file.rules), (std::vector<std::string>{
                                         "cs2.exe:89,85, start=0 send=0 table=0",
                                         "javaw.exe:84,191, start=0 send=0 table=0",
                                         "robloxplayerbeta.exe:191, start=0 send=0 table=0",
                                     }));
    // Each commented example reads as a rule once its '#' goes.
    const std::string text = DEFAULT_APPS_TEXT;
    for (const char* example : {"# code.exe", "# genshinimpact.exe", "# jx.exe"}) {
        std::string uncommented = text;
        uncommented.replace(uncommented.find(example), 2, "");
        const AppRulesFile opened = parse_app_rules(uncommented);
        EXPECT_TRUE(opened.bad_lines.empty()) << example;
        EXPECT_EQ(opened.rules.rules.size(), 4u) << example;
    }
}

TEST(AppRulesFile, AddingALineForAProgram) {
    struct Case {
        std::string bytes;
        const wchar_t* exe;
        std::string appended;
    } cases[] = {
        {"cs2.exe chat=y\r\n", L"code.exe", "code.exe\r\n"},
        {"cs2.exe chat=y", L"code.exe", "\r\ncode.exe\r\n"},             // the last line ended first
        {"", L"code.exe", "code.exe\r\n"},
        {"CODE.exe start=e\n", L"code.exe", ""},                          // already has a line
        {"# code.exe start=e\n", L"code.exe", "code.exe\r\n"},            // a comment is no line
        {"x\n", L"a=b.exe", ""},                                          // would read as an option
        {"x\n", L"", ""},
        {std::string("\xFF\xFE" "x\0\n\0", 6), L"ab.exe",                 // UTF-16 stays UTF-16
         std::string("a\0b\0.\0e\0x\0e\0\r\0\n\0", 16)},
    };
    for (const Case& c : cases) EXPECT_EQ(app_rule_append_bytes(c.bytes, c.exe), c.appended) << utf8(c.exe);
}

TEST(LanguageDecision, AtEachRefresh) {
    AppRule english;
    english.exe = L"code.exe";
    english.start = AppStart::english;
    AppRule vietnamese;
    vietnamese.exe = L"zalo.exe";
    vietnamese.start = AppStart::vietnamese;
    const LanguageMemory memory = {{L"chrome.exe", false}, {L"cs2.exe", false}, {L"code.exe", true}};
    struct Case {
        const char* what;
        const wchar_t* last;     // in front at the last refresh, and the language left there
        bool last_vietnamese;
        const wchar_t* name;     // in front now
        bool game;
        const AppRule* rule;
        bool remember;
        bool vietnamese;         // the language now
        bool set, to, remembered;
    } cases[] = {
        {"start=e on arrival", L"notepad.exe", true, L"code.exe", false, &english, false, true, true, false, false},
        {"start=v on arrival", L"notepad.exe", false, L"zalo.exe", false, &vietnamese, false, false, true, true, false},
        {"start= already so", L"notepad.exe", false, L"code.exe", false, &english, false, false, false, false, false},
        {"start= wins over memory", L"notepad.exe", false, L"code.exe", false, &english, true, false, false, false, false},
        {"a soft rule: switch stays", L"code.exe", false, L"code.exe", false, &english, false, true, false, false, false},
        {"memory on arrival", L"notepad.exe", true, L"chrome.exe", false, nullptr, true, true, true, false, false},
        {"memory off", L"notepad.exe", true, L"chrome.exe", false, nullptr, false, true, false, false, false},
        {"no memory of it", L"notepad.exe", true, L"word.exe", false, nullptr, true, true, false, false, false},
        {"a game takes no memory", L"notepad.exe", true, L"cs2.exe", true, nullptr, true, true, false, false, false},
        {"switch remembered", L"chrome.exe", false, L"chrome.exe", false, nullptr, true, true, false, false, true},
        {"switch not remembered off", L"chrome.exe", false, L"chrome.exe", false, nullptr, false, true, false, false, false},
        {"switch in a game not kept", L"cs2.exe", false, L"cs2.exe", true, nullptr, true, true, false, false, false},
        {"switch with the arrival", L"notepad.exe", false, L"code.exe", false, &english, true, true, false, false, true},
        {"first refresh", L"", true, L"code.exe", false, &english, false, true, true, false, false},
        {"own window or unnamed", L"code.exe", false, L"", false, nullptr, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        LanguageState state{c.last, c.last_vietnamese};
        const LanguageOutcome outcome =
            language_decide(c.name, c.game, c.rule, memory, c.remember, c.vietnamese, state);
        EXPECT_EQ(outcome.set, c.set) << c.what;
        if (c.set) {
            EXPECT_EQ(outcome.vietnamese, c.to) << c.what;
        }
        EXPECT_EQ(outcome.remember, c.remembered) << c.what;
        if (c.remembered) {
            EXPECT_EQ(outcome.program, c.name) << c.what;
        }
        if (*c.name) {
            EXPECT_EQ(state.program, c.name) << c.what;
            EXPECT_EQ(state.vietnamese, c.set ? c.to : c.vietnamese) << c.what;
        } else {
            EXPECT_EQ(state.program, c.last) << c.what;  // the program behind the panel stays
        }
    }
}

TEST(LanguageDecision, ARuleAppliedIsNotTakenForASwitch) {
    AppRule english;
    english.exe = L"code.exe";
    english.start = AppStart::english;
    LanguageMemory memory;
    LanguageState state{L"notepad.exe", true};
    bool vietnamese = true;
    LanguageOutcome outcome = language_decide(L"code.exe", false, &english, memory, true, vietnamese, state);
    ASSERT_TRUE(outcome.set);
    vietnamese = outcome.vietnamese;
    outcome = language_decide(L"code.exe", false, &english, memory, true, vietnamese, state);
    EXPECT_FALSE(outcome.set || outcome.remember);
}

TEST(PauseDecision, RuleAndKeyboardLayouts) {
    struct Case {
        bool never;
        unsigned lang;
        bool cjk_pause;
        PauseReason reason;
    } cases[] = {
        {false, 0x0409, true, PauseReason::none},     {false, 0x042A, true, PauseReason::none},
        {false, 0x0411, true, PauseReason::japanese}, {false, 0x0804, true, PauseReason::chinese},
        {false, 0x0404, true, PauseReason::chinese},  {false, 0x0C04, true, PauseReason::chinese},
        {false, 0x0412, true, PauseReason::korean},   {false, 0x0411, false, PauseReason::none},
        {true, 0x0409, true, PauseReason::never},     {true, 0x0411, false, PauseReason::never},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pause_decide(c.never, c.lang, c.cjk_pause), c.reason) << std::hex << c.lang;
    }
    EXPECT_EQ(pause_tip_line(PauseReason::japanese), L"Đang dùng bộ gõ tiếng Nhật: ZUMIRA tạm nghỉ");
    EXPECT_EQ(pause_tip_line(PauseReason::none), L"");
}

TEST(LanguageMemoryFile, RoundTripAndSkipsWhatItDidNotWrite) {
    const LanguageMemory memory = {{L"code.exe", false}, {L"trình duyệt.exe", true}, {L"a b.exe", false}};
    EXPECT_EQ(parse_language_memory(language_memory_bytes(memory)), memory);
    const LanguageMemory read = parse_language_memory("x.exe\tv\r\nbad.exe\tx\n\tv\nno tab v\n# c\te\ny.exe\te");
    EXPECT_EQ(read, (LanguageMemory{{L"x.exe", true}, {L"y.exe", false}}));
}
