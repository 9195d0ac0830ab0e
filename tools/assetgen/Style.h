#pragma once
// The shared look of the game's pictures: ink outlines, soft drop shadows, round
// badges with a gloss, saturated fills lit from above.
#include "Raster.h"

namespace AssetGen {

// Shadow, dark ink rim `ink` pixels wide, then the fill.
void Inked(Canvas& c, const Shape& shape, const Paint& fill, float ink = 3.f, bool shadow = true);
// A fill lit from above: lighter at the top of [top, bottom], the colour itself below.
Paint Lit(Rgba colour, float top, float bottom, float lift = 1.3f, float drop = 0.9f);
// A round coloured badge with a white rim and a gloss, as behind the item icons.
void Badge(Canvas& c, P centre, float radius, Rgba colour);
// A gloss band over the top part of a shape.
void Gloss(Canvas& c, const Shape& shape, float top, float bottom, float strength = 0.45f);
// A thick arc (clockwise from fromDeg to toDeg) ending in an arrow head.
Shape ArrowArc(P centre, float radius, float fromDeg, float toDeg, float halfWidth, float head);

} // namespace AssetGen
