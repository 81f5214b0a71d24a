#include <gtest/gtest.h>

#include "context/app_rules.h"
#include "input/game_chat.h"

namespace {

struct Probe : ModifierProbe {
    bool held = false;
    bool command_held() const override { return held; }
    bool shift_held() const override { return false; }
    bool caps_on() const override { return false; }
};

}  // namespace

TEST(GameChat, WhichKeyOpensAndCloses) {
    const ChatKeys enter_only = chat_keys_of({});
    const ChatKeys minecraft = chat_keys_of({'T', APP_KEY_SLASH});
    const ChatKeys with_enter = chat_keys_of({APP_KEY_ENTER, 'Y'});
    constexpr unsigned ENTER = 0x0D, ESC = 0x1B;
    struct Case {
        const char* what;
        const ChatKeys& keys;
        unsigned vk;
        bool chatting, enter_latch, command;
        ChatStep step;
    } cases[] = {
        {"Enter opens without a rule", enter_only, ENTER, false, false, false, ChatStep::open},
        {"T is no chat key there", enter_only, 'T', false, false, false, ChatStep::none},
        {"T opens where listed", minecraft, 'T', false, false, false, ChatStep::open},
        {"slash opens where listed", minecraft, APP_KEY_SLASH, false, false, false, ChatStep::open},
        {"Enter does not open where unlisted", minecraft, ENTER, false, false, false, ChatStep::none},
        {"W walks", minecraft, 'W', false, false, false, ChatStep::none},
        {"Enter listed with others", with_enter, ENTER, false, false, false, ChatStep::open},
        {"a listed letter in the chat is typed", minecraft, 'T', true, false, false, ChatStep::none},
        {"Enter sends and closes", minecraft, ENTER, true, false, false, ChatStep::close},
        {"Esc closes", minecraft, ESC, true, false, false, ChatStep::close},
        {"Esc with no chat changes nothing", minecraft, ESC, false, false, false, ChatStep::none},
        {"a held Enter closes once", enter_only, ENTER, true, true, false, ChatStep::none},
        {"a held Enter opens once", enter_only, ENTER, false, true, false, ChatStep::none},
        {"Alt+Enter is no chat", enter_only, ENTER, false, false, true, ChatStep::none},
        {"Ctrl+T is no chat", minecraft, 'T', false, false, true, ChatStep::none},
        {"Enter closes with Ctrl held", enter_only, ENTER, true, false, true, ChatStep::close},
    };
    for (const Case& c : cases) {
        Probe probe;
        probe.held = c.command;
        EXPECT_EQ(chat_step(c.vk, c.chatting, c.enter_latch, c.keys, probe), c.step) << c.what;
    }
}
