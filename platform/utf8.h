// Text from outside the program (the clipboard) is meant to be UTF-8 but
// need not be. The readers work on bytes; this keeps what is valid so that
// a puzzle surrounded by stray bytes still reads as a puzzle.
#pragma once

#include <string>

// The well-formed UTF-8 sequences of `bytes`, in order; every byte that does
// not belong to one (a stray continuation byte, a cut or over-long sequence,
// a surrogate, a code point above U+10FFFF) is left out.
std::string keep_valid_utf8(const std::string& bytes);
