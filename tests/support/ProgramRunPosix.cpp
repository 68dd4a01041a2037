#include "ProgramRun.h"

#include "TempFolder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingDir, const std::string& standardOutput)
{
    // The output goes to files rather than pipes, so that neither side waits for the other.
    const TTempFolder capture;
    const std::string outPath = standardOutput.empty() ? capture / "out" : standardOutput;
    const std::string errPath = capture / "err";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        // Only calls that are safe after fork in a program with threads, then exec.
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0
            || chdir(workingDir.c_str()) != 0)
            _exit(127);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return {-1, "", ""};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, standardOutput.empty() ? ReadFileBytes(outPath) : "",
            ReadFileBytes(errPath)};
}
