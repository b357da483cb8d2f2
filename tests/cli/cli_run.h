#pragma once
// Runs the built kemra-cli as a user would from a shell: arguments, text on
// its standard input, and what it wrote and how it ended.
#include <string>
#include <vector>

struct cli_run_result {
  std::string out, err;
  int status = -1;   // exit status, or 128 + signal when a signal ended it
  // The child's peak resident memory when the last byte of its input was
  // written (it is still reading then); 0 without input.
  long hwm_at_end_kb = 0;
};

// Runs kemra-cli with args; `input` is written to its standard input (which
// is then closed). The child's environment is this process's.
cli_run_result run_cli(const std::vector<std::string>& args, const std::string& input = {});
// Runs a shell command line (bash -c), for pipelines and other programs.
cli_run_result run_shell(const std::string& command, const std::string& input = {});
// The path of the built kemra-cli.
const char* cli_path();
// The text of a corpus file (tests/corpus).
std::string corpus_text(const char* name);
// The lines of a text, without their newlines.
std::vector<std::string> lines_of(const std::string& text);
