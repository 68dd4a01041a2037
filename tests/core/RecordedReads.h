#pragma once

#include "core/Text.h"

#include <vector>

// One recorded read of tests/core/data/profile-reader-cases.tsv: how the Windows profile reader
// answered it.
struct TRecordedRead {
    Text Case, FileContent, Section, Key, Default, Value;
    bool FileExists;
};

// Every row of the recording, with its escapes undone.
[[nodiscard]] std::vector<TRecordedRead> RecordedReads();
