#include "ProgramRun.h"

#include "TempFolder.h"

#include <windows.h>

namespace {

// The programs take their arguments, folders and files in UTF-8, as the programs' own names are.
std::wstring Wide(const std::string& utf8)
{
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                                    nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), static_cast<int>(wide.size()));
    return wide;
}

// One argument as the C runtime of the child splits it back out of the command line: quoted when
// it is empty or holds blanks or quotes; a quote inside is escaped with "\", and the backslashes
// just before a quote (or before the closing quote) are doubled.
std::string QuotedArgument(const std::string& argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos)
        return argument;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

// A file handle that the child inherits as one of its standard handles.
HANDLE InheritableFile(const std::string& path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workingDir, const std::string& standardOutput)
{
    // The output goes to files rather than pipes, so that neither side waits for the other.
    const TTempFolder capture;
    const std::string outPath = standardOutput.empty() ? capture / "out" : standardOutput;
    const std::string errPath = capture / "err";
    std::string commandLine = QuotedArgument(program);
    for (const auto& argument : arguments)
        commandLine += " " + QuotedArgument(argument);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = InheritableFile("NUL", GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = InheritableFile(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = InheritableFile(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    PROCESS_INFORMATION process{};
    std::wstring wideCommandLine = Wide(commandLine);
    const std::wstring wideWorkingDir = Wide(workingDir);
    const bool started = CreateProcessW(Wide(program).c_str(), wideCommandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, wideWorkingDir.empty() ? nullptr : wideWorkingDir.c_str(), &startup,
                                        &process);
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    if (!started)
        return {-1, "", ""};

    DWORD status = 0;
    const bool ended = WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0
                       && GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {ended ? static_cast<int>(status) : -1, standardOutput.empty() ? ReadFileBytes(outPath) : "",
            ReadFileBytes(errPath)};
}
