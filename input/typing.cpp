#include "input/typing.h"

WordRules word_rules(const Typing& typing) {
    WordRules rules;
    rules.typing_vni = typing.settings.typing_vni;
    rules.classic_tone = typing.settings.classic_tone;
    rules.restore_foreign = typing.settings.restore_foreign;
    rules.compose.free_marks = typing.settings.free_marks;
    rules.compose.quick_consonants = typing.settings.quick_consonants;
    rules.words = &typing.words;
    return rules;
}

void typing_set_in_game(Typing& typing, bool in_game) {
    if (typing.mode.in_game == in_game) return;
    typing.mode.in_game = in_game;
    typing.mode.chatting = false;
    typing_end_word(typing);
}

void typing_close_chat(Typing& typing) { typing.mode.chatting = false; }

void typing_end_word(Typing& typing) {
    word_reset(typing.word);
    field_context_reset(typing.field);
}
