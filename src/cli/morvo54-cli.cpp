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
    "  --         end of the options: every later argument is a FILE, even one starting with \"-\"\n"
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

bool IsControlCharacter(char byte)
{
    return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F;
}

// A control character as the shell writes it inside $'...'.
Text Escaped(char byte)
{
    switch (byte) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: {
        const auto code = static_cast<unsigned char>(byte);
        return {'\\', static_cast<char>('0' + code / 64), static_cast<char>('0' + code / 8 % 8),
                static_cast<char>('0' + code % 8)};
    }
    }
}

// The text as it is printed in a report: unchanged, or, when it is empty or holds control
// characters (a line break in a file name would split the report line), quoted as `ls` quotes
// such a name: 'new'$'\n''line.ini'. A file is then always one report line.
Text Printable(std::string_view text)
{
    if (!text.empty() && std::none_of(text.begin(), text.end(), IsControlCharacter))
        return Text(text);
    Text quoted = "'";
    bool inEscapes = false;
    for (const char byte : text) {
        if (IsControlCharacter(byte) != inEscapes) {
            quoted += inEscapes ? "''" : "'$'";
            inEscapes = !inEscapes;
        }
        if (inEscapes)
            quoted += Escaped(byte);
        else if (byte == '\'')
            quoted += "'\\''";
        else
            quoted += byte;
    }
    return quoted + "'";
}

void Report(std::ostream& stream, const Text& file, std::string_view message)
{
    stream << Printable(file) << ": " << message << std::endl;
}

// The file-open dialog of the window always gives a full path, and the acceptance test looks at
// the folders too, so a name given here is made absolute first. An empty name names no file.
Text FullPath(const Text& file)
{
    if (file.empty())
        return file;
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
    } catch (const EFileError& error) {
        Report(std::cerr, file, error.MessageNaming(Printable(error.Path())));
    } catch (const Exception& error) {
        Report(std::cerr, file, Printable(error.Message()));
    } catch (const std::bad_alloc&) {
        Report(std::cerr, file, "Out of memory");
    } catch (const std::exception& error) {
        Report(std::cerr, file, Printable(error.what()));
    }
    return TFileOutcome::Failed;
}

// The reports are what the tool answers: a report that could not be written (a full disk, a
// closed pipe) fails the run, however the files went.
int AfterWritingReports(int status)
{
    std::cout.flush();
    const bool outputWritten = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!outputWritten)
        std::cerr << "morvo54-cli: Cannot write to standard output" << std::endl;
    const bool errorsWritten = std::cerr.good() && std::fflush(stderr) == 0 && !std::ferror(stderr);
    return outputWritten && errorsWritten ? status : static_cast<int>(TFileOutcome::Failed);
}

int ConvertCommandLine(int argc, char* argv[])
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
            return UsageError("unknown option " + Printable(argument));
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

} // namespace

int main(int argc, char* argv[])
{
    return AfterWritingReports(ConvertCommandLine(argc, argv));
}
