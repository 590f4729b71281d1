#pragma once

#include "metadata/Coordinate.h"

#include <QPointF>
#include <QUrl>

class CollectionViewCell;

// What a page reports to its owner. Every operation is optional: the defaults do nothing.
class ExifCollectionViewCellDelegate {
public:
    virtual ~ExifCollectionViewCellDelegate() = default;
    virtual void collectionViewCellHeaderViewClick(CollectionViewCell* /*cell*/) {}
    virtual void collectionViewCellAssetListAction(CollectionViewCell* /*cell*/) {}
    virtual void collectionViewCellPlay(CollectionViewCell* /*cell*/, double /*filesize*/,
                                        const QUrl& /*playURL*/) {}
    virtual void collectionViewCellDidScroll(CollectionViewCell* /*cell*/, QPointF /*offset*/) {}
    virtual void collectionViewCellBeginDragging(QPointF /*offset*/) {}
    virtual void collectionViewCellCoordinate(CollectionViewCell* /*cell*/,
                                              const Coordinate& /*c*/) {}
    virtual void collectionViewCellClickWithLocation(CollectionViewCell* /*cell*/,
                                                     const Coordinate& /*c*/) {}
    virtual void collectionViewCellRevertAction(CollectionViewCell* /*cell*/) {}
};
