/*
 * Turns the backend's events into one picture per frame of the pointer and the touches, held in a
 * single shared State that the getters read. BeginFrame ages last frame's state, polls the
 * backend, then applies events oldest first until one returns false. That event and those behind
 * it stay in pending for the next frame, which keeps their order. The finger in primaryFinger also
 * drives the pointer, so the mouse getters answer for touch as well.
 */
#include "engine/ui/Input.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/ProcessReset.h"

namespace engine {
namespace {
bool Finished(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }
}  // namespace

Input::State& Input::state() {
    // Built on first use, so it exists whichever static initializer asks for it first.
    static State current;
    return current;
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && state().pointer.down; }
bool Input::GetMouseButton(int button) { return button == 0 && state().pointer.held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && state().pointer.up; }

Vec3 Input::mousePosition() { return Vec3(state().pointer.position); }

int Input::touchCount() {
    const int all = static_cast<int>(state().touches.size());
    // The cap matters when a finished touch and a new one share the list while multi-touch is off.
    return state().multiTouch ? all : std::min(all, 1);
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::Error("Input::GetTouch(" + std::to_string(index) + "): there are " + std::to_string(touchCount()) +
                   " touches");
        return {};
    }
    return state().touches[static_cast<size_t>(index)];
}

bool Input::multiTouchEnabled() { return state().multiTouch; }

void Input::SetMultiTouchEnabled(bool enabled) {
    State& s = state();
    s.multiTouch = enabled;
    if (!enabled && s.touches.size() > 1) s.touches.resize(1);
}

void Input::Reset() {
    State& s = state();
    // Polling into a discarded list drains the backend, so old events do not arrive after the
    // reset. The backend itself stays installed.
    if (s.backend) {
        std::vector<InputEvent> stale;
        s.backend->Poll(stale);
    }
    s.pending.clear();
    s.pointer = {};
    s.touches.clear();
    s.primaryFinger.reset();
    s.multiTouch = true;
}

void Input::SetBackend(std::unique_ptr<InputBackend> backend) { state().backend = std::move(backend); }

HeadlessInput& Input::UseHeadless() {
    auto headless = std::make_unique<HeadlessInput>();
    // Taken before the move: ownership changes hands but the object stays where it is, so the
    // reference holds until another backend replaces it.
    HeadlessInput& feed = *headless;
    SetBackend(std::move(headless));
    return feed;
}

void Input::BeginFrame() {
    State& s = state();
    // Finished touches have had their one frame. They go before the phases are overwritten below,
    // which would make them look like resting fingers.
    std::erase_if(s.touches, Finished);
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.pointer.down = s.pointer.up = false;
    if (s.backend) {
        std::vector<InputEvent> fresh;
        s.backend->Poll(fresh);
        s.pending.insert(s.pending.end(), fresh.begin(), fresh.end());
    }
    while (!s.pending.empty() && Apply(s.pending.front())) s.pending.pop_front();
}

bool Input::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::PointerDown: return PressPointer(event.position);
        case InputEvent::Kind::PointerMove: state().pointer.position = event.position; return true;
        case InputEvent::Kind::PointerUp: return ReleasePointer(event.position);
        case InputEvent::Kind::Touch: return ApplyTouch(event);
    }
    return true;
}

bool Input::PressPointer(Vec2 position) {
    Pointer& p = state().pointer;
    // A release already shows this frame, so the press waits. Down and up queued together take two
    // frames: the down applies, the up is held back, and the next frame clears down and lets it
    // through.
    if (p.up) return false;
    if (p.held) return true;
    p = {true, true, false, position};
    return true;
}

bool Input::ReleasePointer(Vec2 position) {
    Pointer& p = state().pointer;
    if (p.down) return false;
    if (!p.held) return true;
    p = {false, false, true, position};
    return true;
}

Touch* Input::FindTouch(int fingerId) {
    auto& touches = state().touches;
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

bool Input::ApplyTouch(const InputEvent& event) {
    if (event.fingerId < 0 || event.fingerId >= maxTouches) {
        Log::Warning("Touch of finger " + std::to_string(event.fingerId) + " ignored: finger ids run from 0 to " +
                     std::to_string(maxTouches - 1));
        return true;
    }
    if (event.phase == TouchPhase::Began) return BeginTouch(event);
    Touch* touch = FindTouch(event.fingerId);
    // Returning true consumes the event, so a stray one cannot block the queue.
    if (!touch || Finished(*touch)) return true;  // a finger that is not down
    if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled) return EndTouch(*touch, event);
    MoveTouch(*touch, event);
    return true;
}

bool Input::BeginTouch(const InputEvent& event) {
    State& s = state();
    // A repeated begin for a finger still down is consumed without effect.
    if (Touch* existing = FindTouch(event.fingerId)) return !Finished(*existing);  // lifted this frame: wait
    if (!s.multiTouch && std::any_of(s.touches.begin(), s.touches.end(), [](const Touch& t) { return !Finished(t); }))
        return true;
    const bool becomesPrimary = !s.primaryFinger && !s.pointer.held;
    // Checked before the touch is added: PressPointer would refuse now, leaving a touch without
    // its press.
    if (becomesPrimary && s.pointer.up) return false;
    s.touches.push_back({event.fingerId, event.position, {}, TouchPhase::Began});
    if (becomesPrimary) {
        s.primaryFinger = event.fingerId;
        PressPointer(event.position);
    }
    return true;
}

void Input::MoveTouch(Touch& touch, const InputEvent& event) {
    // Adds up over the frame: moves from x 10 to 14 to 17 give a delta of 7.
    touch.deltaPosition += event.position - touch.position;
    touch.position = event.position;
    // A touch that began this frame keeps Began, even if it has already moved.
    if (event.phase == TouchPhase::Moved && touch.phase == TouchPhase::Stationary) touch.phase = TouchPhase::Moved;
    if (state().primaryFinger == touch.fingerId) state().pointer.position = event.position;
}

bool Input::EndTouch(Touch& touch, const InputEvent& event) {
    // Began must be seen for a frame first, so the end waits.
    if (touch.phase == TouchPhase::Began) return false;
    touch.deltaPosition += event.position - touch.position;
    touch.position = event.position;
    touch.phase = event.phase;
    State& s = state();
    if (s.primaryFinger == touch.fingerId) {
        s.primaryFinger.reset();
        ReleasePointer(event.position);
    }
    return true;
}

namespace {
const ProcessReset reset(&Input::Reset);
}  // namespace

}  // namespace engine
