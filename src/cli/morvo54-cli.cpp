// morvo54-cli: the window's Convert command for many files at once, or for a machine without a
// desktop. Each FILE is converted exactly as the window converts it, with the same outcome texts.

#include "converter/Conversion.h"
#include "core/Exception.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr std::string_view Usage =
    "Usage: morvo54-cli [--stdout] FILE...\n"
    "Converts each old Morvo 51/52/53 FILE into Morvo54.ini in the folder of that FILE.\n"
    "A FILE is accepted when its full path holds \"Morvo5\" and not \"Morvo50\".\n"
    "\n"
    "  --stdout   write the new file to standard output instead of saving it (one FILE only)\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when every FILE was saved, 1 when some FILE was rejected and none failed,\n"
    "2 when some FILE could not be read or saved, or the command line was wrong.\n";

// Worst first: the exit status is that of the worst file.
enum class TFileOutcome { Saved = 0, Rejected = 1, Failed = 2 };

enum class TDestination { SaveBeside, StandardOutput };

struct TCommandLine {
    TDestination Destination = TDestination::SaveBeside;
    std::vector<Text> Files;
};

int UsageError(std::string_view problem)
{
    std::cerr << "morvo54-cli: " << problem << "\n\n" << Usage;
    return static_cast<int>(TFileOutcome::Failed);
}

void Report(std::ostream& stream, const Text& file, std::string_view message)
{
    stream << file << ": " << message << std::endl;
}

// The file-open dialog of the window always gives a full path, and the acceptance test looks at
// the folders too, so a name given here is made absolute first.
Text FullPath(const Text& file)
{
#ifdef _WIN32
    // The C runtime's own: it keeps a network path (\\server\share\...) and the bytes of the
    // system's code page, in which the name came; std::filesystem turns the first into a path on
    // the current drive and gives the second back re-encoded.
    const std::unique_ptr<char, decltype(&std::free)> full(_fullpath(nullptr, file.c_str(), 0), &std::free);
    if (!full)
        throw EFOpenError(file); // longer than the system's paths may be
    return full.get();
#else
    return std::filesystem::absolute(file).string();
#endif
}

TFileOutcome ConvertToStandardOutput(const Text& file)
{
    TLineList input, output;
    Text sourceDir, dedicatedField;
    if (!BuildConversion(FullPath(file), input, output, sourceDir, dedicatedField)) {
        Report(std::cerr, file, RejectedMessage);
        return TFileOutcome::Rejected;
    }
#ifdef _WIN32
    // Standard output is a text stream on Windows, which would write each LF of the new file's
    // CR LF as CR LF: the bytes must go out as they are.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (!output.SaveToStream(stdout)) {
        Report(std::cerr, file, "Cannot write to standard output");
        return TFileOutcome::Failed;
    }
    return TFileOutcome::Saved;
}

TFileOutcome ConvertBeside(const Text& file)
{
    TLineList input, output;
    Text sourceDir, dedicatedField;
    const TConversionResult result = RunConversion(FullPath(file), input, output, sourceDir, dedicatedField);
    const bool saved = result.Outcome == TConversionOutcome::Saved;
    Report(saved ? std::cout : std::cerr, file, result.Message);
    return saved ? TFileOutcome::Saved : TFileOutcome::Rejected;
}

// A file that fails is reported and the next one is still converted.
TFileOutcome ConvertFile(const Text& file, TDestination destination)
{
    try {
        return destination == TDestination::StandardOutput ? ConvertToStandardOutput(file)
                                                           : ConvertBeside(file);
    } catch (const Exception& error) {
        Report(std::cerr, file, error.Message());
    } catch (const std::bad_alloc&) {
        Report(std::cerr, file, "Out of memory");
    } catch (const std::exception& error) {
        Report(std::cerr, file, error.what());
    }
    return TFileOutcome::Failed;
}

} // namespace

int main(int argc, char* argv[])
{
    TCommandLine commandLine;
    bool optionsEnded = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (optionsEnded || argument.size() < 2 || argument.front() != '-')
            commandLine.Files.emplace_back(argument);
        else if (argument == "--")
            optionsEnded = true;
        else if (argument == "--stdout")
            commandLine.Destination = TDestination::StandardOutput;
        else if (argument == "--help") {
            std::cout << Usage;
            return 0;
        } else if (argument == "--version") {
            std::cout << "morvo54-cli " << MORVO_VERSION << "\n";
            return 0;
        } else
            return UsageError("unknown option " + Text(argument));
    }
    if (commandLine.Files.empty())
        return UsageError("no FILE given");
    if (commandLine.Destination == TDestination::StandardOutput && commandLine.Files.size() != 1)
        return UsageError("--stdout takes exactly one FILE");

    TFileOutcome worst = TFileOutcome::Saved;
    for (const Text& file : commandLine.Files)
        worst = std::max(worst, ConvertFile(file, commandLine.Destination));
    return static_cast<int>(worst);
}
