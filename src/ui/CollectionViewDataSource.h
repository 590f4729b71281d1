#pragma once

class CollectionView;
class CollectionViewCell;

// What the pager asks of its owner.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfItems(CollectionView* view) = 0;
    // A page showing the item; take it from dequeueReusableCell().
    virtual CollectionViewCell* cellForItem(CollectionView* view, int index) = 0;
};
