#pragma once
// `poopisland online backup|restore`: the record's cloud copy from the command line.
//   online backup --server URL [--store PATH]
//       sends a copy of the record and prints its recovery code (the record keeps it)
//   online restore CODE --server URL [--store PATH] [--yes]
//       shows what the copy under CODE holds (stage, coins, ship parts, when) and, once the
//       player answers y (or with --yes), puts it in place of the record; the replaced record
//       is kept in replaced-records/ beside it
// Both refuse while a game holds the record.
#include <iosfwd>
#include <string>
#include <vector>

namespace pi {

class HttpClient;
struct Options;

struct OnlineSavesRequest {
    std::vector<std::string> words;  // after "online": "backup", or "restore CODE"
    std::string storePath;
    std::string server;
    bool yes = false;
    std::string gameVersion;
};

/// True when `words` (after "online") name one of these commands.
bool IsOnlineSavesCommand(const std::vector<std::string>& words);

/// Runs it: 0 done; 1 refused, declined, unanswered or not found (nothing changed); 2 a bad line, a
/// record that cannot be used or a running game.
int RunOnlineSavesCommand(const OnlineSavesRequest& request, HttpClient& http, std::istream& in, std::ostream& out,
                          std::ostream& err);

/// `poopisland online ...` with the platform's HTTP client, on the console.
int RunCloudCopyCommand(const Options& options, const std::string& storePath);

}  // namespace pi
