#pragma once
// kemra-cli run from a GUI test as a user runs it beside the program: the
// built executable in the build's home, its output kept in files of a
// folder, its exit waited for under a ceiling that only a hang reaches.
#include <string>
#include <vector>

// The built kemra-cli beside the built kemra.
const std::string& kemra_cli_path();

struct cli_child_run {
  int status = -1;  // -1: it did not end within the ceiling (it was killed)
  std::string out, err;
};

// Runs kemra-cli with args, standard input from /dev/null, standard output
// and error into files of folder.
cli_child_run run_kemra_cli(const std::string& folder, std::vector<std::string> args);
