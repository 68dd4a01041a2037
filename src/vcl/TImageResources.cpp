#include "vcl/TImageResources.h"

#include "core/Text.h"

#include <map>
#include <string>

namespace {

// Built on first use, so that registrations from any start-up code find it ready.
std::map<std::string, TImageResources::TXpm, std::less<>>& Table()
{
    static std::map<std::string, TImageResources::TXpm, std::less<>> table;
    return table;
}

} // namespace

void TImageResources::Register(std::string_view name, TXpm picture)
{
    Table()[AsciiUpperCase(name)] = picture;
}

TImageResources::TXpm TImageResources::Find(std::string_view name)
{
    const auto found = Table().find(AsciiUpperCase(name));
    return found == Table().end() ? nullptr : found->second;
}
