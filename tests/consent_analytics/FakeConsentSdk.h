#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "platform/ConsentSdk.h"

namespace testing_support {

// A consent service that answers when the test says so, each answer from a thread of its own as
// the real service's are, and that records what it was asked.
class FakeConsentSdk : public platform::ConsentSdk {
public:
    using Error = std::optional<FormError>;

    void Update(const ConsentRequestParameters& request, UpdateCallback onUpdated) override {
        lastRequest = request;
        ++updates;
        onUpdated_ = std::move(onUpdated);
    }
    ConsentStatus CurrentStatus() override { return status; }
    void LoadForm(LoadCallback onLoaded) override { onLoaded_ = std::move(onLoaded); }
    void Reset() override {
        ++resets;
        status = ConsentStatus::Unknown;
    }

    // The service's answer to the pending update, after which its status is `after`.
    void AnswerUpdate(ConsentStatus after, Error error = std::nullopt) {
        status = after;
        OnOwnThread([callback = std::exchange(onUpdated_, nullptr), error] { callback(error); });
    }
    void AnswerFormLoad(bool loaded, Error error = std::nullopt) {
        std::shared_ptr<ConsentForm> form;
        if (loaded) form = std::make_shared<Form>(*this);
        OnOwnThread([callback = std::exchange(onLoaded_, nullptr), form, error] { callback(form, error); });
    }
    // The parent closes the form; the status is then `after`.
    void DismissForm(ConsentStatus after, Error error = std::nullopt) {
        status = after;
        formShown = false;
        OnOwnThread([callback = std::exchange(onDismissed_, nullptr), error] { callback(error); });
    }

    bool updatePending() const { return static_cast<bool>(onUpdated_); }
    bool formLoadPending() const { return static_cast<bool>(onLoaded_); }

    ConsentStatus status = ConsentStatus::Unknown;
    std::optional<ConsentRequestParameters> lastRequest;
    int updates = 0;
    int resets = 0;
    bool formShown = false;

private:
    class Form : public ConsentForm {
    public:
        explicit Form(FakeConsentSdk& sdk) : sdk_(sdk) {}
        void Show(std::function<void(std::optional<FormError>)> onDismissed) override {
            sdk_.formShown = true;
            sdk_.onDismissed_ = std::move(onDismissed);
        }

    private:
        FakeConsentSdk& sdk_;
    };

    static void OnOwnThread(std::function<void()> call) { std::thread(std::move(call)).join(); }

    UpdateCallback onUpdated_;
    LoadCallback onLoaded_;
    std::function<void(std::optional<FormError>)> onDismissed_;
};

}  // namespace testing_support
