#pragma once
// Soundness oracle for the logic engine. On a candidate grid that a known
// solution S satisfies (S's digit present in every open cell), proved
// logic may never eliminate S's digit, every proved assignment must be S's
// digit, and "Illegal logic" may never be reported.
//
// The helpers build such grids from the public corpora and random truths
// and links on them, so any test can run its logic through the oracle.
#include "platform/types.h"
#include "tests/corpus_reader/corpus.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

// Loads a corpus puzzle, removes the candidates its givens exclude, then
// removes random candidates that are not the solution's until at most
// max_cands remain, and analyses the grid as the engine loop does.
void oracle_load_grid(const corpus_puzzle& p, std::mt19937& rng, u32 max_cands);

// The first violation of the current logic results (g_logic_results)
// against the solution (81 digits), or "" when they are sound.
std::string oracle_violation(const std::string& solution);

// Counts of the current logic results: eliminated and assigned candidates.
int oracle_eliminations();
int oracle_assignments();

// A random group of truths on the analysed grid: a first set with at least
// two candidates, then sets reached from a truth candidate through one of
// its peers, as chains and fish grow. Real sets only.
std::vector<int> oracle_random_truths(std::mt19937& rng, int ntruths);
// The sets that hold at least `min_cands` candidates of the truths and are
// not truths themselves, in set order.
std::vector<int> oracle_links_of(const std::vector<int>& truths, int min_cands);

// Makes path 0 of an emptied edit buffer hold the truths and links (links
// flagged as the current path's links); returns the path index.
u32 oracle_make_path(const std::vector<int>& truths, const std::vector<int>& links);

// Runs work with the stop flag clear while another thread sets the flag
// after delay_ms; returns the processor time work took after the stop, in
// ns (the working thread's own, which a loaded machine does not stretch),
// or -1 when work had ended before the stop.
i64 run_and_stop_after(int delay_ms, const std::function<void()>& work);
// The same for a job that clears the flag itself when it starts, as the
// engine's jobs do: work starts with the flag set (the engine's idle
// state), and the delay runs from the job's clearing it, so that a slow
// start on a loaded machine never swallows the stop.
i64 run_job_and_stop_after(int delay_ms, const std::function<void()>& work);
