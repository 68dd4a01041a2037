#pragma once

#include "core/Text.h"

#include <string>

// A file with every section the conversion reads, 3000 lines in all (the most it looks at): the
// old file the benchmarks convert and save.
inline Text RealisticOldFile()
{
    Text file = "[MorvoConfigs]\r\nMorvoPass=fridaynight\r\nbMorvo=True\r\nSoundDelay=4\r\nDedicated=False\r\n\r\n";
    int lines = 6;
    const auto section = [&](const char* header, int entries, const auto& entry) {
        file += header;
        file += "\r\n";
        for (int index = 0; index < entries; ++index)
            file += entry(index) + "\r\n";
        file += "\r\n";
        lines += entries + 2;
    };
    section("[Morvo53.MPlayerList]", 200, [](int i) { return "Player=(Name=\"Player" + std::to_string(i) + "\",Level=1)"; });
    section("[Morvo53.MPlayerBan]", 100, [](int i) { return "Ban=(Name=\"Banned" + std::to_string(i) + "\",IP=\"10.0.0.1\")"; });
    section("[Morvo53.MorvoFilter]", 100, [](int i) { return "Filter=(Word=\"word" + std::to_string(i) + "\",Replace=\"***\")"; });
    section("[Morvo53.MTriggers]", 3000 - lines - 2, [](int i) {
        return "Trigger=(Text=\"line " + std::to_string(i) + "\",SoundFilename=MorvoSounds.S" + std::to_string(i % 97)
               + ",Volume=2,Delay=0,Random=1,Team=0)";
    });
    return file;
}
