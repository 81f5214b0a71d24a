#include "engine/engine.h"

std::wstring transform_word(const std::wstring& raw) { return raw; }
