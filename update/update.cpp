#include "update/update.h"

#include "build_config.h"

std::atomic<UpdateState> update_state{UpdateState::idle};
UpdateInfo update_info;
const wchar_t CURRENT_VERSION[] = ZUMIRA_VERSION_TEXT;
