#pragma once

#include "metadata/Coordinate.h"

class MapTableViewCell;

// What a map row reports to its page; every operation is optional.
class MapTableViewCellDelegate {
public:
    virtual ~MapTableViewCellDelegate() = default;
    virtual void mapTableViewCellSetLocation(MapTableViewCell* /*cell*/) {}
    virtual void mapTableViewCellLocation(MapTableViewCell* /*cell*/,
                                          const Coordinate& /*location*/) {}
};
