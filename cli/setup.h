#pragma once
// The engine made ready for kemra-cli: no window, no log, the settings and
// method order of a fresh home or of the home the user names.
#include <string>

// Installs the seams, silences the engine's log and fills its tables. With
// a home folder, its "kemra.dfs" (or "kemrabak.dfs") and "klogic.set" are
// read, never written; without one the defaults of a fresh home are used.
// False with a reason when the home holds no settings file.
bool cli_engine_setup(const std::string& home, std::string* why);
