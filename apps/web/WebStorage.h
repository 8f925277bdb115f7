#pragma once
#include <string>

// Keeps the preferences in the browser's local storage. The game reads and writes its
// preferences file in the page's memory file system as on disk (replaced in one step, a broken
// file set aside); the stored copy is put there before the game starts and taken again whenever
// the file has changed. Local storage replaces a key's value in one step, so a page closed
// mid-save keeps the old value or the new one.
class WebStorage {
public:
    // Puts the stored preferences file in place; call after the engine is made, before the game starts.
    static void Restore();
    // Stores the preferences file when it changed since it was last stored (checked once a second).
    void Keep();

private:
    int framesToCheck_ = 0;
    std::string stored_;
};
