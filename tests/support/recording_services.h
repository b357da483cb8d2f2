#pragma once
// Headless window services for tests: every call the engine makes to the
// windows is recorded as a line of text ("gui_callback2 104 2"); log_msg
// lines are recorded as "log <style> <text>" and also printed to stderr.
// Questions answer with the values set here.
#include "platform/types.h"

#include <string>
#include <vector>

void install_recording_services();
void uninstall_recording_services();

std::vector<std::string> recorded_calls();
void clear_recorded_calls();
// Number of recorded calls that begin with prefix.
int count_calls(const std::string& prefix);
// Log texts (without the "log <style> " prefix) recorded with this style.
std::vector<std::string> logged_with_style(u32 style);
// 1 when some log line contains the text.
int logged(const std::string& text);

// Answers of the question services (defaults: refuse the bad list, do not overwrite).
void set_recorded_answers(i32 confirm_bad_list_answer, i32 confirm_overwrite_answer);
