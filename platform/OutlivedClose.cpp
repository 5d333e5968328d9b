#include "platform/OutlivedClose.h"

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The holder: "cat" reading the pipe until this program's end closes it,
// with the descriptor as its 3 and nothing else of this program's.
// Its failure to start is told through the memory it shares with this program.
[[noreturn]] void BecomeHolder(int pipeEnd, int quiet, int descriptor, const sigset_t& programMask,
                               char* const* arguments, volatile bool& failed)
{
    ::dup2(pipeEnd, 0);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    if (descriptor == 3)
        ::fcntl(3, F_SETFD, 0);
    else
        ::dup2(descriptor, 3);
    ::close_range(4, ~0U, 0);
    // The program's handlers must not run here, in its memory: signals go
    // back to their defaults before they are let through.
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &plain, nullptr);
    ::sigprocmask(SIG_SETMASK, &programMask, nullptr);
    // Where it usually lies first: this program waits until it runs, and a
    // search along a long PATH tries one place after another.
    ::execv("/usr/bin/cat", arguments);
    ::execvp(arguments[0], arguments);
    failed = true;
    ::_exit(127);
}

} // namespace

void CloseOutlived(int descriptor)
{
    int ends[2] = {-1, -1};
    const int quiet = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const bool piped = ::pipe2(ends, O_CLOEXEC) == 0;
    // In a program started with standard streams closed, these would take
    // their places, and the pipe kept would receive what it writes there.
    if (descriptor < 3 || quiet < 3 || !piped || ends[0] < 3 || ends[1] < 3) {
        for (const int made : {quiet, ends[0], ends[1], descriptor})
            if (made >= 0)
                ::close(made);
        return;
    }
    char name[] = "cat";
    char* const arguments[] = {name, nullptr};
    volatile bool failed = false;
    sigset_t all, programMask;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &programMask);
    // Two steps of vfork, with only system calls between them: the middle
    // process ends as soon as the holder runs, so the holder is handed to the
    // system's reaper, and this program never copies its memory.
    const pid_t middle = ::vfork();
    if (middle == 0) {
        if (::vfork() == 0)
            BecomeHolder(ends[0], quiet, descriptor, programMask, arguments, failed);
        ::_exit(0);
    }
    ::pthread_sigmask(SIG_SETMASK, &programMask, nullptr);
    if (middle > 0)
        while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
        }
    ::close(quiet);
    ::close(ends[0]);
    // Kept open until this program ends; the holder lets go at its end of file.
    if (middle < 0 || failed)
        ::close(ends[1]);
    ::close(descriptor);
}
