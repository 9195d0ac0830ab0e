#pragma once
// The start of an end-of-run dialog: its main button pulses and the window manager
// dispatches the presses of its buttons.
#include "engine/core/RectTransform.h"

namespace Block {

// `button` shrinks by a tenth of the dialog's scale and grows back, for ever; the window
// manager (when there is one) dispatches the dialog's buttons by their names.
void StartDialogButtons(Engine::RectTransform& dialog, Engine::RectTransform* button);

} // namespace Block
