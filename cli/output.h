#pragma once
// One output line of kemra-cli: named fields in a fixed order, written as
// tab-separated values (no header, "-" for a missing value) or, with
// --json, as one JSON object a line.
#include <nlohmann/json.hpp>

#include <string>

using cli_fields = nlohmann::ordered_json;

// A value rounded to two decimals, so that the text of a rating or an
// average is the same on every machine.
double cli_round2(double v);
// The fields as one line ending in '\n'. Numbers with a fraction show two
// decimals in the tab-separated form; null shows as "-"; an array field is
// left out of that form (its caller writes it as lines of its own).
std::string cli_line(const cli_fields& f, bool json);
