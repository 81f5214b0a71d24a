#include "input/game_chat.h"

namespace {
constexpr unsigned VK_ENTER = 0x0D;
constexpr unsigned VK_ESC = 0x1B;
}  // namespace

ChatStep chat_step(unsigned vk, bool chatting, bool enter_latch, const ChatKeys& keys, const ModifierProbe& probe) {
    if (vk == VK_ENTER && enter_latch) return ChatStep::none;
    if (chatting) return vk == VK_ENTER || vk == VK_ESC ? ChatStep::close : ChatStep::none;
    if (keys.opens_with(vk) && !probe.command_held()) return ChatStep::open;
    return ChatStep::none;
}
