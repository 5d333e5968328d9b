#pragma once

// Starting a program of its own for a benchmark and reading what it cost: the
// wall time to its exit, its processor time and its peak resident memory.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

struct TPeerRun
{
    double WallMs = 0;
    double CpuMs = 0;
    long PeakKb = 0; // the largest resident set it had
    bool Succeeded = false; // ended with 0
};

// This program's environment (the offscreen platform, scratch settings) with
// the given settings ("NAME=value") put in place of any of the same name.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& replaced)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::none_of(replaced.begin(), replaced.end(), [entry](const std::string& setting) {
                return std::strncmp(*entry, setting.c_str(), setting.find('=') + 1) == 0;
            }))
            environment.emplace_back(*entry);
    environment.insert(environment.end(), replaced.begin(), replaced.end());
    return environment;
}

inline std::vector<char*> CStrings(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Everything readable from fd up to its end.
inline std::string ReadToEnd(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) != 0;)
        if (got > 0)
            text.append(buffer, std::size_t(got));
        else if (errno != EINTR)
            break;
    return text;
}

// Runs arguments[0] with arguments and environment, waiting for its end.
// Its standard error goes to errorFile when one is named; its standard
// output is read into output when one is given.
inline TPeerRun RunPeer(std::vector<std::string> arguments, std::vector<std::string> environment,
                        const std::string& errorFile = {}, std::string* output = nullptr)
{
    std::vector<char*> argv = CStrings(arguments), envp = CStrings(environment);
    int pipeEnds[2] = {-1, -1};
    if (output && pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (output)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
        close(pipeEnds[1]);
        if (spawned)
            *output = ReadToEnd(pipeEnds[0]);
        close(pipeEnds[0]);
    }
    if (!spawned)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return {};
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - started;
    auto ms = [](const timeval& time) { return double(time.tv_sec) * 1000.0 + double(time.tv_usec) / 1000.0; };
    return {wall.count(), ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss,
            WIFEXITED(status) && WEXITSTATUS(status) == 0};
}
