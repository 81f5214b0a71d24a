#include "input/game_chat.h"

#include "context/app_rules.h"

namespace {
constexpr unsigned VK_ENTER = 0x0D;
constexpr unsigned VK_ESC = 0x1B;
}  // namespace

bool ChatKeys::opens_with(unsigned vk) const {
    if (count == 0) return vk == VK_ENTER;
    for (unsigned i = 0; i < count; ++i) {
        if (keys[i] == vk) return true;
    }
    return false;
}

ChatKeys chat_keys_of(const std::vector<unsigned>& keys) {
    static_assert(APP_CHAT_KEYS_MAX == sizeof(ChatKeys{}.keys) / sizeof(unsigned), "chat= holds what the hook keeps");
    ChatKeys chat;
    for (unsigned vk : keys) {
        if (chat.count == APP_CHAT_KEYS_MAX) break;
        chat.keys[chat.count++] = vk;
    }
    return chat;
}

ChatStep chat_step(unsigned vk, bool chatting, bool enter_latch, const ChatKeys& keys, bool (*command_held)()) {
    if (vk == VK_ENTER && enter_latch) return ChatStep::none;
    if (chatting) return vk == VK_ENTER || vk == VK_ESC ? ChatStep::close : ChatStep::none;
    if (keys.opens_with(vk) && !command_held()) return ChatStep::open;
    return ChatStep::none;
}
