#include "shell/texts.h"

#include "input/switch_key.h"

std::wstring greeting_text(std::uint8_t switch_key) {
    const std::wstring key = switch_key_label(switch_key_of(switch_key));
    const std::wstring how = key.empty() ? L"bật/tắt ở menu icon" : key + L" bật/tắt";
    return L"Ngoài game: gõ Telex (nuwx = nữ), " + how +
           L". Trong game: icon chữ G, phím D/F/W đi thẳng vào game. Nhớ tắt EVKey và để Windows ở ENG nhé.";
}
