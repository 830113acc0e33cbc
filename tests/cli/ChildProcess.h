#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace mirabolt::testing {

// How a child process ended and what it wrote.
struct Outcome {
    bool exited = false; // false: killed by a signal
    int status = -1;     // exit status, or the signal number
    std::string out;
    std::string err;
    long maxRssKb = 0;
};

// The command-line program run as a separate process, as its users run it: its standard output goes
// to a pipe the test reads, or to a file (such as /dev/null or /dev/full); standard error to a pipe.
// SIGPIPE has its default action in the child whatever the test runner does with it, so that a
// program that does not handle a closed pipe is killed, as it would be in a shell.
class ChildProcess {
  public:
    explicit ChildProcess(const std::vector<std::string>& arguments, const char* stdoutFile = nullptr) {
        int outPipe[2] = {-1, -1};
        int errPipe[2] = {-1, -1};
        if ((stdoutFile == nullptr && ::pipe2(outPipe, O_CLOEXEC) != 0) || ::pipe2(errPipe, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (stdoutFile == nullptr) {
            posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutFile, O_WRONLY, 0);
        }
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);

        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

        std::vector<char*> argv{const_cast<char*>(MIRABOLT_CLI_PATH)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        const int failed =
            posix_spawn(&m_pid, MIRABOLT_CLI_PATH, &actions, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            ADD_FAILURE() << "cannot start " << MIRABOLT_CLI_PATH << ": " << std::strerror(failed);
            m_pid = -1;
        }
        if (stdoutFile == nullptr) {
            ::close(outPipe[1]);
            m_out = outPipe[0];
        }
        ::close(errPipe[1]);
        m_err = errPipe[0];
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    ~ChildProcess() {
        CloseOutput();
        if (m_err >= 0) {
            ::close(m_err);
        }
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // Reads standard output until at least `bytes` arrived or it ended.
    std::string ReadOutput(std::size_t bytes) {
        std::string text;
        char buffer[4096];
        while (m_out >= 0 && text.size() < bytes) {
            const ssize_t count = ::read(m_out, buffer, sizeof buffer);
            if (count > 0) {
                text.append(buffer, static_cast<std::size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                break;
            }
        }
        return text;
    }

    // The reader goes away, as `head` does once it has what it wants.
    void CloseOutput() {
        if (m_out >= 0) {
            ::close(m_out);
            m_out = -1;
        }
    }

    // Reads both streams to their end and waits for the child. A child still running after
    // `patienceSeconds` is a child that would never stop: it is killed and reported.
    Outcome Finish(int patienceSeconds = 120) {
        Outcome outcome;
        const int deadline = patienceSeconds * 1000;
        int waited = 0;
        while ((m_out >= 0 || m_err >= 0) && waited < deadline) {
            pollfd fds[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
            const int ready = ::poll(fds, 2, 100);
            if (ready == 0) {
                waited += 100;
                continue;
            }
            Drain(fds[0], m_out, outcome.out);
            Drain(fds[1], m_err, outcome.err);
        }
        int status = 0;
        rusage usage{};
        while (m_pid > 0 && ::wait4(m_pid, &status, WNOHANG, &usage) == 0) {
            if (waited >= deadline) {
                ADD_FAILURE() << "the program did not stop within " << patienceSeconds << " s";
                ::kill(m_pid, SIGKILL);
                ::wait4(m_pid, &status, 0, &usage);
                break;
            }
            ::usleep(10000);
            waited += 10;
        }
        m_pid = -1;
        outcome.exited = WIFEXITED(status);
        outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
        outcome.maxRssKb = usage.ru_maxrss;
        return outcome;
    }

  private:
    static void Drain(const pollfd& fd, int& descriptor, std::string& into) {
        if (descriptor < 0 || (fd.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            return;
        }
        char buffer[65536];
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count > 0) {
            into.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            ::close(descriptor);
            descriptor = -1;
        }
    }

    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
};

// Runs the program to its end.
inline Outcome RunCli(const std::vector<std::string>& arguments, const char* stdoutFile = nullptr) {
    ChildProcess child(arguments, stdoutFile);
    return child.Finish();
}

} // namespace mirabolt::testing
