#pragma once
// qqwing, an independent solver, as a second opinion on made puzzles.
#include <string>

// 1 when qqwing can be run.
bool have_qqwing();
// qqwing's count of the solutions of an 81-character puzzle ('.' open),
// -1 when it cannot be run.
int qqwing_count(const std::string& puzzle);
