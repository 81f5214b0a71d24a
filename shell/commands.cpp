#include "shell/commands.h"

#include "shell/menu.h"

Command command_for_id(unsigned id) {
    for (const CommandId& row : COMMAND_IDS)
        if (row.id == id) return row.command;
    return Command::none;
}

unsigned command_id(Command command) {
    for (const CommandId& row : COMMAND_IDS)
        if (row.command == command) return row.id;
    return 0;
}

CommandSteps command_flags(Command command, Settings& settings) {
    CommandSteps steps;
    switch (command) {
    case Command::vietnamese_on: settings.vietnamese = true; break;
    case Command::english_on: settings.vietnamese = false; break;
    case Command::telex: settings.typing_vni = false; break;
    case Command::vni: settings.typing_vni = true; break;
    default: {
        // A flag's toggle: its row names the command.
        const SettingRow* row = setting_row_for_toggle(command_id(command));
        if (!row) return steps;
        settings.*row->flag = !(settings.*row->flag);
        break;
    }
    }
    if (command == Command::toggle_chat) {
        steps.close_chat = true;
        steps.balloon_title = CHAT_BALLOON_TITLE;
        steps.balloon_text = chat_balloon_text(settings.chat_in_game);
    }
    // Even a flag set to the value it had ends the word: the user clicked away from it.
    steps.reset_word = true;
    steps.save = true;
    steps.refresh = true;
    return steps;
}
