// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// usage: liveregion_listener.exe TRANSCRIPT
// Listens, in a process of its own as a screen reader does, for every
// live-region change of any window on the desktop, reads each region's name
// and role as a screen reader does, and writes them to TRANSCRIPT, one line
// each (liveregion_reader.h says the columns), written through at once. The
// heading line comes once the listener is hooked in, so whoever starts it
// knows from when on nothing is missed. Runs until it is ended.
#include "liveregion_reader.h"

#include <cstdio>
#include <string>
#include <windows.h>

namespace {

HANDLE transcript = INVALID_HANDLE_VALUE;

void write(const std::string &text)
{
    DWORD written = 0;
    WriteFile(transcript, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void CALLBACK onLiveRegion(HWINEVENTHOOK /*hook*/, DWORD /*event*/, HWND window, LONG object,
                           LONG child, DWORD /*thread*/, DWORD /*time*/)
{
    write(transcriptLine(readLiveRegion(window, object, child)));
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 2) {
        std::fputs("usage: liveregion_listener.exe TRANSCRIPT\n", stderr);
        return 2;
    }
    transcript = CreateFileW(argv[1], GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (transcript == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot write the transcript (error %lu)\n", GetLastError());
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Out of context: the events come to this thread's message loop, from
    // every process, as they come to a screen reader.
    HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                        onLiveRegion, 0, 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr) {
        std::fprintf(stderr, "cannot hook the live-region events (error %lu)\n", GetLastError());
        return 1;
    }
    write(transcriptHeading());
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    CoUninitialize();
    CloseHandle(transcript);
    return 0;
}
