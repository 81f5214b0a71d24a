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

CommandSteps command_flags(Command command, Settings& settings) {
    CommandSteps steps;
    switch (command) {
    case Command::vietnamese_on: settings.vietnamese = true; break;
    case Command::english_on: settings.vietnamese = false; break;
    case Command::telex: settings.typing_vni = false; break;
    case Command::vni: settings.typing_vni = true; break;
    case Command::switch_next: settings.switch_key = static_cast<std::uint8_t>((settings.switch_key + 1) % 3); break;
    default: {
        // A flag's toggle or a choice: its row names the command.
        std::uint8_t choice = 0;
        if (const SettingRow* row = setting_row_for_toggle(command_id(command))) {
            settings.*row->flag = !(settings.*row->flag);
        } else if (const SettingRow* chosen = setting_row_for_choice(command_id(command), &choice)) {
            settings.*chosen->choice = choice;
        } else {
            return steps;
        }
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
