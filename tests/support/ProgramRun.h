#pragma once

#include <string>
#include <vector>

// What a program run gave: its exit status and all it wrote.
struct TProgramRun {
    int Status; // the exit status; -1 when the program could not start or did not end by itself
    std::string Out, Err;
};

// Runs program with arguments (each passed to it as one argument, whatever it holds) in the folder
// workingDir, with nothing on its standard input, and waits for it to end. standardOutput, when
// given, names the file that takes the program's standard output (such as /dev/full), which is
// then not captured.
[[nodiscard]] TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::string& workingDir, const std::string& standardOutput = {});
