#pragma once
// One game per saved record. Two programs that each keep the values they read
// and write them back later would undo each other's changes, so the game holds
// an exclusive lock on "<record>.lock" for its whole life; a second game, or a
// prefs command that would change the record, sees the lock and refuses. The
// system drops the lock when the holder ends, however it ends (a kill too). The
// lock file stays beside the record; it holds the holder's process id and what it is
// ("game", or "prefs" for the command), so a refusal can name it.
#include <chrono>
#include <string>

namespace pi {

class RecordLock {
public:
    /// Holds nothing.
    RecordLock() = default;
    /// Tries, without waiting, to take the lock of the record at `recordPath` (spellings of one file share it)
    /// for `holder` (one word: what a refused program is told holds the record).
    explicit RecordLock(const std::string& recordPath, const std::string& holder = "game");
    /// Releases the lock.
    ~RecordLock();
    RecordLock(RecordLock&& other) noexcept;
    RecordLock& operator=(RecordLock&& other) noexcept;
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

    /// True when this object holds the lock.
    bool Held() const { return fd_ >= 0; }
    /// True when another program (or another RecordLock) holds it: the record is in use.
    bool InUse() const { return inUse_; }
    /// The process id the holder wrote into the lock file (0 when unknown).
    long HolderPid() const { return holderPid_; }
    /// What the holder wrote it is ("game", "prefs"; "" when unknown: an older game, or one just starting).
    const std::string& HolderName() const { return holderName_; }
    /// Why the lock could be neither taken nor tested ("" otherwise): the record is then used without it.
    const std::string& Problem() const { return problem_; }

private:
    void Release();

    int fd_ = -1;
    bool inUse_ = false;
    long holderPid_ = 0;
    std::string holderName_;
    std::string problem_;
};

/// Takes the lock of the record at `recordPath` for `holder`, waiting up to `patience` while a prefs
/// command (or a holder that has not named itself yet) holds it: such a holder is done in a moment.
/// A game holding it is not waited for. The result may still be InUse: then its holder is named.
RecordLock TakeRecordLock(const std::string& recordPath, const std::string& holder, std::chrono::milliseconds patience);

}  // namespace pi
