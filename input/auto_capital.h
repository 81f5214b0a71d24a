#pragma once
// A capital after a full stop (auto_capital): the first letter of a sentence typed in
// the same field is typed as a capital. Plain functions over the field's tail, the last
// characters that reached it (input/field_context.h keeps them).
#include <string_view>

// Whether a letter typed now begins a sentence: tail (oldest first) ends with a line
// break, or with ".", "!" or "?" right after a word (closing quotes or brackets may
// follow it) and then one or more blanks. Not after "..", a digit (3. 5) or a word that
// is a path, an address or an abbreviation (C:\games. x, www.a.vn. x, e.g. x).
bool capital_due(std::wstring_view tail);

// The capital of an ASCII letter; any other key stays.
wchar_t capital_key(wchar_t key);
