#pragma once
#include "engine/core/Behaviour.h"

namespace Engine {

// Clips its children, in drawing and in pointer tests, to its rectangle; unlike Mask it
// needs no graphic of its own.
class RectMask2D : public Behaviour {};

} // namespace Engine
