#include "platform/TFileWatch.h"

#include "platform/OutlivedClose.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <algorithm>
#include <utility>
#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Close-write and rename rather than every write: a file is looked at once
// its writer is done with it, never half written.
constexpr std::uint32_t fileWritten = IN_CLOSE_WRITE | IN_MOVED_TO;
constexpr std::uint32_t fileGone = IN_DELETE | IN_MOVED_FROM;
// What puts another file under a watched name.
constexpr std::uint32_t fileReplaced = IN_CREATE | IN_MOVED_TO | fileGone;
constexpr std::uint32_t folderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED;
// A folder's writes are not asked for: every write to any file in it would
// wake the program. Each watched file is asked for its own writes instead.
constexpr std::uint32_t folderEvents = fileWritten | fileGone | IN_CREATE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr std::uint32_t fileEvents = IN_MODIFY | IN_DONT_FOLLOW | IN_MASK_ADD;
// How many bursts are waited out for a writer that keeps a file open
// unfinished, before the change is told anyway.
constexpr int writerWaits = 50;

// The nearest existing folder at or above folder, and the name of its child
// on the way down to folder ("" when folder itself exists).
QString ExistingFolderAbove(QString folder, QByteArray& childOnTheWay)
{
    childOnTheWay.clear();
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            return {};
        childOnTheWay = QFile::encodeName(QFileInfo(folder).fileName());
        folder = parent;
    }
    return folder;
}

} // namespace

TFileWatch::TFileWatch(QObject* parent) : QObject(parent)
{
    burst_.setSingleShot(true);
    burst_.setInterval(BurstMilliseconds);
    connect(&burst_, &QTimer::timeout, this, &TFileWatch::BurstEnded);
}

TFileWatch::~TFileWatch()
{
    if (descriptor_ < 0)
        return;
    // Freeing the kernel's watch waits for a grace period; at the program's
    // end it would hold the exit up by that much.
    if (QCoreApplication::closingDown())
        CloseOutlived(descriptor_);
    else
        ::close(descriptor_);
}

void TFileWatch::Watch(const QStringList& files)
{
    if (files == files_)
        return;
    files_ = files;
    if (descriptor_ < 0 && !files.isEmpty()) {
        descriptor_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (descriptor_ < 0)
            return;
        notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &TFileWatch::ReadEvents);
    }
    Rewatch();
}

void TFileWatch::Rewatch()
{
    if (descriptor_ < 0)
        return;
    // A writer in a folder no longer watched is never heard of again.
    writing_.clear();
    std::map<int, TFolder> folders;
    for (const QString& file : files_)
        AddFile(file, folders);
    // A folder watched again keeps its descriptor, so no event is lost in between.
    for (const auto& [watch, folder] : folders_)
        if (!folders.contains(watch))
            ::inotify_rm_watch(descriptor_, watch);
    folders_ = std::move(folders);
    const std::map<int, QByteArray> followed = std::exchange(writes_, {});
    for (const auto& [watch, folder] : folders_)
        for (const QByteArray& name : folder.Files)
            FollowWrites(watch, name);
    for (const auto& [watch, file] : followed)
        if (!writes_.contains(watch) && !folders_.contains(watch))
            ::inotify_rm_watch(descriptor_, watch);
}

QByteArray TFileWatch::WriterKey(int folder, const QByteArray& name)
{
    return QByteArray::number(folder) + '/' + name;
}

void TFileWatch::FollowWrites(int folder, const QByteArray& name)
{
    const auto watched = folders_.find(folder);
    if (watched == folders_.end())
        return;
    const QByteArray file = WriterKey(folder, name);
    const int watch = ::inotify_add_watch(descriptor_, (watched->second.Path + '/' + name).constData(), fileEvents);
    // What was under the name before, moved aside or removed, is another file now.
    for (auto before = writes_.begin(); before != writes_.end();)
        if (before->second == file && before->first != watch) {
            ::inotify_rm_watch(descriptor_, before->first);
            before = writes_.erase(before);
        } else {
            ++before;
        }
    // A name that is a watched folder itself keeps that folder's watch alone.
    if (watch >= 0 && !folders_.contains(watch))
        writes_[watch] = file;
}

void TFileWatch::AddFile(const QString& file, std::map<int, TFolder>& folders) const
{
    const QFileInfo info(QDir::cleanPath(file));
    QByteArray childOnTheWay;
    const QString folder = ExistingFolderAbove(info.absolutePath(), childOnTheWay);
    if (folder.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(folder);
    const int watch = ::inotify_add_watch(descriptor_, path.constData(), folderEvents);
    if (watch < 0)
        return;
    folders[watch].Path = path;
    if (childOnTheWay.isEmpty())
        folders[watch].Files.insert(QFile::encodeName(info.fileName()));
    else
        folders[watch].OnTheWay.insert(childOnTheWay);
}

void TFileWatch::ReadEvents()
{
    Happened(Drain());
}

TFileWatch::TNews TFileWatch::Drain()
{
    alignas(inotify_event) char buffer[8192];
    TNews news = TNews::None;
    bool rewatch = false;
    for (;;) {
        const ssize_t length = ::read(descriptor_, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= length;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            at += ssize_t(sizeof event + event.len);
            if (event.mask & IN_Q_OVERFLOW) {
                // Events were lost: anything may have happened.
                rewatch = true;
                news = TNews::Written;
                continue;
            }
            if (const auto file = writes_.find(event.wd); file != writes_.end()) {
                // Written without being closed yet (truncated on opening, or
                // partly written): not read until its writer closes it.
                if (event.mask & IN_MODIFY)
                    writing_.insert(file->second);
                else if (event.mask & IN_IGNORED)
                    writes_.erase(file);
                continue;
            }
            const auto folder = folders_.find(event.wd);
            if (folder == folders_.end())
                continue;
            const QByteArray entry(name, qsizetype(::strnlen(name, event.len)));
            news = std::max(news, NewsOf(event.mask, entry, folder->second, rewatch));
            NoteWriter(event.mask, event.wd, entry, folder->second.Files.contains(entry));
        }
    }
    if (rewatch)
        Rewatch();
    if (news != TNews::None)
        quietTells_ = 0;
    return news;
}

void TFileWatch::NoteWriter(std::uint32_t mask, int folder, const QByteArray& name, bool watched)
{
    if (mask & (fileWritten | fileGone))
        writing_.remove(WriterKey(folder, name));
    if (watched && (mask & fileReplaced) && !(mask & IN_ISDIR))
        FollowWrites(folder, name);
}

TFileWatch::TNews TFileWatch::NewsOf(std::uint32_t mask, const QByteArray& name, const TFolder& folder,
                                     bool& rewatch) const
{
    if (mask & folderGone) {
        rewatch = true;
        return TNews::Gone;
    }
    if (folder.Files.contains(name))
        return (mask & fileWritten) ? TNews::Written : (mask & fileGone) ? TNews::Gone : TNews::None;
    if (folder.OnTheWay.contains(name) && (mask & IN_ISDIR) && (mask & (IN_CREATE | IN_MOVED_TO))) {
        // A folder moved into place may bring the file with it.
        rewatch = true;
        return TNews::Written;
    }
    return TNews::None;
}

void TFileWatch::Happened(TNews news)
{
    if (news == TNews::None)
        return;
    if (news == TNews::Written && !burst_.isActive() && writing_.isEmpty()) {
        burst_.start();
        Tell(false);
        return;
    }
    TellAgainWhenQuiet();
}

bool TFileWatch::Settled()
{
    // A slow writer (a busy machine) may pause longer than a burst between
    // opening the file and writing it: one quiet pause is not proof of the
    // end, two in a row are taken as it.
    if (Drain() == TNews::None && writing_.isEmpty() && quietTells_ >= 2)
        return true;
    TellAgainWhenQuiet();
    return false;
}

void TFileWatch::TellAgainWhenQuiet()
{
    pending_ = true;
    burst_.start();
}

void TFileWatch::BurstEnded()
{
    // News not read yet means the burst goes on.
    if (Drain() != TNews::None) {
        TellAgainWhenQuiet();
        return;
    }
    if (!pending_)
        return;
    if (!writing_.isEmpty() && ++writerWaits_ < writerWaits) {
        burst_.start();
        return;
    }
    pending_ = false;
    burst_.start();
    Tell(true);
}

void TFileWatch::Tell(bool quiet)
{
    quietTells_ = quiet ? quietTells_ + 1 : 0;
    writerWaits_ = 0;
    emit Changed();
}
