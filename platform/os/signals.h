#pragma once

// Requests to end the program (SIGTERM, SIGINT) turned into input: the signals
// are blocked in every thread of the process and arrive on a descriptor that
// the program's event loop watches, so the program ends in its own time,
// destructors run and the database is closed. Libraries that install their
// own handlers for these signals (the database engine does, with its first
// attachment) never see them.
namespace orvane::platform::os {

class TerminationSignals {
 public:
  // Blocks SIGTERM and SIGINT in the calling thread, and so in every thread it
  // starts from then on, and opens the descriptor they arrive on. Call it first
  // in main, before any thread exists. Programs this one starts get the
  // signals back (see openUrl and openFile).
  static void block();
  // The descriptor: readable while a request waits to be taken; -1 before block().
  static int fd();
  // Takes the waiting requests: the signal number of the last one, 0 when none.
  static int take();
};

}  // namespace orvane::platform::os
