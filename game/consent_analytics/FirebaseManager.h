#pragma once
#include <atomic>

// Starts Firebase Analytics and passes it the player's consent choice.
class FirebaseManager {
public:
    // True once analytics collection is enabled; revenue events go to Firebase only then. Set on
    // Firebase's own thread, read on the main thread.
    static inline std::atomic<bool> hasInitialized{false};

    static void Initialize();
    // Grants or denies all four consent types by whether ads may be personalized.
    static void UpdateConsentStatus();

private:
    static void InitFirebase();
};
