#pragma once

class GameManagerDragHandler;

// The drag handler on the tool object of the clinic step that is open now: the tool that opened
// a mini-game and waits for it to report back. Empty when the clinic has no such tool.
GameManagerDragHandler* CurrentClinicToolHandler();
