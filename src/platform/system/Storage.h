// File storage: the writable private folder (save files, settings, the debug
// log) and the read-only packed resources shipped in the assets folder.
//
// Every write goes through a temporary file that is flushed to disk and then
// renamed over the old one, so a crash or a full disk never leaves half a
// save file behind. Names are checked so no caller can reach outside either
// folder.
//
// A frame must not wait for the disk: with write-behind on (the running
// game), a write takes effect for every reader of this storage at once and a
// background writer puts it on disk in the order written, a few milliseconds
// later; the storage waits for it before it goes away.
//
// Saves that must land together or not at all (a reward and the mark that
// it was paid, in two files) are made inside a group:
//
//     { Storage::Group group(storage); SaveQuests(); PayCoins(); }  // lands here
//
// The group first writes every file's new content into one journal file,
// synced, then the files themselves, then deletes the journal; a start that
// finds a journal writes its files again. So after a crash at any moment
// either none or all of the group's files hold their new content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace gb {

class Storage {
public:
    /// Creates `privateDir` (and parents) if missing and points the debug log
    /// at privateDir + "/gatebreak.log". `assetsDir` is only ever read.
    Storage(std::string privateDir, std::string assetsDir);
    /// Restores the previously live storage (and its log file).
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    /// The most recently constructed live storage. Precondition: Exists().
    static Storage& Get();
    static bool Exists() { return current_ != nullptr; }

    const std::string& privateDir() const { return privateDir_; }
    const std::string& assetsDir() const { return assetsDir_; }

    /// privateDir + "/" + name. Does not check `name`.
    std::string PrivatePath(const std::string& name) const;

    /// `name` is a relative path inside the private folder ("DataMap.json",
    /// "backup/DataMap.json"); empty, absolute, "." or ".." components are
    /// rejected with a log line by every operation below.
    bool ExistsPrivate(const std::string& name) const;
    /// What sits under the name: nothing, a regular file (links followed),
    /// or something else (a folder, a device, a dangling link) that no save
    /// can be read from or renamed over.
    enum class Entry { missing, file, other };
    Entry PrivateEntry(const std::string& name) const;
    /// The whole file, or nullopt if it is missing, unreadable or the name
    /// is bad; `error`, when given, then says why ("Permission denied").
    std::optional<std::string> ReadPrivate(const std::string& name, std::string* error = nullptr) const;
    /// Atomic: writes "<name>.tmp", flushes and fsyncs it, renames it over the
    /// old file and syncs the folder, so the new content is on disk when it
    /// returns. Creates missing subfolders. False (and a log line) on
    /// failure; the old content is then untouched. With write-behind on, the
    /// same happens on the background writer: readers see the new content
    /// at once, and a failure is logged on the next call that looks.
    ///
    /// With `keepOldAs`, the file being replaced is first kept under that
    /// name in the same folder, by a hard link (its data is already on disk,
    /// so keeping it costs no second write), and only then is the new file
    /// renamed into place: `name` exists at every moment, and a crash
    /// anywhere leaves the old or the new content under it.
    bool WritePrivate(const std::string& name, const std::string& text, const std::string& keepOldAs = {});
    /// Lets writes leave the calling frame (see the top of this file).
    void SetWriteBehind(bool on);
    bool writeBehind() const { return behind_ != nullptr; }
    /// Waits until every write made so far is on disk (or has failed, logged).
    void Flush() const;

    /// False if the file did not exist (or the name is bad).
    bool DeletePrivate(const std::string& name);
    /// Moves `from` to `to`, replacing `to`. False if `from` does not exist.
    bool RenamePrivate(const std::string& from, const std::string& to);
    /// Moves whatever sits under `name` (a file, a folder) to the first free
    /// one of name+suffix, name+suffix+".2" ... ".9" (the last is replaced
    /// once all are taken), so earlier ones are kept. The name used, or
    /// nullopt (logged) when nothing was there or it could not be moved.
    std::optional<std::string> MoveAsidePrivate(const std::string& name, const std::string& suffix);

    /// Whether the last write of some file failed and no later write of it
    /// has worked yet. Looks at the background writer's results, and every
    /// few seconds retries the failed files, so polling it each frame is how
    /// the game learns of a full or read-only disk and of its recovery.
    bool SavesFailing();
    /// Seconds between retries of failed files.
    static inline double retrySeconds = 3.0;
    /// Why the first failing file failed, while SavesFailing().
    const std::string& saveFailure() const { return saveFailure_; }

    /// A packed text resource by path without extension: "Data/DataMap" reads
    /// assetsDir/Data/DataMap.json, else ".txt", else the exact path.
    /// nullopt if none exists or the path would leave the assets folder.
    std::optional<std::string> ReadPacked(const std::string& resourcePath) const;
    bool ExistsPacked(const std::string& resourcePath) const;
    /// Paths relative to `folder` (with extension, "/" between subfolders) of
    /// the packed files anywhere under it whose name ends in `extension`
    /// (".json" or "json"; empty lists every file), sorted. Empty if the
    /// folder is missing.
    std::vector<std::string> ListPacked(const std::string& folder, const std::string& extension) const;

    /// $XDG_DATA_HOME/gatebreak, else $HOME/.local/share/gatebreak.
    static std::string DefaultPrivateDir();
    /// The "assets" folder next to the running executable (/proc/self/exe), else "./assets".
    static std::string DefaultAssetsDir();

    /// Holds back every write, delete and rename of this storage from its
    /// construction and makes them land together when it is destroyed (see
    /// the top of this file). Readers see the held-back content at once.
    /// Groups nest; the outermost one commits.
    class Group {
    public:
        explicit Group(Storage& storage);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

    private:
        Storage& storage_;
    };
    /// Whether a group is open.
    bool inGroup() const { return groupDepth_ > 0; }
    /// The journal of a group being committed. A start that finds one
    /// writes its files once: if one of them cannot be written it is set
    /// aside as "<journal>.failed" (a later start would otherwise write the
    /// other files back over newer saves); one that cannot be used (no
    /// list, a name outside the folder, too large, a folder in its place)
    /// is set aside as "<journal>.corrupt", both numbered as saves are; one
    /// that merely cannot be read is left for a later start.
    static constexpr const char* kGroupJournal = "pending-saves.json";
    /// Largest save file (or settings file, or level copy) the game reads:
    /// far above any real one (a bag of ten thousand items is 700 KB), and
    /// small enough that reading and writing it whole at every save is quick.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    /// Largest journal a start reads: a group holds a few whole saves.
    static constexpr std::size_t kMaxJournalBytes = 16u << 20;
    /// Size of the private file as readers see it; nullopt if missing, not a
    /// regular file or the name is bad.
    std::optional<std::uintmax_t> PrivateSize(const std::string& name) const;

    /// Private files written (or attempted) by every storage since start;
    /// benchmarks use it to tell frames that saved.
    static size_t WriteCount() { return writeCount_; }

private:
    /// The packed file that `resourcePath` names, or empty.
    std::string FindPacked(const std::string& resourcePath) const;
    /// A good name (see ExistsPrivate) whose folders are real folders of the
    /// private folder, not links; logs a refusal.
    bool CheckName(const std::string& name, const char* operation) const;

    std::string privateDir_;
    std::string assetsDir_;
    Storage* previous_ = nullptr;
    static inline Storage* current_ = nullptr;
    static inline size_t writeCount_ = 0;

    class Writer;
    /// The content of files with a write still on its way to disk, by name;
    /// no text stands for a file moved away. Main thread only.
    struct Pending {
        std::optional<std::string> text;
        uint64_t job = 0;
        /// A backup being moved into place: its content is only known once
        /// the write is done, and backups are read so rarely (after a broken
        /// save) that the reader waits for it rather than every save reading
        /// the file it replaces.
        bool waitForDisk = false;
    };
    /// Drops what the writer has finished with and logs what it failed.
    void Settle() const;
    const Pending* FindPending(const std::string& name) const;

    /// Writes that failed and were not yet replaced by one that worked, by
    /// name: what to retry.
    struct Failed {
        std::string text, keepOldAs, error;
    };
    void NoteOutcome(const std::string& name, const std::string& text, const std::string& keepOldAs,
                     const std::string& error) const;
    mutable std::unordered_map<std::string, Failed> failed_;
    mutable std::string saveFailure_;
    /// Names of the files with a background write on its way, by job.
    mutable std::unordered_map<uint64_t, std::pair<std::string, std::string>> jobs_;
    double lastRetry_ = 0.0;
    /// One held-back change of a group: new content, or none for a delete.
    struct GroupWrite {
        std::string name;
        std::optional<std::string> text;
        std::string keepOldAs;
    };
    /// The held-back change of `name` in the open group, or null.
    const GroupWrite* FindInGroup(const std::string& name) const;
    void HoldBack(GroupWrite write);
    /// Journal, files, journal gone; false if any step failed (logged).
    bool CommitGroup();
    static std::string JournalText(const std::vector<GroupWrite>& writes);
    /// Whether every file that `writes` gives content is on disk (waits for the writer).
    bool GroupWritten(const std::vector<GroupWrite>& writes) const;
    /// The changes of a journal whose group could not be written whole, kept
    /// on disk until every file of it is: later saves of its files go into
    /// it first, and it goes once the retries have written them all.
    std::vector<GroupWrite> stuck_;
    void UpdateStuckJournal(const GroupWrite& write);
    void ReleaseStuckJournal();
    /// Finishes the group of a journal left by a crash; runs at construction.
    void FinishInterruptedGroup();
    /// Applies one change of a group now (or through the writer).
    bool Apply(const GroupWrite& write);

    int groupDepth_ = 0;
    std::vector<GroupWrite> group_;

    std::unique_ptr<Writer> behind_;
    mutable std::unordered_map<std::string, Pending> pending_;
};

}  // namespace gb
