#pragma once
#include <string>

// `dentist validate SCENE`: loads the scene file and reports every rule its clinic level tables
// break, each with the object and field. Exit code 0 when all hold, 1 when one breaks, 2 when the
// file cannot be read as a scene.
int RunValidate(const std::string& sceneFile);
