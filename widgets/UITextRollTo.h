#pragma once
#include "engine/core/Behaviour.h"

namespace NoxUtils {

// A component the templates may carry as a marker; it has no settings and does nothing.
class UITextRollTo : public Engine::Behaviour {};

} // namespace NoxUtils
