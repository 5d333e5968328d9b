#include "platform/OutlivedClose.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An inotify instance watching a folder, and what /proc shows of that
// watch ("ino:" and the folder's inode), by which its holders are found.
struct TWatch
{
    int Descriptor = -1;
    QByteArray Mark;
};

TWatch WatchFolder(const QString& folder)
{
    TWatch watch;
    watch.Descriptor = ::inotify_init1(IN_CLOEXEC);
    struct stat info = {};
    if (watch.Descriptor < 0 || ::inotify_add_watch(watch.Descriptor, QFile::encodeName(folder).constData(), IN_CLOSE_WRITE) < 0
        || ::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return {};
    watch.Mark = " ino:" + QByteArray::number(qulonglong(info.st_ino), 16) + ' ';
    return watch;
}

QByteArray ReadProc(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The processes (by id) that hold the watch marked so.
QList<pid_t> HoldersOf(const QByteArray& mark)
{
    QList<pid_t> holders;
    for (const QString& process : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t id = process.toInt(&number);
        const QString fdInfo = QStringLiteral("/proc/%1/fdinfo").arg(process);
        if (!number)
            continue;
        for (const QString& fd : QDir(fdInfo).entryList(QDir::Files))
            if (ReadProc(fdInfo + u'/' + fd).contains(mark)) {
                holders.append(id);
                break;
            }
    }
    return holders;
}

// A process's state letter and parent, from /proc.
std::pair<char, pid_t> StateAndParent(pid_t process)
{
    const QByteArray stat = ReadProc(QStringLiteral("/proc/%1/stat").arg(process));
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? std::pair{fields[0].at(0), pid_t(fields[1].toInt())} : std::pair{'?', pid_t(0)};
}

// The descriptors a program this one starts now is given.
QByteArray DescriptorsOfAProgramStarted()
{
    QProcess program;
    program.start(QStringLiteral("ls"), {QStringLiteral("/proc/self/fd")});
    program.waitForFinished(5000);
    return program.readAllStandardOutput();
}

TEST(OutlivedClose, TheLastReferenceGoesToAProcessThatIsNotThisProgramsChild)
{
    TestFolder folder;
    const TWatch watch = WatchFolder(folder.path());
    ASSERT_GE(watch.Descriptor, 0);
    const QByteArray given = DescriptorsOfAProgramStarted();
    CloseOutlived(watch.Descriptor);
    EXPECT_EQ(::fcntl(watch.Descriptor, F_GETFD), -1) << "still open here";
    const QList<pid_t> holders = HoldersOf(watch.Mark);
    ASSERT_EQ(holders.size(), 1);
    const auto [state, parent] = StateAndParent(holders.front());
    EXPECT_NE(state, 'Z');
    EXPECT_NE(parent, ::getpid());
    // What this program keeps for the holder is not handed on.
    EXPECT_EQ(DescriptorsOfAProgramStarted(), given);
}

// Runs body in a program of its own forked from this one, closes the
// watch's descriptor here, and gives the program's wait status (-1: none).
int StatusOfForked(const TWatch& watch, const std::function<int()>& body)
{
    const pid_t program = ::fork();
    if (program == 0)
        ::_exit(body());
    ::close(watch.Descriptor);
    int status = -1;
    if (program < 0 || ::waitpid(program, &status, 0) != program)
        return -1;
    return status;
}

TEST(OutlivedClose, TheHolderLetsGoOnceTheProgramEnded)
{
    TestFolder folder;
    const TWatch watch = WatchFolder(folder.path());
    ASSERT_GE(watch.Descriptor, 0);
    const int status = StatusOfForked(watch, [&] {
        CloseOutlived(watch.Descriptor);
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return HoldersOf(watch.Mark).isEmpty(); }, 2000));
}

TEST(OutlivedClose, AProgramWithoutStandardStreamsKeepsNothingInTheirPlaces)
{
    TestFolder folder;
    const TWatch watch = WatchFolder(folder.path());
    ASSERT_GE(watch.Descriptor, 0);
    const int status = StatusOfForked(watch, [&] {
        for (const int stream : {0, 1, 2})
            ::close(stream);
        CloseOutlived(watch.Descriptor);
        return ::fcntl(0, F_GETFD) == -1 && ::fcntl(1, F_GETFD) == -1 && ::fcntl(2, F_GETFD) == -1 ? 0 : 1;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a standard stream's place was taken";
}

} // namespace
