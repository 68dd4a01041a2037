// The converter's resources, linked into this test program as into morvo54-converter.exe.

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The pixels of an XPM picture of one character per pixel, as 0xRRGGBB, or -1 where it is
// see-through ("None").
std::vector<std::vector<long>> XpmPixels(const std::string& xpm)
{
    std::vector<std::string> quoted;
    // Each pass moves open to close, so the next search starts after the closing quote; the
    // strings come in order: header, colour entries, pixel rows.
    for (std::size_t open = xpm.find('"'); open != std::string::npos; open = xpm.find('"', open + 1)) {
        const std::size_t close = xpm.find('"', open + 1);
        quoted.push_back(xpm.substr(open + 1, close - open - 1));
        open = close;
    }
    int width = 0, height = 0, colours = 0;
    // Only the first three header numbers are read, so each pixel is taken to be one character.
    std::istringstream(quoted.at(0)) >> width >> height >> colours;
    std::map<char, long> colourOf;
    for (int index = 1; index <= colours; ++index) {
        const std::string& entry = quoted.at(index);
        const std::string value = entry.substr(entry.rfind(' ') + 1);
        // The colour is the entry's last blank-separated word, "None" or "#" and hex digits;
        // substr(1) drops the "#".
        colourOf[entry[0]] = value == "None" ? -1 : std::stol(value.substr(1), nullptr, 16);
    }
    std::vector<std::vector<long>> pixels;
    for (int row = 0; row < height; ++row) {
        pixels.emplace_back();
        // Each row is cut to width, and at() throws on a character with no colour entry.
        for (const char c : quoted.at(1 + colours + row).substr(0, width))
            pixels.back().push_back(colourOf.at(c));
    }
    return pixels;
}

// The pixels of an icon as XpmPixels gives them: its colour where its mask shows it, else -1.
std::vector<std::vector<long>> IconPixels(HICON icon)
{
    ICONINFO info{};
    // GetIconInfo hands out copies of the icon's colour and mask bitmaps, which the caller deletes
    // after reading them.
    if (!GetIconInfo(icon, &info))
        return {};
    BITMAP size{};
    // The size is read from the colour bitmap, and the mask is read at that same size.
    GetObjectA(info.hbmColor, sizeof size, &size);
    const int width = size.bmWidth, height = size.bmHeight;
    const auto bits = [&](HBITMAP bitmap) {
        BITMAPINFO format{};
        // A negative height asks for top-down rows of 32 bits, so pixel (x, y) sits at y * width +
        // x.
        format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<DWORD> pixels(static_cast<std::size_t>(width * height));
        HDC screen = GetDC(nullptr);
        GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &format, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        return pixels;
    };
    const auto colour = bits(info.hbmColor), mask = bits(info.hbmMask);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    std::vector<std::vector<long>> pixels(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * width + x);
            // A set mask pixel marks a see-through pixel, giving -1; otherwise the low 24 bits of
            // the 32-bit pixel hold the colour as 0xRRGGBB.
            pixels[static_cast<std::size_t>(y)].push_back((mask[at] & 0xFFFFFF) ? -1 : static_cast<long>(colour[at] & 0xFFFFFF));
        }
    return pixels;
}

std::string VersionString(const std::string& file, const char* name)
{
    // With no version resource the size is 0, the vector is empty, and the placeholder string
    // makes a failing comparison readable.
    std::vector<char> data(GetFileVersionInfoSizeA(file.c_str(), nullptr));
    if (data.empty() || !GetFileVersionInfoA(file.c_str(), 0, static_cast<DWORD>(data.size()), data.data()))
        return "<no version resource>";
    char* value = nullptr;
    UINT length = 0;
    // The string is looked up in the StringFileInfo block named in the path; a resource with
    // another block name yields the "<no ...>" placeholder.
    const std::string query = std::string("\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || length == 0)
        return "<no " + std::string(name) + ">";
    // The length counts the terminating null, which is left out.
    return std::string(value, length - 1);
}

std::string ThisProgram()
{
    char path[MAX_PATH];
    // A null module means this program's own file, and the returned character count becomes the
    // string's length.
    return std::string(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
}

} // namespace

TEST(WindowsResources, MainIconIsTheLinuxIconsPictureInEachSize)
{
    const struct {
        int side;
        const char* picture;
    } sizes[] = {{32, "mainicon.xpm"}, {48, "mainicon-48.xpm"}, {64, "mainicon-64.xpm"}};
    for (const auto& size : sizes) {
        const HICON icon = static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), "MAINICON", IMAGE_ICON, size.side, size.side, 0));
        ASSERT_NE(icon, nullptr) << size.side;
        // Each size must match its XPM file pixel for pixel, see-through pixels included.
        EXPECT_EQ(IconPixels(icon), XpmPixels(ReadFileBytes(std::string(MORVO_RESOURCES) + size.picture)))
            << size.side;
        DestroyIcon(icon);
    }
}

TEST(WindowsResources, VersionIsTheProjectsVersion)
{
    // Both the file and the product version strings must equal the project's version.
    EXPECT_EQ(VersionString(ThisProgram(), "FileVersion"), MORVO_VERSION);
    EXPECT_EQ(VersionString(ThisProgram(), "ProductVersion"), MORVO_VERSION);
}

TEST(WindowsResources, ManifestIsTheOneWindowsReadsAtStart)
{
    // Windows reads the manifest of resource 1 when it starts a program.
    const HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(found, nullptr);
    // The resource is not null-terminated, so its length comes from SizeofResource.
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(nullptr, found))),
                               SizeofResource(nullptr, found));
    // The manifest's four-part version is MORVO_VERSION with ".0" appended, joined by literal
    // concatenation.
    EXPECT_NE(manifest.find("version=\"" MORVO_VERSION ".0\""), std::string::npos) << manifest;
}
