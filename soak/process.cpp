/*
 * Forks a child whose reports reach the parent through a pipe. The child never returns from the
 * constructor: it runs the work and exits there. The parent reads until the pipe ends, then waits
 * for the exit status.
 */
#include "soak/process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <utility>

namespace buydesk {
namespace {

int checked(int result, const char* call) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), call);
    return result;
}

[[noreturn]] void work_and_exit(const std::function<void(const Process::Report&)>& work, int to_parent) {
    try {
        work([to_parent](const std::string& line) {
            checked(dprintf(to_parent, "%s\n", line.c_str()), "write");
        });
        // _Exit skips the buffers and exit handlers inherited through the fork, which belong to
        // the parent.
        std::_Exit(EXIT_SUCCESS);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace

Process::Process(const std::function<void(const Report&)>& work) {
    std::array<int, 2> ends{};
    checked(pipe(ends.data()), "pipe");
    id_ = checked(fork(), "fork");
    if (id_ == 0) {
        close(ends[0]);
        work_and_exit(work, ends[1]);
    }
    // The pipe ends only once nobody holds its writing end; if the parent kept it, next_line would
    // wait forever.
    close(ends[1]);
    lines_.reset(fdopen(ends[0], "r"));
}

Process::~Process() {
    kill();
    succeeded();
}

std::optional<std::string> Process::next_line() {
    std::string line;
    for (int c = 0; (c = std::fgetc(lines_.get())) != EOF; line += static_cast<char>(c)) {
        if (c == '\n') return line;
    }
    // A line cut off before its newline is dropped.
    return std::nullopt;
}

void Process::kill() const {
    // An id of 0 would signal the whole process group, this process included.
    if (id_ != 0) ::kill(id_, SIGKILL);
}

bool Process::succeeded() {
    int status = 0;
    // Clearing id_ makes any later call return false without waiting.
    return id_ != 0 && waitpid(std::exchange(id_, 0), &status, 0) > 0 && status == 0;
}

}  // namespace buydesk
