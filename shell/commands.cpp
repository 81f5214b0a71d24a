/*
 * Translates between menu ids and commands through COMMAND_IDS, and applies the commands that
 * change a stored flag. command_flags edits the flags it is given but only returns the follow-up
 * steps; its caller carries them out.
 */
#include "shell/commands.h"

#include "shell/menu.h"

Command command_for_id(unsigned id) {
    // The first matching row wins, so each id and each command should have one row.
    for (const CommandId& row : COMMAND_IDS)
        if (row.id == id) return row.command;
    return Command::none;
}

unsigned command_id(Command command) {
    for (const CommandId& row : COMMAND_IDS)
        if (row.command == command) return row.id;
    return 0;
}

CommandSteps command_flags(Command command, ModeState& flags) {
    CommandSteps steps;
    switch (command) {
    case Command::toggle_vietnamese: flags.vietnamese = !flags.vietnamese; break;
    case Command::vietnamese_on: flags.vietnamese = true; break;
    case Command::english_on: flags.vietnamese = false; break;
    case Command::telex: flags.typing_vni = false; break;
    case Command::vni: flags.typing_vni = true; break;
    case Command::toggle_restore: flags.restore_foreign = !flags.restore_foreign; break;
    case Command::toggle_classic_tone: flags.classic_tone = !flags.classic_tone; break;
    case Command::toggle_macros: flags.macros = !flags.macros; break;
    case Command::toggle_chat:
        flags.chat_in_game = !flags.chat_in_game;
        // Ends a chat in progress whichever way the setting went.
        flags.chatting = false;
        steps.balloon_title = CHAT_BALLOON_TITLE;
        steps.balloon_text = chat_balloon_text(flags.chat_in_game);
        break;
    // Commands without a stored flag leave with every step off, and the caller may add its own.
    default: return steps;
    }
    // Even a flag set to the value it had ends the word: the user clicked away from it.
    steps.reset_word = true;
    steps.save = true;
    steps.refresh = true;
    return steps;
}
