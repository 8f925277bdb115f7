#pragma once
#include <string>

// The web pages the menus open, from the settings file settings/links.json of the content folder:
// the privacy policy, and the store's pages of this app and of its developer. A missing or broken
// file, or a missing key, is reported in the log naming the file and the key, and that link then
// opens nothing.
class WebLinks {
public:
    static std::string PrivacyPolicy();
    // The store's page of the app: STORE/store/apps/details?id=APP.
    static std::string AppPage();
    // The store's page of the developer: STORE/store/apps/developer?id=DEVELOPER.
    static std::string DeveloperPage();

private:
    static std::string Setting(const std::string& key);
};
