#pragma once
// Which plot a point of the farm belongs to as the player sees it. A sign stands one world unit
// above its crop, so its picture lies over the plot behind; a finger put on the picture means
// the sign's own crop. The picture drawn on top at the point decides: the sign drawn over the
// others (the one lower on the screen) when signs overlap, and the ground cell under the point
// where no sign is.
#include <optional>

#include "farm/ParcelaMap.h"
#include "host/core/Vec.h"
#include "store/CellPos.h"

/// The plot whose sign's picture lies on top at `world`, or none where no sign is shown there.
std::optional<CellPos> PlotOfSignAt(const ParcelaMap& parcelas, host::Vec2 world);
