/*
 * Claims the shared braces panel instance and re-enables its buttons on every show.
 */
#include "game/clinic/BracesSelection.h"

#include "engine/base/ProcessReset.h"
#include "engine/core/Singleton.h"

void BracesSelection::Awake() { engine::ClaimSingleton(instance, *this); }

void BracesSelection::OnEnable() { ChoicePanel::SetButtonsEnabled(Buttons, true); }
