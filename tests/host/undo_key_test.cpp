#include <gtest/gtest.h>

#include "input/undo_key.h"
#include "tests/host/test_text.h"

TEST(UndoKey, GivesTheKeysBackOnlyWhenTheWordShowsOtherwise) {
    struct Case { const char* keys; const char* text; bool undone; int backspaces; const char* typed; };
    const Case cases[] = {
        {"user", "ủe", true, 2, "user"},      // only what changes past "u"
        {"vieetj", "việt", true, 2, "eetj"},
        {"ok", "ok", false, 0, ""},           // nothing to give back: Esc goes on
        {"", "", false, 0, ""},
    };
    for (const Case& c : cases) {
        KeyDecision decision;
        EXPECT_EQ(undo_word(w(c.keys), w(c.text), decision), c.undone) << c.keys;
        EXPECT_EQ(decision.backspaces, c.backspaces) << c.keys;
        EXPECT_EQ(utf8(decision.text), c.typed) << c.keys;
    }
}
