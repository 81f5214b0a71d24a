#pragma once
// send= and table= of one program's line in apps.txt, read from the file's bytes as
// context/app_rules.h describes the file. Until apps.txt's whole reader is in, this
// is what the refresh hands the hook; then the refresh takes both from that reader's
// AppRule, and this file goes.
#include <string>

#include "context/app_rules.h"

// The rule of exe (lower case) with only send and table read; the defaults when no
// line names it. Unknown values leave the default.
AppRule app_send_options(const std::string& bytes, const std::wstring& exe);
