#pragma once
// The composition engine: the raw keys of one word in, precomposed Vietnamese out.
// Pure functions; no Windows dependency. Strings hold UTF-16 code units, one per
// wchar_t (on Linux each wchar_t simply holds one code unit).
#include <string>

// Composes raw under Telex, or under VNI while mode.typing_vni is set.
std::wstring transform_word(const std::wstring& raw);
