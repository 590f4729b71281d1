#pragma once

#include "VideoCollectionViewCell.h"

// The page of a video or audio item: shows the poster frame at once and the rest once the
// movie's metadata has loaded on a worker thread. A load that finishes after the page was
// handed another item is dropped.
class VideoInfoCollectionViewCell : public VideoCollectionViewCell {
    Q_OBJECT
public:
    explicit VideoInfoCollectionViewCell(
        const QString& reuseIdentifier = QStringLiteral("VideoCellID"), QWidget* parent = nullptr);

    void display(const ProviderData& item) override;
    void prepareForReuse() override;

private:
    // Counts display() calls, so that only the newest load may fill the page.
    quint64 m_generation = 0;
};
