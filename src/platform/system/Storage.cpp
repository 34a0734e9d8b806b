#include "platform/system/Storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cassert>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/system/Browser.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"

namespace gb {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLogFileName = "gatebreak.log";
constexpr const char* kTempSuffix = ".tmp";
/// How many set-aside copies of one file are kept.
constexpr int kMaxAside = 9;

/// A relative path that cannot climb out of the folder it is joined to:
/// no empty, "." or ".." component and no leading "/".
bool IsContainedPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view part(path.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool CheckPrivateName(const std::string& name, const char* operation) {
    if (IsContainedPath(name)) return true;
    Log::Error("Storage: ", operation, " refused the private file name \"", name, "\" (it would leave the private folder)");
    return false;
}

bool CheckPackedPath(const std::string& path) {
    if (IsContainedPath(path)) return true;
    Log::Warning("Storage: refused the packed path \"", path, "\" (it would leave the assets folder)");
    return false;
}

/// The whole file; errno says why when nullopt. A private file is opened
/// without following a symbolic link: a link planted in the private folder
/// must not make the game read (or, through a save, replace) a file outside it.
std::optional<std::string> ReadWholeFile(const fs::path& path, bool followLinks = false) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[64 * 1024];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            errno = error;
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

/// A regular file itself, not a link to one.
bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

/// A regular file, links followed: the packed resources may be linked in.
bool IsPackedFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

/// Writes all of `text` to a new file and forces it to disk before returning.
bool WriteAndSync(const std::string& path, const std::string& text, std::string& error) {
    // A new file every time, never through a link left under the name.
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

/// Makes a finished rename survive a power cut; failure here is not fatal
/// because the data itself is already on disk.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

struct WriteOutcome {
    std::string error;
    std::string warning;
};

/// Copies `from` to a new file `to`, synced; for folders without hard links.
bool CopyAndSync(const std::string& from, const std::string& to, std::string& error) {
    std::optional<std::string> text = ReadWholeFile(from);
    if (!text) {
        error = std::strerror(errno);
        return false;
    }
    return WriteAndSync(to, *text, error);
}

/// The whole atomic save: the temporary file written and synced, the old
/// file kept as `old` when asked, the temporary renamed into place, the
/// folder synced. The old file is kept by a hard link (a copy where links
/// are refused) staged beside the backup and renamed over it, so the file
/// itself is never missing: a crash at any point leaves either the old or
/// the new content under `target`. Logs nothing, so the background writer
/// can run it.
WriteOutcome WriteNow(const std::string& targetPath, const std::string& text, const std::string& old) {
    WriteOutcome out;
    const fs::path target = targetPath;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        out.error = "Storage: cannot create the folder of \"" + target.string() + "\": " + ec.message();
        return out;
    }
    const std::string temp = target.string() + kTempSuffix;
    std::string error;
    if (!WriteAndSync(temp, text, error)) {
        out.error = "Storage: cannot write \"" + temp + "\": " + error;
        ::unlink(temp.c_str());
        return out;
    }
    if (!old.empty() && IsRegularFile(target)) {
        const std::string staged = old + kTempSuffix;
        ::unlink(staged.c_str());
        bool kept = ::link(target.c_str(), staged.c_str()) == 0;
        if (!kept) kept = CopyAndSync(target.string(), staged, error);
        else error.clear();
        if (kept && ::rename(staged.c_str(), old.c_str()) != 0) {
            kept = false;
            error = std::strerror(errno);
        }
        if (!kept) {
            ::unlink(staged.c_str());
            out.warning = "Storage: cannot keep the old \"" + target.string() + "\" as \"" + old + "\": " +
                          (error.empty() ? std::string(std::strerror(errno)) : error);
        }
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        out.error = "Storage: cannot replace \"" + target.string() + "\": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return out;
    }
    SyncFolder(target.parent_path());
    return out;
}

}  // namespace

/// One background thread that runs the queued saves in order.
class Storage::Writer {
public:
    struct Done {
        uint64_t job = 0;
        WriteOutcome outcome;
    };

    Writer() : thread_([this] { Run(); }) {}
    ~Writer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    uint64_t Push(std::string target, std::string text, std::string old) {
        uint64_t id = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            id = ++lastJob_;
            queue_.push_back(Job{id, std::move(target), std::move(text), std::move(old)});
        }
        wake_.notify_one();
        return id;
    }

    /// Blocks until the queue is empty and nothing is being written.
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

    std::vector<Done> TakeDone() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Done> out;
        out.swap(done_);
        return out;
    }

private:
    struct Job {
        uint64_t id;
        std::string target, text, old;
    };

    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            // Stopping waits for the queue: every write made is written.
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            WriteOutcome outcome = WriteNow(job.target, job.text, job.old);
            lock.lock();
            done_.push_back(Done{job.id, std::move(outcome)});
            busy_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<Done> done_;
    uint64_t lastJob_ = 0;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

Storage::Storage(std::string privateDir, std::string assetsDir)
    : privateDir_(std::move(privateDir)), assetsDir_(std::move(assetsDir)) {
    // A trailing "/" would make PrivatePath produce "dir//name".
    while (privateDir_.size() > 1 && privateDir_.back() == '/') privateDir_.pop_back();
    while (assetsDir_.size() > 1 && assetsDir_.back() == '/') assetsDir_.pop_back();

    std::error_code ec;
    fs::create_directories(privateDir_, ec);
    if (ec || !fs::is_directory(privateDir_)) {
        Log::Error("Storage: cannot create the private folder \"", privateDir_, "\": ",
                   ec ? ec.message() : "not a folder");
    }
    previous_ = current_;
    current_ = this;
    // In a browser the console is the log; a file there would only grow in
    // the page's database.
    if (!Browser::kInBrowser) Log::SetFile(PrivatePath(kLogFileName));
    FinishInterruptedGroup();
}

Storage::~Storage() {
    assert(groupDepth_ == 0 && "a Storage::Group outlived its storage");
    SetWriteBehind(false);
    if (current_ != this) return;
    current_ = previous_;
    Log::SetFile(previous_ ? previous_->PrivatePath(kLogFileName) : std::string());
}

Storage& Storage::Get() {
    assert(current_ && "no Storage exists");
    return *current_;
}

std::string Storage::PrivatePath(const std::string& name) const { return privateDir_ + "/" + name; }

bool Storage::CheckName(const std::string& name, const char* operation) const {
    if (!CheckPrivateName(name, operation)) return false;
    // Every folder on the way must be a real one: a link among them would
    // lead the file outside the private folder.
    for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(PrivatePath(name.substr(0, slash)), ec);
        if (ec || !fs::exists(status)) return true;  // missing folders are made as real ones
        if (!fs::is_directory(status)) {
            Log::Error("Storage: ", operation, " refused \"", name, "\": \"", name.substr(0, slash),
                       "\" is not a folder of the private folder (a link?)");
            return false;
        }
    }
    return true;
}

std::optional<std::uintmax_t> Storage::PrivateSize(const std::string& name) const {
    if (!CheckName(name, "look at")) return std::nullopt;
    if (const GroupWrite* held = FindInGroup(name))
        return held->text ? std::optional<std::uintmax_t>(held->text->size()) : std::nullopt;
    if (const Pending* pending = FindPending(name))
        return pending->text ? std::optional<std::uintmax_t>(pending->text->size()) : std::nullopt;
    std::error_code ec;
    const fs::path path = PrivatePath(name);
    if (!IsRegularFile(path)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

Storage::Entry Storage::PrivateEntry(const std::string& name) const {
    if (!CheckName(name, "look at")) return Entry::missing;
    if (const Pending* pending = FindPending(name)) return pending->text ? Entry::file : Entry::missing;
    const std::string path = PrivatePath(name);
    std::error_code ec;
    const fs::file_status linkStatus = fs::symlink_status(path, ec);
    if (ec || !fs::exists(linkStatus)) return Entry::missing;
    return IsRegularFile(path) ? Entry::file : Entry::other;
}

bool Storage::ExistsPrivate(const std::string& name) const {
    if (!CheckName(name, "exists")) return false;
    if (const GroupWrite* held = FindInGroup(name)) return held->text.has_value();
    if (const Pending* pending = FindPending(name)) return pending->text.has_value();
    return IsRegularFile(PrivatePath(name));
}

std::optional<std::string> Storage::ReadPrivate(const std::string& name, std::string* error) const {
    if (!CheckName(name, "read")) return std::nullopt;
    if (const GroupWrite* held = FindInGroup(name)) return held->text;
    if (const Pending* pending = FindPending(name)) return pending->text;
    const std::string path = PrivatePath(name);
    if (!IsRegularFile(path)) {
        if (error) *error = "not a regular file";
        return std::nullopt;
    }
    auto text = ReadWholeFile(path);
    if (!text) {
        const std::string reason = std::strerror(errno);
        Log::Error("Storage: cannot read \"", path, "\": ", reason);
        if (error) *error = reason;
    }
    return text;
}

bool Storage::WritePrivate(const std::string& name, const std::string& text, const std::string& keepOldAs) {
    if (!CheckName(name, "write")) return false;
    if (!keepOldAs.empty() && !CheckName(keepOldAs, "write")) return false;
    if (inGroup()) {
        HoldBack(GroupWrite{name, text, keepOldAs});
        return true;
    }
    return Apply(GroupWrite{name, text, keepOldAs});
}

bool Storage::Apply(const GroupWrite& write) {
    const std::string& name = write.name;
    const std::string& keepOldAs = write.keepOldAs;
    if (!stuck_.empty() && name != kGroupJournal) UpdateStuckJournal(write);
    if (!write.text) {
        // Rare, so they simply wait for the writes before them.
        Flush();
        pending_.erase(name);
        const std::string path = PrivatePath(name);
        if (!IsRegularFile(path)) return false;
        if (::unlink(path.c_str()) != 0) {
            Log::Error("Storage: cannot delete \"", path, "\": ", std::strerror(errno));
            return false;
        }
        SyncFolder(fs::path(path).parent_path());
        Browser::SavePrivateFolder();
        return true;
    }
    const std::string& text = *write.text;
    ++writeCount_;
    const std::string old = keepOldAs.empty() ? std::string() : PrivatePath(keepOldAs);
    if (behind_) {
        Settle();
        const uint64_t job = behind_->Push(PrivatePath(name), text, old);
        pending_[name] = Pending{text, job, false};
        if (!keepOldAs.empty()) pending_[keepOldAs] = Pending{std::nullopt, job, true};
        jobs_[job] = {name, keepOldAs};
        return true;
    }
    WriteOutcome outcome = WriteNow(PrivatePath(name), text, old);
    if (!outcome.warning.empty()) Log::Warning(outcome.warning);
    NoteOutcome(name, text, keepOldAs, outcome.error);
    if (outcome.error.empty()) Browser::SavePrivateFolder();
    return outcome.error.empty();
}

void Storage::NoteOutcome(const std::string& name, const std::string& text, const std::string& keepOldAs,
                          const std::string& error) const {
    if (error.empty()) {
        if (failed_.erase(name) > 0 && failed_.empty()) {
            Log::Info("Storage: saving works again (\"", name, "\" written)");
            saveFailure_.clear();
        }
        return;
    }
    // One line when saving starts to fail and one when it recovers, not one
    // per save: a full disk would otherwise fill what is left with the log.
    if (failed_.empty()) {
        Log::Error(error);
        saveFailure_ = error;
    }
    failed_[name] = Failed{text, keepOldAs, error};
}

bool Storage::SavesFailing() {
    Settle();
    // A page's disk is its IndexedDB, written by the page after the frame:
    // its failures are saves failing too (the page retries them).
    if (Browser::kInBrowser && failed_.empty()) {
        if (!Browser::StoreFailing()) {
            saveFailure_.clear();
            return false;
        }
        if (saveFailure_.empty()) saveFailure_ = Browser::StoreFailure();
        return true;
    }
    if (failed_.empty()) return false;
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (now - lastRetry_ >= retrySeconds) {
        lastRetry_ = now;
        // The newest content of each failed file, unless a write of it is on its way already.
        std::vector<std::pair<std::string, Failed>> retry(failed_.begin(), failed_.end());
        for (const auto& entry : retry) {
            const std::string& name = entry.first;
            const Failed& failed = entry.second;
            const bool queued = std::any_of(jobs_.begin(), jobs_.end(), [&](const auto& job) { return job.second.first == name; });
            if (queued) continue;
            const Pending* pending = pending_.count(name) ? &pending_.at(name) : nullptr;
            const std::string text = pending && pending->text ? *pending->text : failed.text;
            --writeCount_;  // a retry is not a new save
            WritePrivate(name, text, failed.keepOldAs);
        }
        Settle();
        ReleaseStuckJournal();
    }
    return !failed_.empty();
}

void Storage::SetWriteBehind(bool on) {
    // A browser page has no threads; its writes land in memory at once and
    // reach IndexedDB after the frame (Browser::SavePrivateFolder), so no
    // frame waits there either.
    if (Browser::kInBrowser) return;
    if (on && !behind_) behind_ = std::make_unique<Writer>();
    if (!on && behind_) {
        Flush();
        behind_.reset();
        // A write that failed leaves its newer content only here; it is gone now.
        pending_.clear();
        jobs_.clear();
    }
}

void Storage::Flush() const {
    if (!behind_) return;
    behind_->Wait();
    Settle();
}

void Storage::Settle() const {
    if (!behind_) return;
    for (const Writer::Done& done : behind_->TakeDone()) {
        if (!done.outcome.warning.empty()) Log::Warning(done.outcome.warning);
        auto job = jobs_.find(done.job);
        if (job != jobs_.end()) {
            // By reference: a settled save copies nothing (frames keep from allocating).
            static const std::string kNoText;
            const std::string& name = job->second.first;
            const auto pending = pending_.find(name);
            const std::string& text = pending != pending_.end() && pending->second.text ? *pending->second.text : kNoText;
            NoteOutcome(name, text, job->second.second, done.outcome.error);
            jobs_.erase(job);
        }
        // Readers keep the newer content of a failed write; a retry or the
        // next write of the file tries again.
        if (!done.outcome.error.empty()) continue;
        std::erase_if(pending_, [&](const auto& entry) { return entry.second.job == done.job; });
    }
}

const Storage::Pending* Storage::FindPending(const std::string& name) const {
    if (pending_.empty()) return nullptr;
    Settle();
    auto it = pending_.find(name);
    if (it != pending_.end() && it->second.waitForDisk) {
        Flush();
        // Done: the disk holds the backup, whether the write worked or not.
        pending_.erase(name);
        return nullptr;
    }
    return it == pending_.end() ? nullptr : &it->second;
}

bool Storage::DeletePrivate(const std::string& name) {
    if (!CheckName(name, "delete")) return false;
    if (inGroup()) {
        const bool existed = ExistsPrivate(name);
        HoldBack(GroupWrite{name, std::nullopt, {}});
        return existed;
    }
    return Apply(GroupWrite{name, std::nullopt, {}});
}

std::optional<std::string> Storage::MoveAsidePrivate(const std::string& name, const std::string& suffix) {
    if (!CheckName(name, "move aside") || !CheckName(name + suffix, "move aside")) return std::nullopt;
    Flush();
    pending_.erase(name);
    const fs::path source = PrivatePath(name);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(source, ec))) return std::nullopt;
    std::string aside = name + suffix;
    for (int n = 2; n <= kMaxAside; ++n) {
        if (!fs::exists(fs::symlink_status(PrivatePath(aside), ec))) break;
        aside = name + suffix + "." + std::to_string(n);
    }
    const fs::path target = PrivatePath(aside);
    // rename() replaces a file but not a folder; the last slot is reused.
    if (fs::is_directory(fs::symlink_status(target, ec))) fs::remove_all(target, ec);
    if (::rename(source.c_str(), target.c_str()) != 0) {
        Log::Error("Storage: cannot move \"", source.string(), "\" aside to \"", target.string(), "\": ",
                   std::strerror(errno));
        return std::nullopt;
    }
    SyncFolder(target.parent_path());
    return aside;
}

bool Storage::RenamePrivate(const std::string& from, const std::string& to) {
    if (!CheckName(from, "rename") || !CheckName(to, "rename")) return false;
    if (inGroup()) {
        // Inside a group a rename is a write of the new name and a delete of the old.
        std::optional<std::string> text = ReadPrivate(from);
        if (!text) return false;
        HoldBack(GroupWrite{to, std::move(text), {}});
        HoldBack(GroupWrite{from, std::nullopt, {}});
        return true;
    }
    Flush();
    pending_.erase(from);
    pending_.erase(to);
    const fs::path source = PrivatePath(from);
    const fs::path target = PrivatePath(to);
    if (!IsRegularFile(source)) return false;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec || ::rename(source.c_str(), target.c_str()) != 0) {
        Log::Error("Storage: cannot rename \"", source.string(), "\" to \"", target.string(), "\": ",
                   ec ? ec.message() : std::strerror(errno));
        return false;
    }
    SyncFolder(target.parent_path());
    Browser::SavePrivateFolder();
    return true;
}

Storage::Group::Group(Storage& storage) : storage_(storage) { ++storage_.groupDepth_; }

Storage::Group::~Group() {
    if (--storage_.groupDepth_ == 0) storage_.CommitGroup();
}

const Storage::GroupWrite* Storage::FindInGroup(const std::string& name) const {
    for (auto it = group_.rbegin(); it != group_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

void Storage::HoldBack(GroupWrite write) {
    // Only the last change of a file matters; a backup it keeps is the file
    // as it was before the group, so the first change's keepOldAs stays.
    for (GroupWrite& held : group_) {
        if (held.name != write.name) continue;
        if (held.keepOldAs.empty() || !held.text) held.keepOldAs = write.keepOldAs;
        if (!write.text) held.keepOldAs.clear();
        held.text = std::move(write.text);
        return;
    }
    group_.push_back(std::move(write));
}

std::string Storage::JournalText(const std::vector<GroupWrite>& writes) {
    Json journal = Json::array();
    for (const GroupWrite& w : writes) {
        Json entry = {{"name", w.name}, {"keepOldAs", w.keepOldAs}};
        entry["text"] = w.text ? Json(*w.text) : Json(nullptr);
        journal.push_back(std::move(entry));
    }
    return journal.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool Storage::GroupWritten(const std::vector<GroupWrite>& writes) const {
    // The writer's results are in once it is idle.
    Flush();
    for (const GroupWrite& w : writes)
        if (w.text && failed_.count(w.name)) return false;
    return true;
}

bool Storage::CommitGroup() {
    std::vector<GroupWrite> writes;
    writes.swap(group_);
    if (writes.empty()) return true;
    if (writes.size() == 1 && stuck_.empty()) return Apply(writes.front());

    // A journal still waiting for a failed file takes the new group in: one
    // journal names every file that is not down yet.
    std::vector<GroupWrite> journal = stuck_;
    for (const GroupWrite& w : writes) {
        auto same = std::find_if(journal.begin(), journal.end(), [&](const GroupWrite& j) { return j.name == w.name; });
        if (same != journal.end()) *same = w;
        else journal.push_back(w);
    }
    // The writer runs its queue in order, so the journal is on disk before
    // any file of the group is touched.
    if (!Apply(GroupWrite{kGroupJournal, JournalText(journal), {}})) {
        Log::Error("Storage: cannot write the journal of a group of saves; writing its files one by one");
        bool ok = true;
        for (const GroupWrite& w : writes) ok = Apply(w) && ok;
        return ok;
    }
    stuck_.clear();
    for (const GroupWrite& w : writes) Apply(w);
    // The journal goes only once every file of it is down. One that failed
    // (a full disk) keeps it: the failed files are retried, and a start
    // before they land finishes the group from the journal.
    if (GroupWritten(journal)) {
        Apply(GroupWrite{kGroupJournal, std::nullopt, {}});
        return true;
    }
    Log::Error("Storage: a group of saves failed; its journal stays until every file of it is written");
    stuck_ = std::move(journal);
    return false;
}

void Storage::UpdateStuckJournal(const GroupWrite& write) {
    auto entry = std::find_if(stuck_.begin(), stuck_.end(), [&](const GroupWrite& j) { return j.name == write.name; });
    if (entry == stuck_.end()) return;
    // A later save of a file the journal names: the journal takes the new
    // content first, so finishing it at a start never brings back an older one.
    *entry = write;
    Apply(GroupWrite{kGroupJournal, JournalText(stuck_), {}});
}

void Storage::ReleaseStuckJournal() {
    if (stuck_.empty() || !GroupWritten(stuck_)) return;
    stuck_.clear();
    Apply(GroupWrite{kGroupJournal, std::nullopt, {}});
    Log::Info("Storage: every file of the waiting group of saves is written; its journal is gone");
}

void Storage::FinishInterruptedGroup() {
    const std::string path = PrivatePath(kGroupJournal);
    const Entry entry = PrivateEntry(kGroupJournal);
    if (entry == Entry::missing) return;
    const auto setAside = [&](const std::string& why, const char* suffix) {
        const std::optional<std::string> aside = MoveAsidePrivate(kGroupJournal, suffix);
        Log::Error("Storage: the journal \"", path, "\" of an interrupted group of saves ", why, "; ",
                   aside ? "set aside as \"" + *aside + "\"" : std::string("it could not be moved aside"));
    };
    if (entry == Entry::other) return setAside("is not a file", ".corrupt");
    const std::optional<std::uintmax_t> size = PrivateSize(kGroupJournal);
    if (size && *size > kMaxJournalBytes)
        return setAside("is " + std::to_string(*size) + " bytes, over the limit of " + std::to_string(kMaxJournalBytes),
                        ".corrupt");
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        // Perhaps readable later (its permissions mended): nothing is
        // applied, and nothing is lost by leaving it.
        Log::Error("Storage: the journal \"", path, "\" of an interrupted group of saves cannot be read (",
                   std::strerror(errno), "); left in place, nothing of it applied");
        return;
    }
    Json journal;
    std::string problem;
    try {
        journal = ParseLimited(*text);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    std::vector<GroupWrite> writes;
    if (problem.empty() && !journal.is_array()) problem = "it is not a list";
    for (std::size_t i = 0; problem.empty() && i < journal.size(); ++i) {
        const Json& e = journal[i];
        const bool good = e.is_object() && e.contains("name") && e["name"].is_string() && e.contains("text") &&
                          (e["text"].is_string() || e["text"].is_null()) &&
                          CheckName(e["name"].get<std::string>(), "finish a group");
        if (!good) {
            problem = "entry " + std::to_string(i) + " is not a save of the private folder";
            break;
        }
        GroupWrite w{e["name"].get<std::string>(), std::nullopt, {}};
        if (e["text"].is_string()) w.text = e["text"].get<std::string>();
        if (auto keep = e.find("keepOldAs");
            keep != e.end() && keep->is_string() && CheckName(keep->get<std::string>(), "finish a group"))
            w.keepOldAs = keep->get<std::string>();
        writes.push_back(std::move(w));
    }
    if (!problem.empty()) return setAside("is unusable (" + problem + ")", ".corrupt");
    // The files may already hold the new content or still the old one:
    // writing them again is right either way.
    std::string failedNames;
    for (const GroupWrite& w : writes) {
        if (!w.text && !IsRegularFile(PrivatePath(w.name))) continue;
        if (!Apply(w)) failedNames += (failedNames.empty() ? "\"" : ", \"") + w.name + "\"";
    }
    if (failedNames.empty()) {
        Apply(GroupWrite{kGroupJournal, std::nullopt, {}});
        Log::Info("Storage: finished a group of ", writes.size(), " saves cut short by the last run");
        return;
    }
    // Applied once and no more: kept, it would write these files again at
    // every start, over whatever the game saved in them since.
    setAside("could not be finished (" + failedNames + " not written)", ".failed");
}

std::string Storage::FindPacked(const std::string& resourcePath) const {
    if (!CheckPackedPath(resourcePath)) return {};
    const std::string base = assetsDir_ + "/" + resourcePath;
    for (const char* extension : {".json", ".txt", ""}) {
        std::string candidate = base + extension;
        if (IsPackedFile(candidate)) return candidate;
    }
    return {};
}

std::optional<std::string> Storage::ReadPacked(const std::string& resourcePath) const {
    const std::string path = FindPacked(resourcePath);
    if (path.empty()) return std::nullopt;
    auto text = ReadWholeFile(path, true);
    if (!text) Log::Error("Storage: cannot read the packed file \"", path, "\": ", std::strerror(errno));
    return text;
}

bool Storage::ExistsPacked(const std::string& resourcePath) const { return !FindPacked(resourcePath).empty(); }

std::vector<std::string> Storage::ListPacked(const std::string& folder, const std::string& extension) const {
    std::vector<std::string> names;
    // An empty folder (or ".") lists the whole assets folder.
    const bool whole = folder.empty() || folder == ".";
    if (!whole && !CheckPackedPath(folder)) return names;
    const fs::path root = whole ? fs::path(assetsDir_) : fs::path(assetsDir_) / folder;

    std::string suffix = extension;
    if (!suffix.empty() && suffix.front() != '.') suffix.insert(suffix.begin(), '.');

    std::error_code ec;
    if (!fs::is_directory(root, ec)) return names;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string relative = it->path().lexically_relative(root).generic_string();
        if (suffix.empty() || (relative.size() > suffix.size() && relative.ends_with(suffix))) {
            names.push_back(std::move(relative));
        }
    }
    if (ec) Log::Warning("Storage: listing \"", root.string(), "\" stopped early: ", ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Storage::DefaultPrivateDir() {
    if (Browser::kInBrowser) return Browser::kPrivateFolder;
    // XDG asks for relative values to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/gatebreak";
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') return std::string(home) + "/.local/share/gatebreak";
    Log::Warning("Storage: neither XDG_DATA_HOME nor HOME is set; keeping data in ./gatebreak-data");
    return "./gatebreak-data";
}

std::string Storage::DefaultAssetsDir() {
    // The page preloads the packed files there.
    if (Browser::kInBrowser) return "/assets";
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path assets = exe.parent_path() / "assets";
        if (fs::is_directory(assets, ec)) return assets.string();
    }
    return "./assets";
}

}  // namespace gb
