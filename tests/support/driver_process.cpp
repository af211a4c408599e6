/*
 * Runs the game as a child process and exchanges text with it over three pipes. Commands go down
 * its stdin; stdout is gathered in m_outBuffer and cut into lines, while stderr piles up in
 * m_errText. The reading and waiting loops also drain stderr, so a talkative child does not stall
 * on a full pipe. RunGame shows the order for a one-shot run: write, close the input, read to the
 * end, wait, then take stderr.
 */
#include "tests/support/driver_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The steady clock keeps deadlines right even if the system time is changed during a test.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A pipe may accept only part of the text, so the loop continues from done. An interrupted write
// is retried; other errors throw.
void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("writing to the game failed: " + std::string(std::strerror(errno)));
        }
        done += static_cast<size_t>(n);
    }
}

}  // namespace

DriverProcess::DriverProcess(const std::vector<std::string>& args) {
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err)) throw std::runtime_error("pipe failed");
    // Without this, writing to a game that has exited would kill the test process; ignored, the
    // write fails with EPIPE and WriteAll throws. The setting holds for the whole process.
    signal(SIGPIPE, SIG_IGN);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // Once copied to 0, 1 and 2 the originals are closed in the child. If it kept in[1], it would
    // hold its own stdin open and never see the end of input.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);

    std::vector<std::string> all{SF_BINARY_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into the strings of all, so all must be complete before this loop and
    // outlive the spawn.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&m_pid, SF_BINARY_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends; while it held out[1], reading stdout could never
    // report the end.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (rc != 0) throw std::runtime_error("could not start " SF_BINARY_PATH);
    m_in = in[1];
    m_out = out[0];
    m_err = err[0];
    // Non-blocking, so a read after a poll that found nothing returns -1 instead of hanging past
    // the deadline.
    fcntl(m_out, F_SETFL, O_NONBLOCK);
    fcntl(m_err, F_SETFL, O_NONBLOCK);
}

DriverProcess::~DriverProcess() {
    if (m_pid > 0) {
        // A child not yet reaped by Wait is killed and then collected, so no zombie remains.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    for (int fd : {m_in, m_out, m_err}) {
        if (fd >= 0) close(fd);
    }
}

void DriverProcess::DrainStderr(int timeoutMs) {
    pollfd pfd{m_err, POLLIN, 0};
    while (m_err >= 0 && poll(&pfd, 1, timeoutMs) > 0) {
        char chunk[4096];
        const ssize_t n = read(m_err, chunk, sizeof chunk);
        if (n <= 0) break;
        m_errText.append(chunk, static_cast<size_t>(n));
        // Only the first poll may wait; after that the loop takes what is already there.
        timeoutMs = 0;
    }
}

// Bytes after the newline stay buffered for the next call: "a\nb" returns "a" and keeps "b". The
// buffer is checked before the deadline, so a line already received is returned even with no time
// left.
std::string DriverProcess::ReadLine(int timeoutMs) {
    const int64_t deadline = NowMs() + timeoutMs;
    for (;;) {
        const size_t end = m_outBuffer.find('\n');
        if (end != std::string::npos) {
            std::string line = m_outBuffer.substr(0, end);
            m_outBuffer.erase(0, end + 1);
            return line;
        }
        const int64_t left = deadline - NowMs();
        if (left <= 0) throw std::runtime_error("the game did not answer in time; stderr:\n" + Stderr());
        pollfd fds[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
        poll(fds, 2, static_cast<int>(left));
        DrainStderr(0);
        char chunk[65536];
        const ssize_t n = read(m_out, chunk, sizeof chunk);
        if (n == 0) throw std::runtime_error("the game closed its output; stderr:\n" + Stderr());
        if (n > 0) m_outBuffer.append(chunk, static_cast<size_t>(n));
    }
}

std::string DriverProcess::SendRaw(const std::string& line, int timeoutMs) {
    WriteAll(m_in, line + "\n");
    return ReadLine(timeoutMs);
}

nlohmann::json DriverProcess::Send(const nlohmann::json& command, int timeoutMs) {
    return nlohmann::json::parse(SendRaw(command.dump(), timeoutMs));
}

void DriverProcess::CloseInput() {
    if (m_in >= 0) close(m_in);
    // Marks the descriptor as closed so the destructor does not close it a second time.
    m_in = -1;
}

void DriverProcess::CloseOutput() {
    if (m_out >= 0) close(m_out);
    m_out = -1;
}

int DriverProcess::Wait(int timeoutMs) {
    const int64_t deadline = NowMs() + timeoutMs;
    int status = 0;
    while (NowMs() < deadline) {
        // Doubles as the loop's pause, waiting up to 10 ms for stderr between checks on the child.
        DrainStderr(10);
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            // The system may reuse a reaped id, so it is forgotten here and neither Kill nor the
            // destructor can signal a stranger.
            m_pid = -1;
            DrainStderr(0);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    }
    return -1;
}

void DriverProcess::Kill(int sig) {
    if (m_pid > 0) kill(m_pid, sig);
}

const std::string& DriverProcess::Stderr() {
    DrainStderr(0);
    return m_errText;
}

std::string DriverProcess::ReadToEnd(int timeoutMs) {
    const int64_t deadline = NowMs() + timeoutMs;
    // Starts with output that ReadLine had received but not handed out. A time-out here returns
    // what has arrived instead of throwing.
    std::string all = std::move(m_outBuffer);
    m_outBuffer.clear();
    while (NowMs() < deadline) {
        pollfd fds[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
        poll(fds, 2, 50);
        DrainStderr(0);
        char chunk[65536];
        const ssize_t n = read(m_out, chunk, sizeof chunk);
        if (n == 0) break;
        if (n > 0) all.append(chunk, static_cast<size_t>(n));
    }
    return all;
}

void DriverProcess::Write(const std::string& text) { WriteAll(m_in, text); }

ProcessResult RunGame(const std::vector<std::string>& args, const std::string& input, int timeoutMs) {
    DriverProcess process(args);
    if (!input.empty()) process.Write(input);
    process.CloseInput();
    ProcessResult result;
    result.out = process.ReadToEnd(timeoutMs);
    // The time limit applies to reading and to waiting separately, so the two together may take up
    // to twice timeoutMs.
    result.exitCode = process.Wait(timeoutMs);
    result.err = process.Stderr();
    return result;
}

std::string MakeTempDir(const std::string& prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so pattern holds the real path afterwards.
    // Removing the folder is up to the caller.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    return pattern;
}
