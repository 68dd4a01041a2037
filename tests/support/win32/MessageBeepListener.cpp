// On Windows MessageBeep is the system's own: the program calls it through its import address
// table, the slot where the loader wrote user32's address. While a listener is set, that slot holds
// ours instead, so the program's unchanged calls reach the listener; clearing the listener writes
// the system's address back. The program itself never sets a listener: only tests and benchmarks
// do, and a program that never calls MessageBeep has no slot and nothing to hear.
#include "MessageBeepListener.h"

#include <cstring>
#include <utility>

namespace {

using TMessageBeep = BOOL(WINAPI*)(UINT);

TMessageBeepListener& Listener()
{
    static TMessageBeepListener listener;
    return listener;
}

// The system's MessageBeep, as the slot held it before the listener came.
TMessageBeep SystemMessageBeep = nullptr;

BOOL WINAPI HeardMessageBeep(UINT type)
{
    if (const TMessageBeepListener& listener = Listener()) {
        listener(type);
        return TRUE;
    }
    return SystemMessageBeep ? SystemMessageBeep(type) : FALSE;
}

// The slot of the module's import address table that holds the named function of the named DLL,
// or null when the module does not import it.
void** ImportSlot(HMODULE module, const char* dll, const char* function)
{
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return nullptr;
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
         ++entry) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), dll) != 0 || !entry->OriginalFirstThunk)
            continue;
        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

// Writes the slot, which the loader left read-only.
void WriteSlot(void** slot, void* value)
{
    DWORD protection = 0;
    if (!VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &protection))
        return;
    *slot = value;
    VirtualProtect(slot, sizeof(void*), protection, &protection);
}

} // namespace

TMessageBeepListener SetMessageBeepListener(TMessageBeepListener listener)
{
    TMessageBeepListener previous = std::exchange(Listener(), std::move(listener));
    void** slot = ImportSlot(GetModuleHandleA(nullptr), "user32.dll", "MessageBeep");
    if (!slot)
        return previous;
    const bool listening = static_cast<bool>(Listener());
    const bool hooked = *slot == reinterpret_cast<void*>(&HeardMessageBeep);
    if (listening && !hooked) {
        SystemMessageBeep = reinterpret_cast<TMessageBeep>(*slot);
        WriteSlot(slot, reinterpret_cast<void*>(&HeardMessageBeep));
    } else if (!listening && hooked) {
        WriteSlot(slot, reinterpret_cast<void*>(SystemMessageBeep));
    }
    return previous;
}
