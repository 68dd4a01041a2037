// The module table behind our LoadLibraryA, GetProcAddress and FreeLibrary.
#include "vcl/qt/TModuleTable.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One module of the table. Name is kept in ModuleKey form, so a lookup compares keys directly;
// LoadCount counts LoadLibraryA calls not yet matched by FreeLibrary.
struct HINSTANCE__ {
    std::string Name;
    std::map<std::string, FARPROC, std::less<>> Exports;
    int LoadCount = 0;
    // Only LoadLibraryA reads this; a handle already given out still works with GetProcAddress and
    // FreeLibrary.
    bool Available = true;
};

namespace {

// Module names compare as the system compares file names: letter case ignored, ".DLL" implied.
std::string ModuleKey(std::string_view name)
{
    std::string key(name);
    std::ranges::transform(key, key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Example: "msimg32" becomes "MSIMG32.DLL"; a name with any dot, such as "a.b", gets no
    // suffix.
    if (key.find('.') == std::string::npos)
        key += ".DLL";
    return key;
}

std::vector<std::unique_ptr<HINSTANCE__>> BuiltInModules()
{
    std::vector<std::unique_ptr<HINSTANCE__>> modules;
    auto msimg = std::make_unique<HINSTANCE__>();
    msimg->Name = "MSIMG32.DLL";
    msimg->Exports.emplace("GradientFill", ExportAddress(&GradientFill));
    modules.push_back(std::move(msimg));
    return modules;
}

// Built on first use, so that unit start-up code running before main finds it ready.
std::vector<std::unique_ptr<HINSTANCE__>>& Modules()
{
    // Starts with MSIMG32.DLL exporting GradientFill; modules added later are appended after it.
    static std::vector<std::unique_ptr<HINSTANCE__>> modules = BuiltInModules();
    return modules;
}

HINSTANCE__* FindModule(std::string_view name)
{
    const std::string key = ModuleKey(name);
    for (const auto& module : Modules())
        if (module->Name == key)
            return module.get();
    return nullptr;
}

HINSTANCE__& FindOrAddModule(std::string_view name)
{
    if (HINSTANCE__* module = FindModule(name))
        return *module;
    auto module = std::make_unique<HINSTANCE__>();
    module->Name = ModuleKey(name);
    // Modules are never taken out, and each lives in its own unique_ptr, so a handle stays valid
    // however far the vector grows.
    return *Modules().emplace_back(std::move(module));
}

bool IsLoaded(HMODULE handle)
{
    // A module freed back to a count of 0 fails GetProcAddress and a further FreeLibrary until it
    // is loaded again.
    return handle && handle->LoadCount > 0 &&
           std::ranges::any_of(Modules(), [handle](const auto& module) { return module.get() == handle; });
}

} // namespace

void TModuleTable::AddExport(std::string_view module, std::string_view name, FARPROC address)
{
    FindOrAddModule(module).Exports.insert_or_assign(std::string(name), address);
}

void TModuleTable::RemoveExport(std::string_view module, std::string_view name)
{
    if (HINSTANCE__* found = FindModule(module))
        if (auto it = found->Exports.find(name); it != found->Exports.end())
            found->Exports.erase(it);
}

void TModuleTable::SetAvailable(std::string_view module, bool available)
{
    FindOrAddModule(module).Available = available;
}

int TModuleTable::LoadCount(std::string_view module)
{
    const HINSTANCE__* found = FindModule(module);
    return found ? found->LoadCount : 0;
}

HMODULE LoadLibraryA(LPCSTR fileName)
{
    HINSTANCE__* module = fileName ? FindModule(fileName) : nullptr;
    if (!module || !module->Available)
        return nullptr;
    // Example: two loads give a count of 2, and the module stays loaded until two FreeLibrary
    // calls.
    ++module->LoadCount;
    return module;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (!procName || !IsLoaded(module))
        return nullptr;
    // Export names match with their letter case, unlike module names.
    const auto it = module->Exports.find(std::string_view(procName));
    return it == module->Exports.end() ? nullptr : it->second;
}

BOOL FreeLibrary(HMODULE module)
{
    if (!IsLoaded(module))
        return 0;
    --module->LoadCount;
    return 1;
}
