#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The lines of bytes by the plainest reading of the rule: each CR LF, lone CR and lone LF ends a
// line; the end of the bytes ends a begun line.
inline std::vector<std::string> PlainLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::string line;
    bool begun = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char byte = bytes[i];
        if (byte == '\r' || byte == '\n') {
            lines.push_back(line);
            line.clear();
            begun = false;
            if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += byte;
            begun = true;
        }
    }
    if (begun)
        lines.push_back(line);
    return lines;
}
