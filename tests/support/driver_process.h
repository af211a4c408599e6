// DriverProcess: the game binary run as a child process, for end-to-end tests. It talks the
// --drive protocol over pipes (Send writes one command and reads one answer) and collects stderr.
// Every read has a time limit, so a hung game fails the test instead of hanging it.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class DriverProcess {
public:
    static constexpr int DEFAULT_TIMEOUT_MS = 60000;

    // Starts SF_BINARY_PATH with these arguments (add --headless --drive yourself).
    explicit DriverProcess(const std::vector<std::string>& args);
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    nlohmann::json Send(const nlohmann::json& command, int timeoutMs = DEFAULT_TIMEOUT_MS);
    std::string SendRaw(const std::string& line, int timeoutMs = DEFAULT_TIMEOUT_MS);
    void Write(const std::string& text);            // raw bytes to the game's stdin
    std::string ReadToEnd(int timeoutMs = DEFAULT_TIMEOUT_MS);   // stdout until the game closes it
    void CloseInput();
    void CloseOutput();                             // stops reading the game's stdout, as a driver that went away
    int Wait(int timeoutMs = DEFAULT_TIMEOUT_MS);   // exit status; -1 on a time-out or a signal
    void Kill(int signal);
    const std::string& Stderr();                    // all of stderr read so far
    int Pid() const { return m_pid; }               // the running game's process id; -1 once it ended

private:
    std::string ReadLine(int timeoutMs);
    void DrainStderr(int timeoutMs);

    int m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    int m_err = -1;
    std::string m_outBuffer;
    std::string m_errText;
};

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the game to the end with this stdin and returns what it printed.
ProcessResult RunGame(const std::vector<std::string>& args, const std::string& input = "", int timeoutMs = 60000);

// A fresh, empty folder under the system's temporary folder, for --data-dir.
std::string MakeTempDir(const std::string& prefix);
