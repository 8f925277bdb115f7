#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// A button that opens the privacy policy's web page.
class PrivacyPolicyBtn : public engine::Component {
public:
    template <class T>
    static void Reflect(engine::FieldTable<T>& t) {
        t.operation("VisitWebsite", &PrivacyPolicyBtn::VisitWebsite);
    }

    void VisitWebsite();
};
