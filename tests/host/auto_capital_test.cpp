#include <gtest/gtest.h>

#include "input/auto_capital.h"
#include "tests/host/test_text.h"

TEST(AutoCapital, AfterASentenceEndsInTheSameField) {
    struct Case { const char* tail; bool due; };
    const Case cases[] = {
        {"ok. ", true}, {"ok! ", true}, {"ok? ", true}, {"ok?! ", true}, {"ok.  ", true}, {"ok.\t", true},
        {"thế à. ", true}, {"(ok.) ", true}, {"\"ok.\" ", true}, {"ok\n", true}, {"ok\n  ", true}, {"\n", true},
        {"", false},          // a field just reached: nothing known before the word
        {"ok ", false}, {"ok.", false},   // no blank yet after the mark
        {"3.", false}, {"v3. ", false},   // numbers
        {"ok... ", false}, {"ok.. ", false},
        {"C:\\games\\x. ", false}, {"/usr/bin. ", false}, {"www.zumira.vn. ", false}, {"e.g. ", false},
        {"a@b. ", false}, {". ", false}, {"ok, ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(capital_due(w(c.tail)), c.due) << '"' << c.tail << '"';
}

TEST(AutoCapital, CapitalOfAKey) {
    EXPECT_EQ(capital_key(L'b'), L'B');
    EXPECT_EQ(capital_key(L'B'), L'B');
    EXPECT_EQ(capital_key(L'7'), L'7');
}
