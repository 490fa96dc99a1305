// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "liveregion_reader.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <oleacc.h>

namespace {

std::wstring windowText(HWND window)
{
    std::array<wchar_t, 512> text{};
    // GetWindowTextW fills at most 511 characters plus the terminator, so a longer caption comes
    // back cut short.
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    // A failure or an empty caption returns 0, and both give an empty string.
    return {text.data(), static_cast<std::size_t>(length > 0 ? length : 0)};
}

std::string utf8(const std::wstring &text)
{
    // Returns early because a zero-length source makes WideCharToMultiByte fail rather than give a
    // size.
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    // The first call with no buffer only measures the UTF-8 byte count. The explicit length keeps
    // a terminator out of that count and out of the result.
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), bytes, nullptr, nullptr);
    return result;
}

// A tab or a line break inside a name must not break the transcript's line.
std::wstring oneField(std::wstring text)
{
    for (wchar_t &c : text) {
        if (c == L'\t' || c == L'\n' || c == L'\r') {
            c = L' ';
        }
    }
    return text;
}

} // namespace

// Whatever fails, the window, class, size and top-level caption are still filled in, and name or
// role stay empty.
LiveRegionReport readLiveRegion(HWND window, LONG object, LONG child)
{
    LiveRegionReport report;
    report.window = window;
    std::array<wchar_t, 256> windowClass{};
    const int classLength =
        GetClassNameW(window, windowClass.data(), static_cast<int>(windowClass.size()));
    report.windowClass.assign(windowClass.data(),
                              static_cast<std::size_t>(classLength > 0 ? classLength : 0));
    RECT rect{};
    if (GetWindowRect(window, &rect)) {
        report.width = rect.right - rect.left;
        report.height = rect.bottom - rect.top;
    }
    // GA_ROOT gives the top-level window the region lies in, or the window itself if it is
    // top-level.
    report.topLevel = windowText(GetAncestor(window, GA_ROOT));

    IAccessible *accessible = nullptr;
    VARIANT self{};
    // When no object is found, the report still carries where the event came from.
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                         static_cast<DWORD>(child), &accessible, &self)) ||
        accessible == nullptr) {
        return report;
    }
    BSTR name = nullptr;
    if (accessible->get_accName(self, &name) == S_OK && name != nullptr) {
        report.name.assign(name, SysStringLen(name));
    }
    // Runs whether or not get_accName gave a string, so the name is freed either way.
    SysFreeString(name);
    VARIANT role{};
    // Only a numeric role has standard text; a role given as a string is left empty.
    if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
        std::array<wchar_t, 128> roleText{};
        const UINT length = GetRoleTextW(static_cast<DWORD>(role.lVal), roleText.data(),
                                         static_cast<UINT>(roleText.size()));
        report.role.assign(roleText.data(), length);
    }
    VariantClear(&role);
    // Clearing self releases whatever the event's child variant holds before the object itself is
    // released.
    VariantClear(&self);
    accessible->Release();
    return report;
}

std::string transcriptLine(const LiveRegionReport &report)
{
    std::array<char, 64> handle{};
    // Going through uintptr_t prints a 64-bit handle whole, as in 0x1a2b.
    std::snprintf(handle.data(), handle.size(), "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(report.window)));
    return "live region\t" + std::string(handle.data()) + '\t' + utf8(report.windowClass) + '\t' +
           std::to_string(report.width) + 'x' + std::to_string(report.height) + '\t' +
           utf8(oneField(report.topLevel)) + '\t' + utf8(oneField(report.role)) + '\t' +
           utf8(oneField(report.name)) + '\n';
}

std::string transcriptHeading()
{
    return "# event\twindow\tclass\tsize\ttop-level window\trole\tname\n";
}
