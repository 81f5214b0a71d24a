#pragma once
// The refresh's side of apps.txt's send= and table=: the rule of the program in front
// handed to the hook, and the paste sender's notices logged.
#include <windows.h>

#include "context/app_rules.h"
#include "context/context.h"

// At each refresh, after follow_apps: the send= and table= of the program in front
// (apps.txt's rules as follow_apps read them) when another program is in front;
// ZUMIRA's own windows keep the last one.
void follow_send_rule(const ForegroundSample& sample);
// MSG_PASTE_NOTICE: each kind of notice goes into zumira.log once a run.
void on_paste_notice(WPARAM what);
// convert_key: the hotkey of the setting's choice registered on the control window
// (its WM_HOTKEY runs on_convert_key), the one before unregistered; a refusal (a key
// another program holds) goes into zumira.log.
void follow_convert_key(unsigned char choice);
void on_convert_key();
// The code table of the program in front (the panel's "Bảng mã" row).
CodeTable front_code_table();
