#pragma once
#include <string>
#include <vector>

namespace platform {

// Opens web pages in the browser in use (WebBrowser). Only http and https addresses are opened,
// and never through a shell: anything else is refused with a logged warning. Until a program
// plugs in the system browser (the desktop player does, after creating its engine, whose creation
// resets this), addresses are only recorded and logged, so tests and headless runs open nothing.
class Browser {
public:
    // True when the address was handed on (or recorded).
    static bool Open(const std::string& url);
    static bool IsWebAddress(const std::string& url);

    // Plugs in the desktop's browser (SystemBrowser).
    static void UseSystemBrowser();
    // Every address handed on since the engine was created.
    static const std::vector<std::string>& Opened();
};

}  // namespace platform
