#pragma once

// The character selection. For now only the patient it hands over to the clinic.
class SelectionController {
public:
    // The chosen patient: an index into the clinic's characters. Lives for the whole process.
    static inline int CharacterNumber = 0;
};
