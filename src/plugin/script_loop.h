// The plugin's one script.
#pragma once

// The script handed to ScriptHookV; loops forever, one pass per frame.
void scriptEntry();
