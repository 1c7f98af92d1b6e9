// Runs a piece of a test in a child process whose file system calls fail as a full, read-only or
// forbidden disk makes them fail, and brings back the text the child reports.
#pragma once

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace dunel::testing {

enum class FailingCall {
    Write,         // every write to a file fails (a disk that fills up while a file is written)
    OpenForWrite,  // every open for writing or creating fails (a read-only or forbidden folder)
};

namespace failing_file_calls_detail {

// From here on the calls of `which` fail with `error`. Writes to the standard streams still go through,
// and the child's report travels by send(), which is no write.
inline bool FailFrom(FailingCall which, int error) {
    const unsigned fail = SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA);
    constexpr unsigned kWriting = O_WRONLY | O_RDWR | O_CREAT | (O_TMPFILE & ~O_DIRECTORY);
    const unsigned first = which == FailingCall::Write ? SYS_write : SYS_openat;
    const unsigned second = which == FailingCall::Write ? SYS_writev : SYS_openat;
    sock_filter writes[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, first, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, second, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_pwrite64, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, 2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, fail),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_filter opens[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kWriting, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, fail),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const bool writing = which == FailingCall::Write;
    const sock_fprog program{static_cast<unsigned short>(writing ? std::size(writes) : std::size(opens)),
                             writing ? writes : opens};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace failing_file_calls_detail

// Runs `body` in a child process in which `which` calls fail with `error`; the text it returns comes
// back. Nothing when the child could not be run so.
inline std::optional<std::string> WithFailingFileCalls(FailingCall which, int error,
                                                       const std::function<std::string()>& body) {
    int channel[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, channel) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(channel[0]);
        if (!failing_file_calls_detail::FailFrom(which, error)) ::_exit(2);
        const std::string report = body();
        for (std::size_t sent = 0; sent < report.size();) {
            const ssize_t n = ::send(channel[1], report.data() + sent, report.size() - sent, 0);
            if (n <= 0) ::_exit(3);
            sent += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(channel[0], buffer, sizeof buffer, 0)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return report;
}

}  // namespace dunel::testing
