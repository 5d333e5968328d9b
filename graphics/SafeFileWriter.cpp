#include "graphics/SafeFileWriter.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char TempPrefix[] = ".vespira-";
constexpr char TempSuffix[] = ".tmp";

// A write beyond the file-size limit would kill the process with SIGXFSZ and
// leave its temporary file behind; ignored, the write fails with EFBIG and is
// reported like any other. A handler the program installed itself is kept.
void IgnoreFileSizeSignal()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            std::signal(SIGXFSZ, SIG_IGN);
    });
}

// The process that wrote a temporary file of ours, from its name
// ".vespira-PID-N.tmp"; 0 for any other name.
pid_t WriterOf(const std::string& name)
{
    const std::size_t prefix = sizeof TempPrefix - 1, suffix = sizeof TempSuffix - 1;
    if (name.size() <= prefix + suffix || name.compare(0, prefix, TempPrefix) != 0 ||
        name.compare(name.size() - suffix, suffix, TempSuffix) != 0)
        return 0;
    const std::string middle = name.substr(prefix, name.size() - prefix - suffix);
    const std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() ||
        middle.find_first_not_of("0123456789-") != std::string::npos || middle.find('-', dash + 1) != std::string::npos)
        return 0;
    errno = 0;
    const long pid = std::strtol(middle.c_str(), nullptr, 10);
    return errno == 0 && pid > 0 && pid <= 0x7FFFFFFF ? pid_t(pid) : 0;
}

bool IsRunning(pid_t pid)
{
    return kill(pid, 0) == 0 || errno != ESRCH;
}

// A temporary folder holds files only; one that holds a folder is not ours
// to empty and is left alone.
bool RemoveShallowFolder(const std::string& path)
{
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return false;
    bool onlyFiles = true;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (unlink((path + "/" + name).c_str()) != 0 && (errno == EISDIR || errno == EPERM))
            onlyFiles = false;
    }
    closedir(dir);
    return onlyFiles && rmdir(path.c_str()) == 0;
}

// Temporary files and folders of ours whose writer is gone (killed before it
// could clean up) are removed, once per folder and process, when we next
// write there.
void RemoveStaleTemporaries(const std::string& folder)
{
    static std::mutex mutex;
    static std::set<std::string> cleaned;
    const std::lock_guard lock(mutex);
    if (!cleaned.insert(folder).second)
        return;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const pid_t writer = WriterOf(entry->d_name);
        if (writer == 0 || writer == getpid() || IsRunning(writer))
            continue;
        const std::string path = folder + entry->d_name;
        if (unlink(path.c_str()) != 0 && (errno == EISDIR || errno == EPERM))
            RemoveShallowFolder(path);
    }
    closedir(dir);
}

// A name for a temporary file or folder in folder ("" or ending in "/") that
// no other of ours has.
std::string NextTemporaryName(const std::string& folder)
{
    static std::atomic<unsigned> counter{0};
    return folder + TempPrefix + std::to_string(getpid()) + "-" + std::to_string(counter++) + TempSuffix;
}

std::string FolderPart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

TSafeFileWriter::TSafeFileWriter(std::string target) : target_(std::move(target)) {}

TSafeFileWriter::~TSafeFileWriter() { discard(); }

bool TSafeFileWriter::Open()
{
    discard();
    error_.clear();
    // The temporary file lies in the target's folder so that the final rename
    // never crosses file systems; the leading "." keeps it out of listings.
    // open() with 0666 lets the umask give the usual permissions.
    const std::string folder = FolderPart(target_);
    IgnoreFileSizeSignal();
    RemoveStaleTemporaries(folder);
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tempName_ = NextTemporaryName(folder);
        fd = open(tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        tempName_.clear();
        return fail("Cannot create");
    }
    file_ = fdopen(fd, "wb");
    if (!file_) {
        close(fd);
        return fail("Cannot create");
    }
    return true;
}

bool TSafeFileWriter::Write(const void* data, std::size_t size)
{
    if (!file_)
        return false;
    if (size != 0 && std::fwrite(data, 1, size, file_) != size)
        return fail("Cannot write");
    return true;
}

bool TSafeFileWriter::Commit()
{
    if (!file_)
        return false;
    if (std::fflush(file_) != 0 || std::ferror(file_))
        return fail("Cannot write");
    keepTargetPermissions();
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed)
        return fail("Cannot write");
    if (std::rename(tempName_.c_str(), target_.c_str()) != 0)
        return fail("Cannot replace");
    tempName_.clear();
    return true;
}

void TSafeFileWriter::keepTargetPermissions()
{
    // A rewritten file keeps the mode the user gave it (best effort).
    struct stat existing;
    if (stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        fchmod(fileno(file_), existing.st_mode & 07777);
}

bool TSafeFileWriter::fail(const char* what)
{
    error_ = std::string(what) + " " + target_ + ": " + std::strerror(errno);
    discard();
    return false;
}

void TSafeFileWriter::discard()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!tempName_.empty()) {
        std::remove(tempName_.c_str());
        tempName_.clear();
    }
}

TResult<> WriteFileSafely(const std::string& fileName, const void* data, std::size_t size)
{
    TSafeFileWriter writer(fileName);
    if (writer.Open() && writer.Write(data, size) && writer.Commit())
        return {};
    return TResult<>::Failure(writer.Error());
}

TResult<std::string> MakeTemporaryFolder(const std::string& besides)
{
    const std::string folder = FolderPart(besides);
    RemoveStaleTemporaries(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = NextTemporaryName(folder);
        if (mkdir(name.c_str(), 0777) == 0)
            return name;
        if (errno != EEXIST)
            break;
    }
    return TResult<std::string>::Failure("Cannot create a temporary folder beside " + besides + ": " +
                                         std::strerror(errno));
}

void RemoveTemporaryFolder(const std::string& folder)
{
    RemoveShallowFolder(folder);
}
