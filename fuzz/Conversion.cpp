// Any file either converts or is rejected, and nothing in between. A saved run leaves the new
// file as exactly the output lines each followed by CR LF, at least the 28 lines of a file without
// list entries, ending with a separator; a rejected run writes nothing and changes nothing. The
// account of a saved run names the header and the line of every list section that lost entries,
// and each other section once.

#include "FuzzFolder.h"
#include "conversion/Conversion.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TFuzzFolder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TLineList input, output;
    Text sourceDir, dedicatedField;

    std::filesystem::remove(folder / "Morvo54.ini");
    const auto result = RunConversion(folder.Write("Morvo53.ini", bytes), input, output, sourceDir, dedicatedField);

    if (result.Outcome == TConversionOutcome::Rejected) {
        FUZZ_CHECK(!std::filesystem::exists(folder / "Morvo54.ini"));
        FUZZ_CHECK(input.Count() == 0 && output.Count() == 0 && sourceDir.empty() && dedicatedField.empty());
        return 0;
    }
    FUZZ_CHECK(output.Count() >= 28);
    Text expected;
    for (std::size_t index = 0; index < output.Count(); ++index)
        expected.append(output.Strings(index)).append("\r\n");
    std::ifstream saved(folder / "Morvo54.ini", std::ios::binary);
    const Text savedBytes{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
    FUZZ_CHECK(savedBytes == expected);
    FUZZ_CHECK(savedBytes.ends_with("\r\r\n"));
    FUZZ_CHECK(dedicatedField.starts_with("DedicatedOnly=") && dedicatedField.ends_with(","));
    for (const TListSectionAccount& list : result.Account.Lists)
        FUZZ_CHECK(list.EntriesLeftOut == 0 || (!list.OldHeader.empty() && list.StopLine > 0));
    const auto& others = result.Account.OtherSections;
    FUZZ_CHECK(std::set<Text>(others.begin(), others.end()).size() == others.size());
    return 0;
}
