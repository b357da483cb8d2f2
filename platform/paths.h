#pragma once
// Paths: joined with '/', backslashes from settings or typing normalised.
#include <cstddef>

// Writes a + '/' + b into out (cap bytes, always terminated). A trailing
// separator of a is not doubled; an empty a gives b. Returns 0, or -1 when
// the result does not fit (out then holds an empty string).
int path_join(char* out, size_t cap, const char* a, const char* b);
// Turns every backslash into '/' in place.
void path_normalise(char* path);
// Removes trailing separators (but keeps a lone "/").
void path_strip_trailing(char* path);
// 1 when text may name a file or folder typed by the user: not empty,
// no '/' or '\\', not "." or "..".
int path_name_is_safe(const char* name);
// The final component of a path (points into path).
const char* path_base_name(const char* path);
// The directory of the running executable (from /proc/self/exe), without a
// trailing separator. Returns 0, or -1 when it cannot be found.
int exe_directory(char* out, size_t cap);
