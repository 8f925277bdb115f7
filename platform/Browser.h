#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Opens web pages in the system browser. Only http and https addresses are opened, and never
// through a shell: anything else is refused with a logged warning. Until a program plugs in the
// system browser (the desktop player does,
// after creating its engine, whose creation resets this), addresses are only recorded, so tests and headless runs open nothing.
class Browser {
public:
    using Opener = std::function<void(const std::string& url)>;

    // True when the address was handed on (or recorded).
    static bool Open(const std::string& url);
    static bool IsWebAddress(const std::string& url);

    // Plugs in the desktop's browser: `xdg-open URL`, started without a shell.
    static void UseSystemBrowser();
    static void SetOpener(Opener opener);
    // Every address handed on since the start (or the last Reset).
    static const std::vector<std::string>& Opened();
    static void Reset();
};

}  // namespace platform
