// The Windows half of Console.h.

#include "core/Console.h"

#include "core/Utf16.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

#include <windows.h>

namespace {

// How many bytes at the start of text hold whole UTF-8 sequences: a sequence cut by the end of
// the buffer waits for its last bytes.
std::size_t WholeSequences(std::string_view text)
{
    std::size_t start = text.size();
    for (std::size_t back = 0; back < 4 && start > 0; ++back) {
        const auto byte = static_cast<unsigned char>(text[--start]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return text.size() - start >= length ? text.size() : start;
    }
    return text.size();
}

// text with each line ending in CR LF, as Windows programs write text (and as the C runtime's
// text streams, which these buffers stand in for, did).
std::string WithWindowsLineEnds(std::string_view text)
{
    std::string lines;
    lines.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    return lines;
}

// A standard stream's buffer that writes to the stream's handle: to a console with
// WriteConsoleW, to anything else byte for byte.
class TStandardHandleBuffer : public std::streambuf {
public:
    explicit TStandardHandleBuffer(DWORD which) : FHandle(GetStdHandle(which))
    {
        DWORD mode = 0;
        FConsole = GetConsoleMode(FHandle, &mode) != 0;
        setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
    }

protected:
    int_type overflow(int_type c) override
    {
        if (!WritePending())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return WritePending() ? 0 : -1; }

private:
    // Writes what the buffer holds, apart from a sequence the console still waits for the rest of.
    bool WritePending()
    {
        const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        const std::size_t ready = FConsole ? WholeSequences(pending) : pending.size();
        const std::string lines = WithWindowsLineEnds(pending.substr(0, ready));
        const bool written = FConsole ? WriteToConsole(lines) : WriteBytes(lines);
        const std::string waiting(pending.substr(ready));
        setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
        waiting.copy(pbase(), waiting.size());
        pbump(static_cast<int>(waiting.size()));
        return written;
    }

    bool WriteToConsole(std::string_view text) const
    {
        const std::u16string shown = ShownUtf16(text);
        const std::wstring wide(shown.begin(), shown.end());
        for (std::size_t done = 0; done < wide.size();) {
            DWORD written = 0;
            const auto count = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
            if (!WriteConsoleW(FHandle, wide.data() + done, count, &written, nullptr) || written == 0)
                return false;
            done += written;
        }
        return true;
    }

    bool WriteBytes(std::string_view bytes) const
    {
        for (std::size_t done = 0; done < bytes.size();) {
            DWORD written = 0;
            if (!WriteFile(FHandle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr)
                || written == 0)
                return false;
            done += written;
        }
        return true;
    }

    HANDLE FHandle;
    bool FConsole = false;
    std::array<char, 4096> FBuffer{};
};

// The two buffers for the program's whole life; at its end each stream is flushed and given its
// own buffer back before this one goes.
class TStandardStreams {
public:
    TStandardStreams()
        : FOutput(STD_OUTPUT_HANDLE), FError(STD_ERROR_HANDLE), FOldOutput(std::cout.rdbuf(&FOutput)),
          FOldError(std::cerr.rdbuf(&FError))
    {
    }
    ~TStandardStreams()
    {
        std::cout.flush();
        std::cerr.flush();
        std::cout.rdbuf(FOldOutput);
        std::cerr.rdbuf(FOldError);
    }
    TStandardStreams(const TStandardStreams&) = delete;
    TStandardStreams& operator=(const TStandardStreams&) = delete;

private:
    TStandardHandleBuffer FOutput, FError;
    std::streambuf* FOldOutput;
    std::streambuf* FOldError;
};

} // namespace

void WriteStandardStreamsAsUtf8()
{
    static TStandardStreams streams;
}
