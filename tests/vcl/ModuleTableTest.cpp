/*
 * Tests that LoadLibraryA, GetProcAddress and FreeLibrary resolve through TModuleTable. Library
 * names match without regard to case and with or without the .DLL ending, export names match
 * exactly, and each FreeLibrary undoes one LoadLibraryA. AddExport, RemoveExport and SetAvailable
 * change what later lookups find, so a test can make an export or a whole library vanish; the last
 * test puts back the export and availability it changed.
 */
#include "vcl/qt/TModuleTable.h"

#include <gtest/gtest.h>

TEST(ModuleTable, FindsGradientFillInTheImagingLibrary)
{
    // The three spellings differ in case and in the .DLL ending, and each must load.
    for (const char* name : {"MSIMG32.DLL", "msimg32.dll", "Msimg32"}) {
        SCOPED_TRACE(name);
        HMODULE module = LoadLibraryA(name);
        ASSERT_NE(module, nullptr);
        // The looked-up address must equal the one ExportAddress gives for this program's
        // GradientFill.
        EXPECT_EQ(GetProcAddress(module, "GradientFill"), ExportAddress(&GradientFill));
        // Export names are exact.
        EXPECT_EQ(GetProcAddress(module, "gradientfill"), nullptr);
        // A name the table does not list for this library yields null, not some other export.
        EXPECT_EQ(GetProcAddress(module, "AlphaBlend"), nullptr);
        // Each pass frees the load it made, so the library's load count is left balanced.
        EXPECT_TRUE(FreeLibrary(module));
    }
}

TEST(ModuleTable, UnknownLibraryIsNotFound)
{
    EXPECT_EQ(LoadLibraryA("NOSUCH.DLL"), nullptr);
    // A null name and a null handle fail with null or false.
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "GradientFill"), nullptr);
    EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(ModuleTable, EachLoadIsMatchedByOneFree)
{
    // Counts are checked relative to this value, since earlier tests in the process may still hold
    // loads.
    const int before = TModuleTable::LoadCount("MSIMG32.DLL");
    HMODULE first = LoadLibraryA("MSIMG32.DLL");
    HMODULE second = LoadLibraryA("MSIMG32.DLL");
    // Two loads of one library give one handle but raise its count by two.
    EXPECT_EQ(first, second);
    EXPECT_EQ(TModuleTable::LoadCount("MSIMG32.DLL"), before + 2);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ(TModuleTable::LoadCount("MSIMG32.DLL"), before);
}

TEST(ModuleTable, FreedLibraryGivesNoMoreExports)
{
    // The library is registered in capitals but loaded as "TestOnly.dll", so this lookup also
    // checks the case-blind name match.
    TModuleTable::AddExport("TESTONLY.DLL", "Probe", ExportAddress(&GradientFill));
    HMODULE module = LoadLibraryA("TestOnly.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetProcAddress(module, "Probe"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
    // This was the only load, so after the free the handle resolves nothing and a second free
    // fails.
    EXPECT_EQ(GetProcAddress(module, "Probe"), nullptr);
    EXPECT_FALSE(FreeLibrary(module));
}

TEST(ModuleTable, MissingExportAndUnavailableLibraryCanBeSimulated)
{
    HMODULE module = LoadLibraryA("MSIMG32.DLL");
    TModuleTable::RemoveExport("MSIMG32.DLL", "GradientFill");
    EXPECT_EQ(GetProcAddress(module, "GradientFill"), nullptr);
    TModuleTable::AddExport("MSIMG32.DLL", "GradientFill", ExportAddress(&GradientFill));
    EXPECT_NE(GetProcAddress(module, "GradientFill"), nullptr);

    TModuleTable::SetAvailable("MSIMG32.DLL", false);
    // While unavailable, new loads fail even though the library is already loaded.
    EXPECT_EQ(LoadLibraryA("MSIMG32.DLL"), nullptr);
    // A handle given out before stays usable.
    EXPECT_NE(GetProcAddress(module, "GradientFill"), nullptr);
    TModuleTable::SetAvailable("MSIMG32.DLL", true);
    EXPECT_TRUE(FreeLibrary(module));
}
