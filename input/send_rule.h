#pragma once
// How text reaches the program in front (apps.txt's send= and table=), as the refresh
// hands it to the hook, and the hook's own note for send=paste.
#include "context/app_rules.h"

struct SendRule {
    SendMode send = SendMode::unicode;
    CodeTable table = CodeTable::unicode;
};

// Letter keys whose key-down went to the paste sender as text: their key-up goes
// nowhere either, so that the program never sees the release of a key it never saw
// pressed, and a burst of letters merges into one paste.
struct PasteKeys {
    bool went_as_text[256] = {};
};
