#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/mode_state.h"
#include "input/hook_logic.h"
#include "input/key_typing.h"
#include "input/paste.h"
#include "input/typing.h"
#include "input/word_buffer.h"
#include "test_text.h"

namespace {

struct Keys final : ModifierProbe {
    bool shift = false;
    bool command_held() const override { return false; }
    bool shift_held() const override { return shift; }
    bool caps_on() const override { return false; }
};

std::wstring encoded(const std::wstring& text, CodeTable table) {
    std::wstring out;
    encode_text(text, table, AnsiChars(), out);
    return out;
}

// Types line through the hook's steps into a field that holds the table's characters,
// with each verdict turned into the table's terms, as the hook does for such a program.
std::wstring type_in_table(const std::string& line, CodeTable table, bool in_game) {
    Typing typing;
    typing.mode.in_game = in_game;
    typing.mode.chatting = in_game;
    Keys keys;
    std::wstring field, scratch;
    const auto erase = [&field](int count) {
        field.erase(field.size() - std::min(field.size(), static_cast<std::size_t>(count)));
    };
    std::vector<KeyStroke> strokes = key_strokes(w(line.c_str()), Capitals::shift_each);
    strokes.push_back({VKEY_RETURN, true, 0});
    for (const KeyStroke& key : strokes) {
        if (key.vk == VKEY_LSHIFT) keys.shift = key.down;
        KeyEvent event;
        event.vk = key.vk;
        event.down = key.down;
        const std::wstring before(word_text(typing.word));
        HookVerdict verdict = hook_on_key(event, typing, keys);
        code_table_verdict(before, table, AnsiChars(), verdict, scratch);
        if (verdict.swallow) {
            erase(verdict.decision.backspaces);
            field += verdict.decision.text;
        }
        if (!key.down || (verdict.swallow && verdict.resend_vk == 0)) continue;
        if (key.vk == VKEY_BACK) erase(1);
        else if (key.types != 0) field.push_back(key.types);
    }
    return field;
}

// Backspace counts follow the table: the field ends up holding exactly the table's
// bytes of what the same keys give in Unicode, in a game (Backspace passes) and out.
TEST(CodeTableVerdict, TheFieldHoldsTheTablesBytesOfTheText) {
    const char* lines[] = {
        "Tieengs Vieetj cos nguwowif nhes",
        "VIEETJ NAM DDUWOWNGF CHUWA",
        "vieet\bj nguwowi\b\bif",         // Backspace inside a word, over two-byte letters
        "thuyr khuyr\b\b\bee",              // y with tones, then erased to a new vowel
        "hoaf binhf, thuys. Vaayj!",
    };
    for (CodeTable table : {CodeTable::tcvn3, CodeTable::vni}) {
        for (bool in_game : {false, true}) {
            for (const char* line : lines) {
                const std::wstring unicode = type_line(w(line), Capitals::shift_each, default_settings());
                EXPECT_EQ(type_in_table(line, table, in_game), encoded(unicode, table))
                    << line << (table == CodeTable::vni ? " vni" : " tcvn3") << (in_game ? " in game" : "");
            }
        }
    }
}

TEST(CodeTableVerdict, UnicodeAndSingleByteBackspacesAreLeftAlone) {
    HookVerdict verdict;
    verdict.word = WordStep::backspace;
    std::wstring scratch;
    code_table_verdict(w("viê"), CodeTable::tcvn3, AnsiChars(), verdict, scratch);
    EXPECT_FALSE(verdict.swallow);
    code_table_verdict(w("vie"), CodeTable::vni, AnsiChars(), verdict, scratch);
    EXPECT_FALSE(verdict.swallow);
    code_table_verdict(w("viê"), CodeTable::vni, AnsiChars(), verdict, scratch);
    EXPECT_TRUE(verdict.swallow);
    EXPECT_EQ(verdict.decision.backspaces, 2);
    HookVerdict replace;
    replace.swallow = true;
    replace.decision = {KeyAction::replace, 1, w("ê")};
    code_table_verdict(w("vie"), CodeTable::unicode, AnsiChars(), replace, scratch);
    EXPECT_EQ(replace.decision.backspaces, 1);
    EXPECT_EQ(replace.decision.text, w("ê"));
}

HookVerdict replacement(int backspaces, const char* text, unsigned resend_vk = 0) {
    HookVerdict verdict;
    verdict.swallow = true;
    verdict.decision = {KeyAction::replace, backspaces, w(text)};
    verdict.resend_vk = resend_vk;
    return verdict;
}

// Queued pastes come out in order, each with exactly its own text, also once the ring
// has gone round; a full ring refuses, and busy() holds until the last item is done.
TEST(PasteQueue, ServesItemsInOrderEachWithItsOwnText) {
    PasteQueue queue;
    EXPECT_FALSE(queue.busy());
    EXPECT_EQ(queue.front(), nullptr);
    int served = 0;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::wstring> pushed;
        for (std::size_t i = 0; i + 1 < PasteQueue::CAPACITY; ++i) {
            const std::string text = "t" + std::to_string(round) + "-" + std::to_string(i) + (i % 2 ? "ệ" : "");
            if (i % 5 == 4) {
                ASSERT_TRUE(queue.push_key('A', 30, false, i % 2 == 0));
                pushed.push_back(L"");
            } else {
                ASSERT_TRUE(queue.push_replacement(replacement(static_cast<int>(i % 3), text.c_str())));
                pushed.push_back(w(text.c_str()));
            }
        }
        EXPECT_FALSE(queue.push_key('B', 0, false, false)) << "a full ring takes no more";
        for (const std::wstring& text : pushed) {
            PasteItem* item = queue.front();
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->text, text);
            EXPECT_EQ(item->held, text.empty());
            EXPECT_TRUE(queue.busy());
            queue.pop();
            ++served;
        }
        EXPECT_FALSE(queue.busy());
    }
    EXPECT_EQ(served, 3 * static_cast<int>(PasteQueue::CAPACITY - 1));
}

std::string tokens(const std::vector<KeyRecord>& records) {
    std::string out;
    for (const KeyRecord& r : records) {
        std::string name;
        if (r.flags & KEYREC_UNICODE) name = utf8(std::wstring(1, static_cast<wchar_t>(r.scan)));
        else if (r.vk == VKEY_BACK) name = "BS";
        else if (r.vk == 0x11) name = "Ctrl";
        else if (r.vk == VKEY_LSHIFT) name = "Shift";
        else name = std::string(1, static_cast<char>(r.vk)) + (r.scan ? "/" + std::to_string(r.scan) : "");
        out += (out.empty() ? "" : " ") + name + ((r.flags & KEYREC_KEYUP) ? "-" : "+");
    }
    return out;
}

TEST(PasteRecords, BackspacesAsKeysThenOneCtrlV) {
    PasteQueue queue;
    queue.push_replacement(replacement(2, "ệt"));
    queue.push_replacement(replacement(1, "ế", 'X'));
    queue.push_key('A', 30, false, false);
    queue.push_key('A', 30, false, true);
    struct Case {
        bool pasted, shift;
        const char* expected;
    };
    const Case first[] = {
        {true, false, "BS+ BS- BS+ BS- Ctrl+ V+ V- Ctrl-"},
        // Shift held (a capital being typed): let go around the paste, then pressed again.
        {true, true, "BS+ BS- BS+ BS- Shift- Ctrl+ V+ V- Ctrl- Shift+"},
        // The clipboard was held by another program: the text as Unicode key events.
        {false, false, "BS+ BS- BS+ BS- ệ+ ệ- t+ t-"},
    };
    std::vector<KeyRecord> records;
    for (const Case& c : first) {
        records.clear();
        paste_records(*queue.front(), c.pasted, c.shift, records);
        EXPECT_EQ(tokens(records), c.expected);
    }
    queue.pop();
    records.clear();
    paste_records(*queue.front(), true, false, records);
    EXPECT_EQ(tokens(records), "BS+ BS- Ctrl+ V+ V- Ctrl- X+ X-");
    queue.pop();
    // Held-back keys go as they came, appended into one call.
    records.clear();
    paste_records(*queue.at(0), false, false, records);
    paste_records(*queue.at(1), false, false, records);
    EXPECT_EQ(tokens(records), "A/30+ A/30-");
}

// What queued up while a paste was read goes as few steps: replacements and letters
// merged into one paste that leaves the field as carrying each out would, up to a key
// sent again; held-back keys as one run.
TEST(PasteRun, MergesReplacementsAndLettersUpToAKey) {
    PasteQueue queue;
    // ngư + o + w (ươ) + i + f (ười) + Space sent again, then a held-back Enter.
    queue.push_replacement(replacement(1, "ư"));
    queue.push_letter(L'o');
    queue.push_replacement(replacement(1, "ơ"));
    queue.push_letter(L'i');
    queue.push_replacement(replacement(2, "ời", ' '));
    queue.push_replacement(replacement(0, "x"));
    queue.push_key(VKEY_RETURN, 28, false, false);
    queue.push_key(VKEY_RETURN, 28, false, true);
    queue.push_replacement(replacement(3, "ab"));
    bool pasting = false;
    ASSERT_EQ(paste_run(queue, pasting), 5u);
    EXPECT_TRUE(pasting);
    PasteItem merged;
    for (std::size_t i = 0; i < 5; ++i) merge_paste(merged, *queue.at(i));
    EXPECT_EQ(merged.backspaces, 1);
    EXPECT_EQ(utf8(merged.text), "ười");
    EXPECT_EQ(merged.vk, unsigned(' '));
    queue.pop(5);
    ASSERT_EQ(paste_run(queue, pasting), 1u);
    queue.pop(1);
    ASSERT_EQ(paste_run(queue, pasting), 2u);
    EXPECT_FALSE(pasting);
    queue.pop(2);
    ASSERT_EQ(paste_run(queue, pasting), 1u);
    // Backspaces beyond what the merged text typed reach into the field.
    PasteItem into;
    into.text = L"ab";
    merge_paste(into, *queue.at(0));
    EXPECT_EQ(into.backspaces, 1);
    EXPECT_EQ(utf8(into.text), "ab");
    queue.pop(1);
    EXPECT_EQ(paste_run(queue, pasting), 0u);
}

TEST(PasteRecords, OnlyAltWindowsAndCapsLockPassAPendingPaste) {
    for (unsigned vk : {0x12u, 0xA4u, 0xA5u, 0x5Bu, 0x5Cu, VKEY_CAPITAL}) EXPECT_TRUE(paste_passes_key(vk)) << vk;
    for (unsigned vk : {VKEY_LSHIFT, VKEY_RSHIFT, VKEY_LCONTROL, 0x10u, 0x11u, unsigned('A'), VKEY_BACK, VKEY_RETURN, 0x20u}) {
        EXPECT_FALSE(paste_passes_key(vk)) << vk;
    }
}

}  // namespace
