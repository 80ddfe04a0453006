#pragma once
// `poopisland online submit FILE --server URL` and `poopisland online top --stage N --server URL
// [--limit M]`: the world score table from the command line, for scripts and tests.
#include <iosfwd>

#include "app/options.h"

namespace pi {

/// Runs the command: 0 the server took the replay (or had it already) or listed the stage; 1 the
/// server refused (its reason on `err`); 2 a file that cannot be read; 3 no answer from the server.
int RunOnlineCommand(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace pi
