#include "CollectionViewCell.h"

CollectionViewCell::CollectionViewCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier) {}

void CollectionViewCell::setLoaded(bool loaded) {
    m_loaded = loaded;
    if (loaded)
        emit this->loaded();
}
