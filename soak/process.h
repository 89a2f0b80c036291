#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace buydesk {

/// Work done in a process of its own, which reports to this one line by line.
/// No database may be open when it starts: a connection must not cross a fork.
class Process {
public:
    /// Sends a line at once, so that it survives a kill.
    using Report = std::function<void(const std::string& line)>;

    explicit Process(const std::function<void(const Report&)>& work);
    /// Ends the process if it still runs.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// Waits for the next line. Empty once the process has ended.
    std::optional<std::string> next_line();
    /// As a power cut would, without letting it tidy up.
    void kill() const;
    /// Waits for the end, and tells whether the work was done.
    bool succeeded();

private:
    pid_t id_ = 0;  // 0 once it has been waited for
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> lines_{nullptr, std::fclose};
};

}  // namespace buydesk
