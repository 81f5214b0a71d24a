#include <windows.h>

#include "context/game_list.h"
#include "settings/settings.h"
#include "shell/app_win32.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    app_instance = instance;
    init_app_directory();
    load_settings();
    load_game_list();
    return 0;
}
