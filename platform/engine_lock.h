#pragma once
// The engine lock guards all engine state that is not a shared atomic word.
// The engine thread holds it at all times except while it sleeps or polls
// for input; GUI-thread code that calls into the engine takes it with a short
// timeout and refuses the action (with a log line) when the engine is busy.
#include "platform/types.h"

// How long GUI-side callers wait for the engine before refusing an action
// while a search runs.
constexpr u32 ENGINE_LOCK_GUI_MS = 100;
// How much longer they wait while no search runs: the engine then holds the
// lock only to finish a step or draw the grid, which a loaded machine can
// stretch past the short wait.
constexpr u32 ENGINE_LOCK_IDLE_MS = 2000;

void engine_lock();
void engine_unlock();
// 1 when the lock was taken within ms milliseconds, else 0.
int engine_try_lock_for(u32 ms);
// GUI-side callers: 1 when the lock was taken within ms milliseconds, or
// (ms above 0) within ENGINE_LOCK_IDLE_MS more while no search runs and the
// engine asks no question; else 0.
int engine_try_lock_gui(u32 ms);
// 1 when the calling thread holds the engine lock.
int engine_lock_held();
// Engine thread: 1 while it waits for an answer from the GUI thread (a
// question box), 0 when it has it. GUI callers then do not wait past the
// short wait: the answer needs the GUI thread.
void engine_lock_asking(int on);
// Engine thread: release the lock, sleep, take it again.
void engine_sleep_unlocked(u32 ms);

// Scoped hold for GUI-side callers: check `locked` before touching engine state.
struct engine_lock_scope {
  int locked;
  explicit engine_lock_scope(u32 ms = ENGINE_LOCK_GUI_MS) : locked(engine_try_lock_gui(ms)) {}
  ~engine_lock_scope() {
    if (locked) engine_unlock();
  }
  engine_lock_scope(const engine_lock_scope&) = delete;
  engine_lock_scope& operator=(const engine_lock_scope&) = delete;
};
